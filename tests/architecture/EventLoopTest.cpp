// Every event loop the program runs besides the main one is a modal loop of the input rule, run in one
// place (platform/forms/ModalHost.cpp): a loop run anywhere else would keep the input for its own
// window behind the procedure that runs it, and that window could never be answered. Short of a hook
// into Qt's loops, this test reads every source of the game for the calls that run one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(TARVELLO_SOURCE_DIR);

// The files that may run events, each with the one reason it may.
const std::map<std::string, std::string> &allowed()
{
    static const std::map<std::string, std::string> files = {
        {"src/app/main.cpp", "the main loop"},
        {"src/platform/forms/ModalHost.cpp", "the modal loops of the input rule"},
        {"src/platform/forms/Runtime.cpp", "a procedure letting events run: its input is kept for it"},
    };
    return files;
}

TEST(EventLoops, OnlyTheModalHostRunsANestedEventLoop)
{
    // exec() of a loop, dialog, menu or drag; events run by hand; a loop object; Qt's waits.
    const std::regex runsEvents(R"((\.|->|::)exec\s*\(|\bprocessEvents\s*\(|\bQEventLoop\b|\bqWait\w*\s*\()");
    int read = 0;
    for (const auto &entry : fs::recursive_directory_iterator(kRoot / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        ++read;
        const std::string name = fs::relative(entry.path(), kRoot).generic_string();
        if (allowed().count(name))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            EXPECT_FALSE(std::regex_search(line, runsEvents))
                << name << ":" << number << " runs events outside the modal host: " << line;
        }
    }
    ASSERT_GT(read, 100) << "the sources were not found at " << kRoot;
    for (const auto &[name, why] : allowed())
        EXPECT_TRUE(fs::exists(kRoot / name)) << name << " (" << why << ") is gone: drop it from the list";
}

} // namespace
