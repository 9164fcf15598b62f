/*
 * Runs the futures-db program as a separate process and checks how it meets the system: its exit
 * codes, the exact text it writes to its output and errors, and what it leaves beside the output
 * file (the lock file OUT.lock, lock files named after a process, and the temporary files
 * partialFiles finds). Each test works in its own QTemporaryDir or CsvFixture, so no run sees
 * another test's files. Tests that signal or stop a run first call waitUntilWriting, so the signal
 * meets a run that already holds its temporary file and lock. Every started process is reaped with
 * waitpid before its status or files are checked.
 */
#include "CsvFixture.h"
#include "ProgramRun.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace futuresdbtest;
using tarvello::futuresdb::kViolationsListedPerRule;

namespace {

// Whether the running program holds the file at path open.
bool holdsOpen(pid_t pid, const std::string &path)
{
    // Each entry under /proc/PID/fd is a link to a file the process holds open. Any error ends the
    // walk with false, as does a process that has ended. The target is compared as a string, so
    // path must be spelled as the link reads.
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end;
         !ec && it != end; it.increment(ec))
        if (std::filesystem::read_symlink(it->path(), ec) == path)
            return true;
    return false;
}

// Splits text at each newline and drops the newline, so "a\nb\n" gives {"a", "b"}, "a\n\nb" gives
// {"a", "", "b"} and empty text gives no lines. A last piece with no newline is taken whole, since
// substr clamps the npos-based count to the rest of the text.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// An import into out of the fixture's daily, ticks and news paths: a call that succeeds on the
// unchanged fixture.
std::vector<std::string> importArgs(const CsvFixture &fixture, const std::string &out)
{
    return {"import",  out,
            "--daily", fixture.path("daily"),
            "--ticks", fixture.path("ticks"),
            "--news",  fixture.path("news")};
}

} // namespace

// Only a lone --help or -h exits 0 with the usage on the output. Every other call exits 2 with the
// usage first on the errors, including help placed after a command and a command short of its
// file.
TEST(FuturesDbProgram, HelpAskedForIsNoErrorAndAWrongCallIs)
{
    QTemporaryDir dir;
    const std::string usage = "usage: futures-db sample [--keep-imported] OUT\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        bool helpOnOutput; // the help on the standard output, else the usage on the errors
    };
    // The import with "-o" and "--daily" shows that an option standing where OUT belongs is
    // refused, not made into a file.
    const Case cases[] = {
        {{"--help"}, 0, true},
        {{"-h"}, 0, true},
        {{}, 2, false},
        {{"--wrong"}, 2, false},
        {{"--help", "sample"}, 2, false},
        {{"sample", "-h"}, 2, false},
        {{"sample", "--keep-imported", "--help"}, 2, false},
        {{"import", "-o", "--daily", "."}, 2, false},
        {{"check", "--help"}, 2, false},
        {{"sample"}, 2, false},
        {{"import", dir.filePath("out.mdb").toStdString()}, 2, false},
        {{"check"}, 2, false},
    };
    for (const Case &c : cases) {
        std::string call = "futures-db";
        for (const std::string &a : c.args)
            call += " " + a;
        SCOPED_TRACE(call);
        // The default StandardOutput::File captures the output, so help can be told apart from
        // errors.
        const ProgramRun run = runProgram(c.args, dir.path().toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode);
        // rfind(usage, 0) == 0 tests that the text starts with the usage line.
        EXPECT_EQ(run.output.rfind(usage, 0) == 0, c.helpOnOutput) << run.output;
        EXPECT_EQ(run.errors.rfind(usage, 0) == 0, !c.helpOnOutput) << run.errors;
    }
    // An option where a file is named is never taken for the file's name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// check must refuse a FIFO without reading it, so the run ends even though data could still
