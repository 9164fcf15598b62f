#include "CsvFixture.h"
#include "FuturesDbTestSupport.h"
#include "ProgramRun.h"

#include "futures-db/OutputFile.h"
#include "futures-db/PriceFile.h"

#include <QTemporaryDir>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tarvello::futuresdb;
using namespace futuresdbtest;

namespace fs = std::filesystem;

namespace {

PriceData oneDay()
{
    PriceData data;
    data.daily = {{3, 35100, 1, 1, 20, 21, 19, 20.5}};
    return data;
}

// What a lock file of futures-db holds.
const std::string kLockFileText = "futures-db lock\n";

// A file system that lacks what link(2), or renameat2(2) with its flags, needs: each answers with its
// errno (0: the call works).
class FileSystemWithout : public FileSystem {
public:
    FileSystemWithout(int link, int renameNoReplace) : m_link(link), m_renameNoReplace(renameNoReplace) {}
    int link(const std::string &from, const std::string &to) override
    {
        return m_link != 0 ? m_link : FileSystem::link(from, to);
    }
    int renameNoReplace(const std::string &from, const std::string &to) override
    {
        return m_renameNoReplace != 0 ? m_renameNoReplace : FileSystem::renameNoReplace(from, to);
    }

private:
    int m_link, m_renameNoReplace;
};

// The file systems a user can point the tool at, as their link(2) and renameat2(2) with
// RENAME_NOREPLACE answer. makings: the lock files a run makes, its own and, where neither call can give
// the lock file its name, OUT.lock itself.
struct FileSystemCase {
    const char *name;
    int link, renameNoReplace;
    int makings;
};
const FileSystemCase kFileSystems[] = {
    {"hard links", 0, 0, 1},
    {"no hard links (FAT, exFAT)", EPERM, 0, 1},
    {"neither hard links nor renameat2's flags", EPERM, EINVAL, 2},
    {"a FUSE file system without link or rename2", ENOSYS, EINVAL, 2},
    {"link unsupported, renameat2 unknown to the kernel", EOPNOTSUPP, ENOSYS, 2},
    {"a shared folder that answers link with EXDEV", EXDEV, EINVAL, 2},
};

// Whether a run waits for the flock on the file of that inode (a blocked request in /proc/locks).
bool waitsForLock(ino_t inode)
{
    std::istringstream locks(readText("/proc/locks"));
    const std::string file = std::string(":").append(std::to_string(inode)).append(" ");
    for (std::string line; std::getline(locks, line);)
        if (line.find("-> FLOCK") != std::string::npos && line.find(file) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(OutputLock, OnlyALockFileOfTheToolIsLockedAndRemoved)
{
    struct Case {
        const char *name;
        std::function<void(const std::string &lock)> make; // what stands at OUT.lock before the run
        const char *kind;                                  // how the refusal names it; null: the run writes
        const char *advice = "move it away and run again";
    };
    const Case cases[] = {
        {"nothing", [](const std::string &) {}, nullptr},
        {"a lock file a stopped run left", [](const std::string &lock) { writeText(lock, kLockFileText); },
         nullptr},
        {"a file of the user's", [](const std::string &lock) { writeText(lock, "my notes\n"); },
         "a file that is not a lock file of futures-db"},
        // What a run killed outright between making OUT.lock in place and locking it leaves.
        {"an empty file", [](const std::string &lock) { writeText(lock, ""); },
         "an empty lock file, as a run of futures-db stopped while taking its lock leaves",
         "remove it when no futures-db is running"},
        {"a folder", [](const std::string &lock) { fs::create_directory(lock); },
         "a folder, not a lock file of futures-db"},
        {"a FIFO", [](const std::string &lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); },
         "a FIFO, not a lock file of futures-db"},
        {"a link that leads nowhere",
         [](const std::string &lock) { fs::create_symlink(lock + ".target", lock); },
         "a symbolic link, not a lock file of futures-db"},
        {"a link to a lock file",
         [](const std::string &lock) {
             writeText(lock + ".target", kLockFileText);
             fs::create_symlink(lock + ".target", lock);
         },
         "a symbolic link, not a lock file of futures-db"},
    };
    // Where a new lock file cannot be linked into place, it is made as OUT.lock itself: what stands there
    // is judged alike.
    FileSystemWithout noLinks(EPERM, EINVAL);
    for (const auto &[c, fileSystem] : [&] {
             std::vector<std::pair<Case, FileSystem *>> all;
             for (FileSystem *f : {static_cast<FileSystem *>(nullptr), static_cast<FileSystem *>(&noLinks)})
                 for (const Case &c : cases)
                     all.emplace_back(c, f);
             return all;
         }()) {
        SCOPED_TRACE(std::string(c.name) + (fileSystem ? ", no hard links" : ""));
        QTemporaryDir dir;
        const std::string out = dir.filePath("prices.mdb").toStdString();
        const std::string lock = out + ".lock";
        writeText(out, "the previous file");
        c.make(lock);
        const fs::file_type before = fs::symlink_status(lock).type();
        const std::string textBefore = before == fs::file_type::regular ? readText(lock) : std::string();

        std::string error;
        const bool written = writePriceFile(out, oneDay(), error, {}, fileSystem);
        EXPECT_TRUE(partialFiles(out).empty());
        if (!c.kind) {
            EXPECT_TRUE(written) << error;
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error,
                  "cannot write " + out + ": " + lock + " is in the way: it is " + c.kind + "; " + c.advice);
        EXPECT_EQ(readText(out), "the previous file");
        EXPECT_EQ(fs::symlink_status(lock).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(readText(lock), textBefore);
        }
        if (std::string(c.name) == "a link that leads nowhere") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock + ".target")));
        }
        if (std::string(c.name) == "a link to a lock file") {
            EXPECT_EQ(readText(lock + ".target"), kLockFileText);
        }
    }
}

