// A price folder that several users write into: the lock file of another user's run, live or left by a
// run stopped outright, and the files a run makes, as the umask and the folder's setgid bit ask.

#include "ProgramRun.h"

#include <QTemporaryDir>

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace futuresdbtest;

namespace fs = std::filesystem;

namespace {

struct User {
    uid_t uid;
    gid_t gid;
};

User nobody()
{
    const passwd *entry = getpwnam("nobody");
    return entry ? User{entry->pw_uid, entry->pw_gid} : User{65534, 65534};
}

// Two users with a group of their own each, and a group they are both members of: numbers no account has,
// as setpriv takes them.
constexpr gid_t kSharedGroup = 64100;
constexpr User kFirst{64101, 64101};
constexpr User kSecond{64102, 64102};

// Runs a command as user (a member of the shared group too, when asked) under setpriv.
std::vector<std::string> as(const User &user, bool inSharedGroup = false)
{
    return {"setpriv", "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
            inSharedGroup ? "--groups=" + std::to_string(kSharedGroup) : "--clear-groups"};
}

// A command (found on the PATH) run to its end: its exit code, or -1.
int runCommand(const std::vector<std::string> &args)
{
    std::vector<std::string> all = args;
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The umask of the runs started while it lives.
class UmaskSet {
public:
    explicit UmaskSet(mode_t mask) : m_previous(umask(mask)) {}
    ~UmaskSet() { umask(m_previous); }
    UmaskSet(const UmaskSet &) = delete;
    UmaskSet &operator=(const UmaskSet &) = delete;

private:
    mode_t m_previous;
};

// A price folder of the mode and group given, which every user can reach, and a folder of the test's
// own beside it for what the runs print.
class PriceFolder {
public:
    PriceFolder(mode_t mode, gid_t group)
    {
        chmod(m_dir.path().toLocal8Bit().constData(), 0755);
        fs::create_directory(path());
        EXPECT_EQ(chown(path().c_str(), geteuid(), group), 0) << path();
        EXPECT_EQ(chmod(path().c_str(), mode), 0) << path();
    }
    std::string path() const { return m_dir.filePath("prices").toStdString(); }
    std::string out() const { return path() + "/futures.mdb"; }
    std::string lock() const { return out() + ".lock"; }
    std::string own() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

// A run of the sample into out (as a user, when launcher names one), held still once it writes: it holds
// the lock and its temporary file is made.
pid_t heldRun(const PriceFolder &folder, const std::vector<std::string> &launcher = {})
{
    const pid_t pid = startProgram({"sample", folder.out()}, folder.own() + "/held.txt", {}, -1, launcher);
    int status = 0;
    if (pid <= 0 || !waitUntilWriting(pid, folder.out()) || kill(pid, SIGSTOP) != 0 ||
        waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) {
        ADD_FAILURE() << "the run to hold did not start writing";
        return -1;
    }
    return pid;
}

// Ends a held run outright, as SIGKILL or a power loss does: it leaves its lock file and temporary file.
void killOutright(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Lets a held run go on to its end: its exit code.
int letGo(pid_t pid)
{
    int status = 0;
    if (kill(pid, SIGCONT) != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

mode_t modeOf(const std::string &path)
{
    struct stat file {};
    stat(path.c_str(), &file);
    return file.st_mode & 07777;
}

std::string octal(mode_t mode)
{
    char text[16];
    std::snprintf(text, sizeof text, "0%o", static_cast<unsigned>(mode));
    return text;
}

} // namespace

TEST(FuturesDbSharedFolder, AnotherUsersLockIsToldLiveOrLeftAndWhatToDo)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "runs futures-db as other users, which only root can";
    // Root's run into a folder root and nobody share, then nobody's run into the same file.
    struct Case {
        const char *name;
        mode_t folderMode;
        mode_t rootsUmask;
        bool live;
        const char *says;     // after "cannot write OUT: "; LOCK stands for the lock file's path
        bool nobodyRemovesIt; // nobody may remove a lock left behind, else root must
    };
    const Case cases[] = {
        {"a live run", 0777, 022, true,
         "another run of futures-db is writing it (it holds LOCK, which root owns); run again once it has "
         "ended",
         false},
        {"a run stopped outright", 0777, 022, false,
         "LOCK is a lock file of futures-db that no run holds, left by a run stopped outright; it is root's, "
         "and its mode (rw-r--r--) lets you only read it; remove it (rm LOCK) and run again",
         true},
        {"a run stopped outright, in a sticky folder", 01777, 022, false,
         "LOCK is a lock file of futures-db that no run holds, left by a run stopped outright; it is root's, "
         "and its mode (rw-r--r--) lets you only read it; ask root to remove it (rm LOCK), since the "
         "folder's sticky bit keeps you from it, and run again",
         false},
        {"a live run, its lock not to be read", 0777, 077, true,
         "LOCK is root's, and its mode (rw-------) lets you neither read nor write it, so whether a run of "
         "futures-db holds it cannot be told; run again once root's run has ended, or, if none is running, "
         "remove it (rm LOCK) and run again",
         true},
        {"a run stopped outright, its lock not to be read", 0777, 077, false,
         "LOCK is root's, and its mode (rw-------) lets you neither read nor write it, so whether a run of "
         "futures-db holds it cannot be told; run again once root's run has ended, or, if none is running, "
         "remove it (rm LOCK) and run again",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PriceFolder folder(c.folderMode, 0);
        pid_t held = -1;
        {
            const UmaskSet mask(c.rootsUmask);
            held = heldRun(folder);
        }
        ASSERT_GT(held, 0);
        if (!c.live)
            killOutright(held);
        std::string says = c.says;
        for (std::size_t at; (at = says.find("LOCK")) != std::string::npos;)
            says.replace(at, 4, folder.lock());
        const auto runAsNobody = [&] {
            return runProgram({"sample", folder.out()}, folder.own(), StandardOutput::File, as(nobody()));
        };
        const ProgramRun run = runAsNobody();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, "futures-db: cannot write " + folder.out() + ": " + says + "\n");
        EXPECT_EQ(readText(folder.lock()), "futures-db lock\n");
        EXPECT_FALSE(fs::exists(folder.out()));
        if (c.live) {
            EXPECT_EQ(letGo(held), 0);
            EXPECT_FALSE(fs::exists(folder.lock()));
            continue;
        }
        // What the message says to do lets nobody's next run write.
        std::vector<std::string> remove = c.nobodyRemovesIt ? as(nobody()) : std::vector<std::string>{};
        remove.insert(remove.end(), {"rm", folder.lock()});
        EXPECT_EQ(runCommand(remove), 0);
        const ProgramRun again = runAsNobody();
        EXPECT_EQ(again.exitCode, 0) << again.errors;
        EXPECT_FALSE(fs::exists(folder.lock()));
    }
}

TEST(FuturesDbSharedFolder, TwoUsersOfTheGroupOfASetgidFolderWriteInTurnAlsoAfterARunStoppedOutright)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "runs futures-db as other users, which only root can";
    // A folder its group shares (setgid, group-writable) and two members of that group, whose own groups
    // differ: each can write the price file after the other, also when the other's run was killed and
    // left its lock file and temporary file, whatever the umask leaves the group.
    for (const mode_t mask : {022, 002}) {
        SCOPED_TRACE("umask " + octal(mask));
        const UmaskSet set(mask);
        const PriceFolder folder(02775, kSharedGroup);
        const auto write = [&](const User &user) {
            return runProgram({"sample", folder.out()}, folder.own(), StandardOutput::File, as(user, true));
        };
        for (const User &user : {kFirst, kSecond, kFirst}) {
            const ProgramRun run = write(user);
            EXPECT_EQ(run.exitCode, 0) << user.uid << ": " << run.errors;
        }
        for (const auto &[stopped, next] : {std::pair{kFirst, kSecond}, std::pair{kSecond, kFirst}}) {
            const pid_t held = heldRun(folder, as(stopped, true));
            ASSERT_GT(held, 0);
            killOutright(held);
            const ProgramRun run = write(next);
            EXPECT_EQ(run.exitCode, 0) << next.uid << " after " << stopped.uid << ": " << run.errors;
            EXPECT_FALSE(fs::exists(folder.lock()));
            EXPECT_TRUE(partialFiles(folder.out()).empty());
        }
        struct stat written {};
        ASSERT_EQ(stat(folder.out().c_str(), &written), 0);
        EXPECT_EQ(written.st_gid, kSharedGroup);
        EXPECT_EQ(written.st_mode & 0060, 0060u);
    }
}

TEST(FuturesDbSharedFolder, ARunsFilesAreMadeAsTheUmaskSaysAndForTheGroupOfASetgidFolder)
{
    // The lock file, the temporary file and the price file it becomes.
    struct Case {
        mode_t folderMode;
        mode_t mask;
        mode_t files;
    };
    const Case cases[] = {
        {0755, 022, 0644},
        {0775, 002, 0664},
        {0700, 077, 0600},
        // The folder asks that its group share what is made in it: the group may read and write.
        {02775, 022, 0664},
        {02775, 002, 0664},
        {02770, 077, 0660},
        {02775, 026, 0660},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("folder " + octal(c.folderMode) + ", umask " + octal(c.mask));
        const PriceFolder folder(c.folderMode, getegid());
        pid_t held = -1;
        {
            const UmaskSet set(c.mask);
            held = heldRun(folder);
        }
        ASSERT_GT(held, 0);
        const std::vector<std::string> partial = partialFiles(folder.out());
        const mode_t lock = modeOf(folder.lock()), temporary = partial.size() == 1 ? modeOf(partial[0]) : 0;
        EXPECT_EQ(letGo(held), 0);
        EXPECT_EQ(partial.size(), 1u);
        EXPECT_EQ(octal(lock), octal(c.files));
        EXPECT_EQ(octal(temporary), octal(c.files));
        EXPECT_EQ(octal(modeOf(folder.out())), octal(c.files));
    }
}