// arrive.
TEST(FuturesDbProgram, CheckOfAFifoEndsAtOnceWithAFailure)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("prices.fifo").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer holds the FIFO open, so that even a program that opened it would not wait for one.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string output = dir.filePath("output.txt").toStdString();
    // The report goes to a file the test reads after the run has been reaped.
    const pid_t pid = startProgram({"check", fifo}, output);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readText(output), "file: " + fifo + " is not a regular file; a price database is one\n" + fifo +
                                    ": violations found\n");
}

// For each signal, a sample run caught mid-write must die by that signal and leave neither its
// temporary file, its lock file nor OUT.
TEST(FuturesDbProgram, ARunEndedByASignalLeavesNoTemporaryFile)
{
    // SIGQUIT ends the program with a core dump, which the test does not want.
    struct rlimit core {};
    getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &core);
    // Each signal gets a fresh folder, so files left by one case cannot hide a fault in the next.
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(number));
        QTemporaryDir dir;
        const std::string out = dir.filePath("futures.mdb").toStdString();
        const pid_t pid = startProgram({"sample", out}, dir.filePath("output.txt").toStdString());
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(waitUntilWriting(pid, out));
        kill(pid, number);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The status must show death by this same signal, not an exit code: the program cleans up
        // and then ends through the signal itself.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status;
        EXPECT_TRUE(partialFiles(out).empty());
        EXPECT_FALSE(std::filesystem::exists(out + ".lock"));
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// Checks that the clean-up tells its own files from files put at the same names by comparing what
// is there, not just the names.
TEST(FuturesDbProgram, ASignalLeavesTheFilesPutInPlaceOfTheRunsOwn)
{
    // While the run writes, files of the same names (a user's, another run's) take the place of its
    // temporary file and its lock file: the signal's clean-up removes only the files the run made.
    QTemporaryDir dir;
    const std::string out = dir.filePath("futures.mdb").toStdString();
    const pid_t pid = startProgram({"sample", out}, dir.filePath("output.txt").toStdString());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntilWriting(pid, out));
    // Held still while its files are replaced, so that the signal, not its own end, meets them.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    int status = 0;
    // WUNTRACED makes waitpid return once the run is stopped, so the files are replaced only after
    // it can no longer act.
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    // at(0) throws if the run has no temporary file. Writing beside each file and renaming over it
    // gives a different file at the same name.
    const std::vector<std::string> replaced{partialFiles(out).at(0), out + ".lock"};
    for (const std::string &path : replaced) {
        writeText(path + ".new", "another file");
        std::filesystem::rename(path + ".new", path);
    }
    // SIGTERM sent to a stopped process stays pending; the SIGCONT that follows lets it be
    // delivered.
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    for (const std::string &path : replaced)
        EXPECT_EQ(readText(path), "another file") << path;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A run that starts with SIGHUP ignored must keep ignoring it and finish a complete database.