TEST(OutputLock, AnEmptyLockFileIsTakenForARunsOnlyWhileThatRunsOwnLockFileIsLocked)
{
    // Where the lock file is made in place, it is empty until its maker has locked and marked it; the
    // maker's own lock file, locked beside it, says that a run is taking the lock. Without that, an
    // empty OUT.lock is what a run killed while taking the lock left, and the run that finds it clears
    // that run's own lock file; a file with text in it is in the way at any time.
    enum class Beside { Nothing, LockedRunFile, GoneRunFile };
    const std::string inTheWay = " is in the way: it is ";
    const std::string leftEmpty = "an empty lock file, as a run of futures-db stopped while taking its lock "
                                  "leaves; remove it when no futures-db is running";
    const std::string notALockFile =
        "a file that is not a lock file of futures-db; move it away and run again";
    struct Case {
        const char *name;
        const char *text; // OUT.lock's
        Beside beside;
        const std::string *says; // what OUT.lock is; null: another run's
    };
    const Case cases[] = {
        {"empty, a run's own lock file locked beside it", "", Beside::LockedRunFile, nullptr},
        {"empty, the own lock file of a run that is gone beside it", "", Beside::GoneRunFile, &leftEmpty},
        {"empty, nothing beside it", "", Beside::Nothing, &leftEmpty},
        {"text, a run's own lock file locked beside it", "my notes\n", Beside::LockedRunFile, &notALockFile},
    };
    FileSystemWithout noLinks(EPERM, EINVAL);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string out = dir.filePath("prices.mdb").toStdString();
        writeText(out + ".lock", c.text);
        const std::string runFile =
            out + ".lock-" +
            (c.beside == Beside::GoneRunFile ? std::to_string(gonePid()) : std::to_string(getpid()) + "-7");
        int held = -1;
        if (c.beside != Beside::Nothing) {
            writeText(runFile, kLockFileText);
            held = open(runFile.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(held, 0);
            if (c.beside == Beside::LockedRunFile) {
                ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
            }
        }
        const OutputLock lock(out, {}, &noLinks);
        if (held >= 0)
            close(held);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.error(), "cannot write " + out + ": " +
                                    (c.says ? out + ".lock" + inTheWay + *c.says
                                            : "another run of futures-db is writing it (it holds " + out +
                                                  ".lock); run again once it has ended"));
        EXPECT_EQ(readText(out + ".lock"), c.text);
        EXPECT_EQ(std::filesystem::exists(runFile), c.beside == Beside::LockedRunFile);
    }
}

