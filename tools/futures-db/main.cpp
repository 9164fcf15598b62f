#include "futures-db/CsvImport.h"
#include "futures-db/PriceCheck.h"
#include "futures-db/PriceFile.h"
#include "futures-db/Sample.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace tarvello::futuresdb;

namespace {

// A report nobody can read fails the run: a standard output that is full (a full disk, /dev/full),
// closed, or a pipe whose reader has gone. Says so where errors go and returns 1; otherwise code. written
// names the file the run put in place, if any: it stands complete whatever became of the report, and a user
// who sees the run fail must not take it for a broken one.
int withReportWritten(int code, const std::string &written)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return code;
    const int number = errno;
    std::fprintf(stderr, "futures-db: cannot write the report to the standard output%s%s%s\n",
                 number != 0 ? ": " : "", number != 0 ? std::strerror(number) : "",
                 written.empty() ? "" : ("; " + written + " was written and is complete").c_str());
    return 1;
}

constexpr char kUsage[] = "usage: futures-db sample [--keep-imported] OUT\n"
                          "       futures-db import OUT --daily DIR [--ticks DIR] [--news DIR]\n"
                          "       futures-db check FILE\n";

// A call the tool does not know: the usage where errors go, and exit code 2.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// The help asked for (--help, -h) is the run's report: the usage and what each command does.
int help()
{
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "  sample  writes the simulated sample prices to OUT; with --keep-imported, only where no\n"
               "          file stands or the one there holds nothing to keep (a sample, an empty file)\n"
               "  import  writes to OUT the history in the CSV files of the folders named: the daily\n"
               "          prices, and the ticks and the news when named\n"
               "  check   checks FILE against every rule the game relies on\n"
               "\n"
               "The files the import reads, how a file is written and the rules of the check are in\n"
               "tools/futures-db/README.md.\n",
               stdout);
    return 0;
}

void report(const std::string &path, const PriceCounts &rows)
{
    std::printf("%s: %zu daily rows, %zu tick days, %zu ticks, %zu stories, %zu news releases\n",
                path.c_str(), rows.daily, rows.tickDays, rows.ticks, rows.stories, rows.releases);
}

// keepImported: the build's way, which writes the sample only where no file stands or where the one
// there holds nothing to keep (a sample, an empty file), so that a rebuild never replaces a history the
// player imported. written is set to path once the sample is in place.
int sample(const std::string &path, bool keepImported, std::string &written)
{
    // Taken before the sample is made, so that a second run into path is refused at once, and before the
    // look at what stands there, so that no import puts a file in place between the look and the write.
    const OutputLock lock(path);
    if (!lock.held()) {
        std::fprintf(stderr, "futures-db: %s\n", lock.error().c_str());
        return 1;
    }
    struct stat entry {};
    if (keepImported && lstat(path.c_str(), &entry) == 0 && !holdsNothingToKeep(path)) {
        std::printf("%s is not the sample (a price file you imported, or another file): left as it is; to "
                    "put the sample there, run futures-db sample %s, or remove it and build again\n",
                    path.c_str(), path.c_str());
        return 0;
    }
    const PriceData data = buildSample();
    std::string error;
    if (!writePriceFile(lock, data, error)) {
        std::fprintf(stderr, "futures-db: %s\n", error.c_str());
        return 1;
    }
    written = path;
    report(path, data.counts());
    return 0;
}

// written is set to out once the imported file is in place.
int import(const std::string &out, const std::vector<std::string> &options, std::string &written)
{
    ImportSources sources;
    for (std::size_t i = 0; i < options.size(); i += 2) {
        if (i + 1 >= options.size())
            return usage();
        std::string *target = options[i] == "--daily"   ? &sources.dailyDir
                              : options[i] == "--ticks" ? &sources.ticksDir
                              : options[i] == "--news"  ? &sources.newsDir
                                                        : nullptr;
        if (!target)
            return usage();
        *target = options[i + 1];
    }
    if (sources.dailyDir.empty())
        return usage();
    ImportSummary summary;
    const std::vector<std::string> errors = importCsvToFile(sources, out, &summary);
    for (const std::string &w : summary.warnings)
        std::fprintf(stderr, "futures-db: warning: %s\n", w.c_str());
    for (const std::string &e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "futures-db: %lld errors; %s was not written\n", summary.errors, out.c_str());
        return 1;
    }
    written = out;
    report(out, summary.written);
    return 0;
}

int check(const std::string &path)
{
    const std::vector<Violation> violations = checkPriceFile(path);
    for (const Violation &v : violations)
        std::printf("%s: %s\n", v.rule.c_str(), v.message.c_str());
    std::printf("%s: %s\n", path.c_str(), violations.empty() ? "no violations" : "violations found");
    return violations.empty() ? 0 : 1;
}

// written is set to the file the run put in place, if any.
int run(const std::vector<std::string> &args, std::string &written)
{
    // Whatever the input, the tool ends with a message and its lock and temporary files removed, never
    // with an abort.
    try {
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
            return help();
        // A file named where an option was meant (futures-db sample -h) is a wrong call, never a file
        // written under that name: a file whose name begins with a dash is named ./-name.
        const std::size_t fileAt =
            args.size() >= 2 && args[0] == "sample" && args[1] == "--keep-imported" ? 2 : 1;
        if (args.size() > fileAt && args[fileAt].rfind('-', 0) == 0)
            return usage();
        if (args.size() == 2 && args[0] == "sample")
            return sample(args[1], false, written);
        if (args.size() == 3 && args[0] == "sample" && args[1] == "--keep-imported")
            return sample(args[2], true, written);
        if (args.size() >= 2 && args[0] == "import")
            return import(args[1], {args.begin() + 2, args.end()}, written);
        if (args.size() == 2 && args[0] == "check")
            return check(args[1]);
        return usage();
    } catch (const std::bad_alloc &) {
        std::fputs("futures-db: out of memory; the run stopped and no file was changed\n", stderr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "futures-db: %s; the run stopped and no file was changed\n", e.what());
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // An import or a sample ended by Ctrl+C or a kill leaves no half-written file or lock file behind.
    removePartialFileOnSignal();
    // A report written into a pipe whose reader has gone (futures-db check FILE | head -1) fails its
    // write (EPIPE) instead of ending the run unheard: the run ends as with a full standard output, with
    // the message that says whether its file was written.
    std::signal(SIGPIPE, SIG_IGN);
    std::string written;
    const int code = run({argv + 1, argv + argc}, written);
    return withReportWritten(code, written);
}