TEST(FuturesDbProgram, ARunStartedToIgnoreHangupsCompletesThroughOne)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("futures.mdb").toStdString();
    // As nohup starts it: the program inherits the ignored signal.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    // posix_spawn resets to default only the signals given to setsigdefault (there, only SIGPIPE),
    // so this ignored SIGHUP passes to the child. The old handler is restored right after the
    // spawn, leaving the test process as it was.
    sigaction(SIGHUP, &ignore, &previous);
    const pid_t pid = startProgram({"sample", out}, dir.filePath("output.txt").toStdString());
    sigaction(SIGHUP, &previous, nullptr);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntilWriting(pid, out));
    kill(pid, SIGHUP);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A finished database holds SchemaVersion 1 in DatabaseInfo.
    EXPECT_EQ(queryRows(out, "SELECT Value FROM DatabaseInfo WHERE Name = 'SchemaVersion'"),
              (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_TRUE(partialFiles(out).empty());
}

// While a first run holds the lock, both sample and import into the same OUT must fail at once,
// leaving OUT, the temporary files and the lock as they were.
TEST(FuturesDbProgram, ASecondRunIntoOneOutputIsRefusedAndTouchesNothing)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("futures.mdb").toStdString();
    // OUT starts with text that is no database, so any write by a second run would show.
    writeText(out, "the previous file");
    const pid_t first = startProgram({"sample", out}, dir.filePath("first.txt").toStdString());
    ASSERT_GT(first, 0);
    // Held still while it writes, so the second run meets it there however fast either is.
    ASSERT_TRUE(waitUntilWriting(first, out));
    ASSERT_EQ(kill(first, SIGSTOP), 0);
    // The first run's temporary file names are kept to check that no second run adds or removes
    // one.
    const std::vector<std::string> partial = partialFiles(out);

    for (const char *command : {"sample", "import"}) {
        SCOPED_TRACE(command);
        const std::string errors = dir.filePath("errors.txt").toStdString();
        std::vector<std::string> args{command, out};
        // import also needs --daily. The test folder is given, and the run is expected to be
        // refused before it reads it.
        if (std::string(command) == "import")
            args.insert(args.end(), {"--daily", dir.path().toStdString()});
        const pid_t second = startProgram(args, dir.filePath("second.txt").toStdString(), errors);
        ASSERT_GT(second, 0);
        int status = 0;
        ASSERT_EQ(waitpid(second, &status, 0), second);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(readText(errors).find("cannot write " + out +
                                        ": another run of futures-db is writing it (it holds " + out +
                                        ".lock); run again once it has ended"),
                  std::string::npos)
            << readText(errors);
        // The == inside EXPECT_TRUE keeps gtest from printing a whole database on failure.
        EXPECT_TRUE(readText(out) == "the previous file"); // not the whole file when it fails
        EXPECT_EQ(partialFiles(out), partial);
        EXPECT_TRUE(std::filesystem::exists(out + ".lock"));
    }

    // Resumed, the first run must still finish normally and clear its own temporary file and lock.
    ASSERT_EQ(kill(first, SIGCONT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(queryRows(out, "SELECT Value FROM DatabaseInfo WHERE Name = 'SchemaVersion'"),
              (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_TRUE(partialFiles(out).empty());
    EXPECT_FALSE(std::filesystem::exists(out + ".lock"));
}

namespace {

// The sample and an import into out; the import's daily folder is empty, so it fails once it reads.
std::vector<std::vector<std::string>> writingCommands(const std::string &out, const std::string &dailyDir)
{
    // The daily folder is created empty, so the import fails once it reads, after any check on
    // OUT.
    std::filesystem::create_directories(dailyDir);
    return {{"sample", out}, {"import", out, "--daily", dailyDir}};
}

// Binding a Unix socket leaves a socket file at path, which stays after the descriptor is closed.
// The ASSERTs return from this void function early.
void makeSocket(const std::string &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating null, which the memcpy copies.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0) << path;
    close(fd);
}

} // namespace

// Both writing commands must refuse an OUT that is a FIFO, folder, socket or link to a FIFO,
// naming its kind, and make no lock or temporary file.
TEST(FuturesDbProgram, AnOutputThatIsNotARegularFileIsRefusedAndLeftAsItIs)
{
    namespace fs = std::filesystem;
    struct Case {
        const char *name;
        std::function<void(const std::string &out)> make;
        fs::file_type type; // what stands at OUT, before and after
        const char *kind;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string &out) { ASSERT_EQ(mkfifo(out.c_str(), 0600), 0); }, fs::file_type::fifo,
         "a FIFO"},
        {"folder", [](const std::string &out) { fs::create_directory(out); }, fs::file_type::directory,
         "a folder"},
        {"socket", makeSocket, fs::file_type::socket, "a socket"},
        {"link to a FIFO",
         [](const std::string &out) {
             ASSERT_EQ(mkfifo((out + ".fifo").c_str(), 0600), 0);
             fs::create_symlink(out + ".fifo", out);
         },
         fs::file_type::symlink, "a link to a FIFO"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const std::string out = dir.filePath("prices.mdb").toStdString();
        c.make(out);
        for (const std::vector<std::string> &args :
             writingCommands(out, dir.filePath("daily").toStdString())) {
            SCOPED_TRACE(std::string(c.name) + ", " + args[0]);
            const ProgramRun run = runProgram(args, dir.path().toStdString());
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.errors.find("cannot write " + out + ": it is " + c.kind +
                                      ", not a regular file, and is left as it is; name a price file to "
                                      "make or to replace\n"),
                      std::string::npos)
                << run.errors;
            // symlink_status does not follow a link, so the link case checks that the link itself
            // was not replaced.
            EXPECT_EQ(fs::symlink_status(out).type(), c.type);
            // exists on symlink_status also counts a dangling link as a lock file left behind.
            EXPECT_FALSE(fs::exists(fs::symlink_status(out + ".lock")));
            EXPECT_TRUE(partialFiles(out).empty());
        }
    }
}

// A missing or non-folder parent must be named in the error, and nothing may be created along the
// way.
TEST(FuturesDbProgram, AnOutputInAFolderThatIsNotThereIsRefusedByTheFolder)
{
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const std::string missing = dir.filePath("missing").toStdString();
    const std::string file = dir.filePath("notes.txt").toStdString();
    writeText(file, "the user's own");
    const std::string makeIt = " does not exist; make it, or name a file in a folder that exists";
    // A missing parent is named as the output's own folder, even when a folder above it is missing
    // too (missing/deeper). A regular file in the path is named itself, however deep the output
    // lies below it.
    const std::pair<std::string, std::string> cases[] = {
        {missing + "/prices.mdb", "the folder " + missing + makeIt},
        {missing + "/deeper/prices.mdb", "the folder " + missing + "/deeper" + makeIt},
        {file + "/prices.mdb", file + " is not a folder; name a file in a folder that exists"},
        // The file stands where a folder above the output's should be: it is named, not the folder.
        {file + "/sub/deeper/prices.mdb", file + " is not a folder; name a file in a folder that exists"},
    };
    for (const auto &[out, says] : cases) {
        for (const std::vector<std::string> &args :
             writingCommands(out, dir.filePath("daily").toStdString())) {
            SCOPED_TRACE(args[0] + " " + out);
            const ProgramRun run = runProgram(args, dir.path().toStdString());
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.errors.find("cannot write " + out + ": " + says + "\n"), std::string::npos)
                << run.errors;
        }
    }
    // No run made the missing folder, and the user's file standing in the path is unchanged.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(readText(file), "the user's own");
}