TEST(OutputLock, ALockFileThatLostItsNameIsNotHeld)
{
    // Between the opening of the lock file and its lock, the run holding it ends (removing the name) and
    // a third takes the lock on a new file of that name: the file opened first is locked, but no longer
    // the one the name gives, so it counts for nothing.
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    std::optional<OutputLock> other(out), third;
    ASSERT_TRUE(other->held()) << other->error();
    OutputLock::Steps steps;
    steps.opened = [&] {
        if (third)
            return;
        other.reset();
        third.emplace(out);
    };
    const OutputLock lock(out, steps);
    ASSERT_TRUE(third && third->held()) << third->error();
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error(), "cannot write " + out + ": another run of futures-db is writing it (it holds " +
                                out + ".lock); run again once it has ended");
}

TEST(OutputLock, OfTwoRunsStartedTogetherOneWritesAndTheOtherIsToldSo)
{
    // The second run looks for the lock while the first has made its lock file but not yet marked it:
    // what it finds must never look like a file in the way, which the user would remove.
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    std::optional<OutputLock> first, second;
    OutputLock::Steps steps;
    steps.made = [&] {
        if (second)
            return;
        // Under a name the clean-up of a run that is gone removes, should this one be killed here.
        EXPECT_EQ(fs::directory_iterator(dir.path().toStdString())->path(),
                  out + ".lock-" + std::to_string(getpid()));
        second.emplace(out);
    };
    first.emplace(out, steps);
    ASSERT_TRUE(second);
    ASSERT_NE(first->held(), second->held()) << first->error() << second->error();
    const OutputLock &writing = first->held() ? *first : *second, &refused = first->held() ? *second : *first;
    EXPECT_EQ(refused.error(), "cannot write " + out +
                                   ": another run of futures-db is writing it (it holds " + out +
                                   ".lock); run again once it has ended");
    EXPECT_EQ(readText(out + ".lock"), kLockFileText);
    EXPECT_EQ(writing.error(), "");
    first.reset();
    second.reset();
    EXPECT_TRUE(fs::is_empty(dir.path().toStdString()));
}

TEST(OutputLock, ALockFileReplacedWhileTheRunWritesIsLeftToItsNewOwner)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    const std::string lock = out + ".lock";
    std::string error;
    EXPECT_TRUE(writePriceFile(out, oneDay(), error, [&] {
        fs::remove(lock);
        writeText(lock, "my notes\n");
    })) << error;
    EXPECT_EQ(readText(lock), "my notes\n");
}

TEST(PartialFile, AnOutputThatBecomesAFifoWhileTheRunWritesIsLeftAsItIs)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    std::string error;
    EXPECT_FALSE(writePriceFile(out, oneDay(), error, [&] { ASSERT_EQ(mkfifo(out.c_str(), 0600), 0); }));
    EXPECT_EQ(error,
              "cannot write " + out +
                  ": it is a FIFO, not a regular file, and is left as it is; name a price file to make or "
                  "to replace");
    EXPECT_EQ(fs::symlink_status(out).type(), fs::file_type::fifo);
    EXPECT_TRUE(partialFiles(out).empty());
    EXPECT_FALSE(fs::exists(out + ".lock"));
}

