// The game builds on Qt's public interface alone: Qt's private and platform headers (qpa/, private/,
// *_p.h) and its *Private build targets change between Qt releases without notice, and a tree that
// names them stops building on the next one. This test reads every source, build and install file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(TARVELLO_SOURCE_DIR);

bool isSourceOrBuildFile(const fs::path &path)
{
    const std::string name = path.filename().string();
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".in" || ext == ".cmake" || ext == ".sh" ||
           name == "CMakeLists.txt" || name == "run";
}

// What names Qt's private interface, each rule with the reason it is there.
struct Rule {
    const char *what;
    std::regex pattern;
};

const std::vector<Rule> &rules()
{
    static const std::vector<Rule> all = {
        {"a platform or private Qt header", std::regex(R"(#\s*include\s*[<"](Qt\w+/)?(qpa|private)/)")},
        {"a private header", std::regex(R"(#\s*include\s*[<"][^>"]*_p\.h[>"])")},
        {"a private Qt build target", std::regex(R"(Qt6?::\w+Private\b)")},
        {"the Debian package of Qt's private headers", std::regex(R"(qt6-[a-z]+-private-dev)")},
    };
    return all;
}

TEST(PublicQt, NoSourceOrBuildFileNamesQtsPrivateInterface)
{
    const fs::path self = fs::path(__FILE__).filename();
    std::vector<fs::path> roots = {kRoot / "src", kRoot / "tools", kRoot / "tests", kRoot / "bench",
                                   kRoot / "scripts", kRoot / ".ci"};
    std::vector<fs::path> files = {kRoot / "CMakeLists.txt"};
    for (const fs::path &root : roots) {
        if (!fs::exists(root))
            continue;
        for (const auto &entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && isSourceOrBuildFile(entry.path()) && entry.path().filename() != self)
                files.push_back(entry.path());
        }
    }
    ASSERT_GT(files.size(), 100u) << "the tree was not found at " << kRoot;
    for (const fs::path &file : files) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Every rule's pattern holds one of these; most lines hold none and skip the patterns.
            if (line.find("include") == std::string::npos && line.find("rivate") == std::string::npos)
                continue;
            for (const Rule &rule : rules()) {
                EXPECT_FALSE(std::regex_search(line, rule.pattern))
                    << fs::relative(file, kRoot).generic_string() << ":" << number << " names " << rule.what
                    << ": " << line;
            }
        }
    }
}

} // namespace