// An empty OUT.lock is refused with a message. The gone run's named lock file is removed while the
// empty one is left.
TEST(FuturesDbProgram, AnEmptyLockFileOfARunKilledWhileTakingTheLockIsNamedAndTheRestCleared)
{
    // Where the file system gives a file no second name, a run makes OUT.lock in place, then locks and
    // marks it: one killed outright in between leaves it empty, and its own lock file beside it.
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    // The empty OUT.lock stays for both commands, which leave it in place.
    writeText(out + ".lock", "");
    for (const std::vector<std::string> &args : writingCommands(out, dir.filePath("daily").toStdString())) {
        SCOPED_TRACE(args[0]);
        // gonePid gives an id no process holds, so this lock file belongs to a run that has ended
        // and counts as clearable.
        const std::string gone = out + ".lock-" + std::to_string(gonePid());
        writeText(gone, "futures-db lock\n");
        const ProgramRun run = runProgram(args, dir.path().toStdString());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.errors.find("cannot write " + out + ": " + out +
                                  ".lock is in the way: it is an empty lock file, as a run of futures-db "
                                  "stopped while taking its lock leaves; remove it when no futures-db is "
                                  "running\n"),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(readText(out + ".lock"), "");
        EXPECT_FALSE(fs::exists(gone));
        EXPECT_FALSE(fs::exists(out));
    }
    // Once the empty lock is removed by hand, a sample run succeeds and takes its lock away at its
    // end.
    fs::remove(out + ".lock");
    const ProgramRun run = runProgram({"sample", out}, dir.path().toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(fs::exists(out + ".lock"));
}

// Only regular files named exactly OUT.partial-PID or OUT.lock-PID (with an optional -N) and not
// locked by a live process are removed, whichever command runs.
TEST(FuturesDbProgram, OnlyTheTemporaryFilesOfRunsThatAreGoneAreRemoved)
{
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    for (const std::vector<std::string> &args : writingCommands(out, dir.filePath("daily").toStdString())) {
        SCOPED_TRACE(args[0]);
        const std::string gone = out + ".partial-" + std::to_string(gonePid());
        writeText(gone, "a stopped run's file");
        // A numeric suffix after the id (-2) still marks the run's file, so it too must go.
        writeText(gone + "-2", "a stopped run's second file");
        // The lock file a run killed outright made, before it was linked into place.
        const std::string goneLock = out + ".lock-" + std::to_string(gonePid());
        writeText(goneLock, "futures-db lock\n");
        writeText(goneLock + "-1", "");
        // Named after a process that is there, but held by no run: the process id a run that is gone
        // had, since taken, or one of another PID namespace.
        const std::string taken = out + ".partial-" + std::to_string(getpid()) + "-3";
        writeText(taken, "a stopped run's file");
        // Entries of other names, or not regular files: not the tool's.
        const std::vector<std::string> kept{out + ".partialbackup", out + ".partial-notes",
                                            gone + "-2-copy",       gone + "-",
                                            out + ".lock-notes",    goneLock + "-1-copy"};
        for (const std::string &path : kept)
            writeText(path, "the user's own");
        // The files of a run that is still there, which holds them locked.
        std::vector<int> held;
        // The test process locks these with flock, standing in for a live run; they must survive.
        for (const std::string &path :
             {out + ".partial-" + std::to_string(getpid()), out + ".lock-" + std::to_string(getpid())}) {
            writeText(path, "a live run's");
            held.push_back(open(path.c_str(), O_RDONLY | O_CLOEXEC));
            // LOCK_NB makes the test fail at once rather than wait if the file is already locked.
            ASSERT_EQ(flock(held.back(), LOCK_EX | LOCK_NB), 0) << path;
        }
        // A folder and a link with a run's file name are not regular files and must be kept,
        // together with what they hold or point to.
        const std::string folder = out + ".partial-" + std::to_string(gonePid());
        fs::create_directory(folder);
        writeText(folder + "/inside.txt", "the user's own");
        const std::string link = out + ".partial-" + std::to_string(gonePid());
        writeText(out + ".target", "the user's own");
        fs::create_symlink(out + ".target", link);

        const ProgramRun run = runProgram(args, dir.path().toStdString());
        // The locks are released only after the run has ended, so it met them held.
        for (const int fd : held)
            close(fd);
        // sample succeeds and import fails on its empty daily folder, yet both clear the gone
        // runs' files.
        EXPECT_EQ(run.exitCode, args[0] == "sample" ? 0 : 1) << run.errors;
        EXPECT_FALSE(fs::exists(taken));
        EXPECT_EQ(readText(out + ".partial-" + std::to_string(getpid())), "a live run's");
        EXPECT_EQ(readText(out + ".lock-" + std::to_string(getpid())), "a live run's");
        EXPECT_FALSE(fs::exists(gone));
        EXPECT_FALSE(fs::exists(gone + "-2"));
        EXPECT_FALSE(fs::exists(goneLock));
        EXPECT_FALSE(fs::exists(goneLock + "-1"));
        for (const std::string &path : kept)
            EXPECT_EQ(readText(path), "the user's own") << path;
        EXPECT_EQ(readText(folder + "/inside.txt"), "the user's own");
        EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::symlink);
        EXPECT_EQ(readText(out + ".target"), "the user's own");
        EXPECT_FALSE(fs::exists(out + ".lock"));
    }
}