// On every file system a user can point the tool at, the sample and an import write their file and
// leave nothing beside it, clearing what runs that are gone left.
TEST(OutputLock, EveryFileSystemIsWritten)
{
    namespace fs = std::filesystem;
    for (const FileSystemCase &f : kFileSystems) {
        SCOPED_TRACE(f.name);
        FileSystemWithout fileSystem(f.link, f.renameNoReplace);
        QTemporaryDir dir;
        const std::string out = dir.filePath("prices.mdb").toStdString();
        {
            // Wherever the file system can give the run's own lock file a second name, that is the only
            // one made, so that no other run ever finds OUT.lock unmarked.
            int makings = 0;
            OutputLock::Steps steps;
            steps.made = [&] { ++makings; };
            const OutputLock alone(out, steps, &fileSystem);
            EXPECT_TRUE(alone.held()) << alone.error();
            EXPECT_EQ(makings, f.makings);
        }
        const std::string gone = out + ".lock-" + std::to_string(gonePid());
        writeText(gone, kLockFileText);
        std::string error;
        EXPECT_TRUE(writePriceFile(out, oneDay(), error, {}, &fileSystem)) << error;
        EXPECT_EQ(queryRows(out, "SELECT count(*) FROM DailyData"),
                  (std::vector<std::vector<std::string>>{{"1"}}));
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path().toStdString()), {}),
                  std::vector<fs::path>{out});

        CsvFixture fixture;
        const std::string imported = fixture.path("futures.mdb");
        EXPECT_EQ(importCsvToFile(fixture.sources(), imported, nullptr, &fileSystem),
                  std::vector<std::string>{});
        EXPECT_EQ(queryRows(imported, "SELECT count(*) FROM DailyData"),
                  (std::vector<std::vector<std::string>>{{"18"}}));
        EXPECT_FALSE(fs::exists(imported + ".lock"));
        EXPECT_TRUE(partialFiles(imported).empty());
    }
}

TEST(OutputLock, AFileSystemThatCannotLinkForAnotherReasonIsNamed)
{
    namespace fs = std::filesystem;
    FileSystemWithout failing(EIO, 0);
    QTemporaryDir dir;
    const std::string out = dir.filePath("prices.mdb").toStdString();
    writeText(out, "the previous file");
    std::string error;
    EXPECT_FALSE(writePriceFile(out, oneDay(), error, {}, &failing));
    const std::string own = out + ".lock-" + std::to_string(getpid());
    EXPECT_EQ(error,
              "cannot lock " + out + ": cannot link " + own + " to " + out + ".lock: " + std::strerror(EIO));
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path().toStdString()), {}),
              std::vector<fs::path>{out});
}

TEST(OutputLock, ALockFileThatCannotBeMarkedInPlaceIsRemovedWhileItIsTheRunsOwn)
{
    // Where the lock file is made in place, a run that cannot mark it (a full disk, a file size limit)
    // removes it, as it removes its own beside it, so that no empty OUT.lock stops the next run; a file
    // put in its place meanwhile is left as it is.
    namespace fs = std::filesystem;
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced before the mark" : "the run's own");
        FileSystemWithout noLinks(EPERM, EINVAL);
        QTemporaryDir dir;
        const std::string out = dir.filePath("prices.mdb").toStdString();
        const std::string lock = out + ".lock";
        struct rlimit before {};
        getrlimit(RLIMIT_FSIZE, &before);
        struct sigaction ignore {
        }, previous{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previous);
        int makings = 0;
        OutputLock::Steps steps;
        steps.made = [&] {
            if (++makings != 2) // the second is OUT.lock itself
                return;
            if (replaced) {
                writeText(lock + ".new", "my notes\n");
                fs::rename(lock + ".new", lock);
            }
            // No file may grow from here on: the mark cannot be written.
            struct rlimit none = before;
            none.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &none);
        };
        std::optional<OutputLock> taken;
        taken.emplace(out, steps, &noLinks);
        setrlimit(RLIMIT_FSIZE, &before);
        sigaction(SIGXFSZ, &previous, nullptr);
        EXPECT_EQ(makings, 2);
        EXPECT_FALSE(taken->held());
        EXPECT_EQ(taken->error(),
                  "cannot lock " + out + ": cannot write " + lock + ": " + std::strerror(EFBIG));
        taken.reset();
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path().toStdString()), {}),
                  replaced ? std::vector<fs::path>{lock} : std::vector<fs::path>{});
        if (replaced) {
            EXPECT_EQ(readText(lock), "my notes\n");
        }
    }
}

TEST(OutputLock, OnEveryFileSystemOfTwoRunsStartedTogetherOneWritesAndTheOtherIsToldSo)
{
    // The second run starts at each making of a lock file by the first: once the first has made its own,
    // and, where the name cannot be linked, once it has made OUT.lock itself and not yet locked or
    // marked it. What the second finds there must never look like a file in the way.
    for (const FileSystemCase &f : kFileSystems) {
        FileSystemWithout fileSystem(f.link, f.renameNoReplace);
        for (int at = 1; at <= f.makings; ++at) {
            SCOPED_TRACE(std::string(f.name) + ", the second run starting at making " + std::to_string(at));
            QTemporaryDir dir;
            const std::string out = dir.filePath("prices.mdb").toStdString();
            std::optional<OutputLock> first, second;
            int makings = 0;
            OutputLock::Steps steps;
            steps.made = [&] {
                if (++makings == at)
                    second.emplace(out, OutputLock::Steps{}, &fileSystem);
            };
            first.emplace(out, steps, &fileSystem);
            ASSERT_TRUE(second);
            // A first run refused had its own lock file cleared by the second before it locked it, as a
            // file no run holds, and made another.
            EXPECT_EQ(makings, first->held() ? f.makings : 2);
            ASSERT_NE(first->held(), second->held()) << first->error() << second->error();
            const OutputLock &refused = first->held() ? *second : *first;
            EXPECT_EQ(refused.error(), "cannot write " + out +
                                           ": another run of futures-db is writing it (it holds " + out +
                                           ".lock); run again once it has ended");
            EXPECT_EQ(readText(out + ".lock"), kLockFileText);
            first.reset();
            second.reset();
            EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString()));
        }
    }
}

TEST(OutputLock, ARunMakingALockFileWaitsWhileAnotherLooksAtIt)
{
    // Another run may hold a lock on a lock file just made, before its maker locks it, for the moment it
    // takes to look at it: a shared one on the maker's own (is a run taking the lock?), and, where
    // OUT.lock is made in place, an exclusive one on that (is it a lock file?). The maker waits for that
    // moment to end rather than giving up, so that one of the two runs writes.
    for (const FileSystemCase &f : kFileSystems) {
        FileSystemWithout fileSystem(f.link, f.renameNoReplace);
        for (int at = 1; at <= f.makings; ++at) {
            SCOPED_TRACE(std::string(f.name) + ", looking at making " + std::to_string(at));
            QTemporaryDir dir;
            const std::string out = dir.filePath("prices.mdb").toStdString();
            const std::string made = at == 1 ? out + ".lock-" + std::to_string(getpid()) : out + ".lock";
            std::atomic<bool> ended{false};
            std::thread looker;
            int makings = 0;
            OutputLock::Steps steps;
            steps.made = [&] {
                if (++makings != at)
                    return;
                const int looking = open(made.c_str(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(looking, 0);
                ASSERT_EQ(flock(looking, (at == 1 ? LOCK_SH : LOCK_EX) | LOCK_NB), 0);
                struct stat file {};
                fstat(looking, &file);
                // Lets go once the maker waits for the lock, or has ended without it.
                looker = std::thread([&ended, looking, inode = file.st_ino] {
                    while (!ended && !waitsForLock(inode))
                        usleep(1000);
                    close(looking);
                });
            };
            std::optional<OutputLock> maker;
            maker.emplace(out, steps, &fileSystem);
            ended = true;
            ASSERT_TRUE(looker.joinable());
            looker.join();
            EXPECT_TRUE(maker->held()) << maker->error();
            EXPECT_EQ(readText(out + ".lock"), kLockFileText);
            maker.reset();
            EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString()));
        }
    }
}