// import must refuse a daily input that is a device link, FIFO or folder, with one message for it
// and a summary, and write nothing.
TEST(FuturesDbProgram, ImportRefusesAnInputThatIsNoRegularFileAtOnce)
{
    struct Case {
        const char *name;
        const char *says;
    };
    const Case cases[] = {
        {"a link to /dev/zero",
         " (a link to /dev/zero) is a device, which the import does not read; save the "
         "data as a CSV file and name that file instead"},
        {"a FIFO nobody writes",
         " is a FIFO (a named pipe), which the import does not read; save the data as "
         "a CSV file and name that file instead"},
        {"a folder", " is a folder, not a CSV file; put the CSV file itself there under that name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CsvFixture fixture;
        const std::string oil = fixture.path("daily/Oil.csv");
        std::filesystem::remove(oil);
        int fifoEnd = -1;
        // The case is picked by a word in its name, and Oil.csv is replaced with that kind of
        // entry.
        if (std::string(c.name).find("FIFO") != std::string::npos) {
            ASSERT_EQ(mkfifo(oil.c_str(), 0600), 0);
            // The test's end never writes: it only lets a program that opened the FIFO go on to read.
            fifoEnd = open(oil.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(fifoEnd, 0);
        } else if (std::string(c.name).find("folder") != std::string::npos) {
            std::filesystem::create_directory(oil);
        } else {
            std::filesystem::create_symlink("/dev/zero", oil);
        }
        const std::string out = fixture.path("futures.mdb"), errors = fixture.path("errors.txt");
        // Errors go to a file so that their lines can be compared exactly.
        const pid_t pid = startProgram(importArgs(fixture, out), fixture.path("output.txt"), errors);
        ASSERT_GT(pid, 0);
        // A program that read the FIFO would wait on it for ever: once it holds it open, the test's end is
        // closed, so that it meets the end of the file, ends, and fails below.
        int status = 0;
        // Polls without blocking: closing the test's end of the FIFO is needed only if the program
        // opened it, and then lets it reach end of file instead of hanging.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (fifoEnd >= 0 && holdsOpen(pid, oil)) {
                close(fifoEnd);
                fifoEnd = -1;
            }
            usleep(1000);
        }
        if (fifoEnd >= 0)
            close(fifoEnd);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        // Exactly two lines: the input's message and a summary counting 1 error, so no other file
        // raised one.
        EXPECT_EQ(
            linesOf(readText(errors)),
            (std::vector<std::string>{oil + c.says, "futures-db: 1 errors; " + out + " was not written"}))
            << readText(errors);
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(out + ".lock"));
        EXPECT_TRUE(partialFiles(out).empty());
    }
}