TEST(OutputLock, ARunInAnotherPidNamespaceLeavesALiveRunsFilesAlone)
{
    // A run in a container, or on another computer sharing the folder, cannot see this run's process;
    // only the locks this run holds tell it that the files beside the output are a live run's. The other
    // run starts at each stage of this one's and runs to its end.
    enum class Stage { Made, Locked, Writing };
    struct Case {
        const char *name;
        Stage stage;
        bool otherWrites; // else it is told that this run is writing
    };
    const Case cases[] = {
        // Not yet locked, the file may go; this run then makes another.
        {"this run's own lock file made", Stage::Made, true},
        {"this run's own lock file locked, not yet linked into place", Stage::Locked, true},
        {"this run holding the lock and writing", Stage::Writing, false},
    };
    // Calls link(2) once the other run has ended.
    class LinkingAfter : public FileSystem {
    public:
        std::function<void()> before;
        int link(const std::string &from, const std::string &to) override
        {
            if (before)
                before();
            return FileSystem::link(from, to);
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CsvFixture fixture;
        QTemporaryDir dir;
        const std::string out = dir.filePath("prices.mdb").toStdString();
        const std::string own = out + ".lock-" + std::to_string(getpid());
        std::optional<ProgramRun> other;
        std::vector<fs::path> left; // this run's files, as the other run left them
        const auto runOther = [&](Stage stage) {
            if (stage != c.stage || other)
                return;
            other = runProgram({"import", out, "--daily", fixture.path("daily")}, fixture.path("."),
                               StandardOutput::File, {"unshare", "--pid", "--fork"});
            left.assign(fs::directory_iterator(dir.path().toStdString()), {});
            std::erase(left, fs::path(out));
            std::sort(left.begin(), left.end());
        };
        OutputLock::Steps steps;
        steps.made = [&] { runOther(Stage::Made); };
        LinkingAfter fileSystem;
        fileSystem.before = [&] { runOther(Stage::Locked); };
        {
            const OutputLock lock(out, steps, &fileSystem);
            ASSERT_TRUE(lock.held()) << lock.error();
            std::string error;
            EXPECT_TRUE(writePriceFile(
                lock, oneDay(), error, [&] { runOther(Stage::Writing); }, &fileSystem))
                << error;
        }
        ASSERT_TRUE(other);
        if (c.otherWrites) {
            EXPECT_EQ(other->exitCode, 0) << other->errors;
        } else {
            EXPECT_EQ(other->exitCode, 1);
            EXPECT_NE(other->errors.find("cannot write " + out +
                                         ": another run of futures-db is writing it (it holds " + out +
                                         ".lock)"),
                      std::string::npos)
                << other->errors;
        }
        if (c.stage == Stage::Locked) {
            EXPECT_EQ(left, std::vector<fs::path>{own});
        }
        if (c.stage == Stage::Writing) {
            ASSERT_EQ(left.size(), 2u);
            EXPECT_EQ(left[0], out + ".lock");
            EXPECT_EQ(left[1].string().rfind(out + ".partial-", 0), 0u) << left[1];
        }
        // This run wrote last, and nothing is left beside its file.
        EXPECT_EQ(queryRows(out, "SELECT count(*) FROM DailyData"),
                  (std::vector<std::vector<std::string>>{{"1"}}));
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path().toStdString()), {}),
                  std::vector<fs::path>{out});
    }
}