// A daily file the import does not read gives one warning and no failure. Errors in a read file
// are listed up to the per-rule limit, then summed up, with the warning still first.
TEST(FuturesDbProgram, ImportNamesEachFileItLeavesAndListsItsErrorsAsTheCheckDoes)
{
    CsvFixture fixture;
    const std::string copper = fixture.path("daily/Copper.csv");
    // Copper.csv is not among the six daily files the import reads.
    writeText(copper, "Date,Open,High,Low,Close,Volume,OpenInterest\n1996-02-05,1,1,1,1,,\n");
    const std::string out = fixture.path("futures.mdb"), errors = fixture.path("errors.txt");
    const std::string warning =
        "futures-db: warning: " + copper + " is not imported: the import reads only " +
        "Cattle.csv, Gold.csv, Oil.csv, SP500.csv, Soybean.csv, TBond.csv from " + fixture.path("daily");
    // Returns the exit code, or -1 when the run did not exit normally.
    const auto run = [&] {
        const pid_t pid = startProgram(importArgs(fixture, out), fixture.path("output.txt"), errors);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(linesOf(readText(errors)), std::vector<std::string>{warning});
    EXPECT_TRUE(std::filesystem::exists(out));

    std::string rows = futuresdbtest::kDailyHeader;
    for (int day = 1; day <= 500; ++day)
        rows += "1990-01-01,x,1,1,1,,\n";
    writeText(fixture.path("daily/Gold.csv"), rows);
    EXPECT_EQ(run(), 1);
    const std::vector<std::string> lines = linesOf(readText(errors));
    // One warning, kViolationsListedPerRule listed errors, one "and more" line and one summary.
    ASSERT_EQ(lines.size(), 1u + kViolationsListedPerRule + 2) << readText(errors);
    EXPECT_EQ(lines[0], warning);
    EXPECT_EQ(lines[1], fixture.path("daily/Gold.csv") + ":2: Open 'x' is not a number");
    // The count 480 is 500 less the listed errors only when kViolationsListedPerRule is 20; the
    // summary still counts all 500.
    EXPECT_EQ(lines[kViolationsListedPerRule + 1], "... and 480 more number errors");
    EXPECT_EQ(lines.back(), "futures-db: 500 errors; " + out + " was not written");
}

// For every command, an output that is closed, full or a pipe without a reader must fail the run
// with the system's reason. A file already put in place must be said to be complete.
TEST(FuturesDbProgram, AReportThatCannotBeWrittenFailsTheRun)
{
    QTemporaryDir dir;
    CsvFixture fixture;
    const std::string folder = dir.path().toStdString(), sample = dir.filePath("futures.mdb").toStdString();
    const std::string imported = fixture.path("futures.mdb");
    struct Command {
        std::vector<std::string> args;
        std::string written; // the file the run puts in place, which the message names; empty: none
    };
    // check writes no file, so its message has no written part.
    const Command commands[] = {
        {{"sample", sample}, sample},
        {{"check", sample}, ""},
        {importArgs(fixture, imported), imported},
        // An imported file stands there: the build's sample leaves it as it is and writes nothing.
        {{"sample", "--keep-imported", imported}, ""},
    };
    struct Output {
        StandardOutput to;
        const char *name;
        std::string reason;
    };
    // The reasons are the system's texts for EBADF, ENOSPC and EPIPE. SIGPIPE is at its default in
    // the child, so the Broken pipe text shows the program ignoring or blocking SIGPIPE itself.
    const Output outputs[] = {{StandardOutput::Closed, "closed", "Bad file descriptor"},
                              {StandardOutput::Full, "full", "No space left on device"},
                              {StandardOutput::PipeWithoutReader, "a pipe without a reader", "Broken pipe"}};
    for (const Command &c : commands) {
        for (const auto &[to, name, reason] : outputs) {
            SCOPED_TRACE(c.args[0] + " " + c.args[1] + ", " + name);
            const ProgramRun run = runProgram(c.args, folder, to);
            EXPECT_EQ(run.exitCode, 1);
            // The file is in place whatever became of the report, and the user is told so.
            EXPECT_EQ(run.errors,
                      "futures-db: cannot write the report to the standard output: " + reason +
                          (c.written.empty() ? "" : "; " + c.written + " was written and is complete") +
                          "\n");
        }
    }
    // The files were written whole, the reports going into none of them: the sample is sound.
    const ProgramRun check = runProgram({"check", sample}, folder);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output, sample + ": no violations\n");
    EXPECT_TRUE(partialFiles(sample).empty());
    EXPECT_FALSE(std::filesystem::exists(sample + ".lock"));
    // The fixture's import gives 18 DailyData rows, so the report's failure left the import's data
    // whole.
    EXPECT_EQ(queryRows(imported, "SELECT count(*) FROM DailyData"),
              (std::vector<std::vector<std::string>>{{"18"}}));
}
