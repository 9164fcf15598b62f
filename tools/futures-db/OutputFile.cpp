#include "OutputFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvello::futuresdb {

namespace {

std::string reason(int number)
{
    return std::strerror(number);
}

// The signals that end a run which must leave nothing behind.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What a lock file of this tool holds, and nothing else.
constexpr char kLockMark[] = "futures-db lock\n";
constexpr std::size_t kLockMarkSize = sizeof kLockMark - 1;

// A file for the signal handler to remove: a fixed buffer, since a handler may not allocate, the file's
// identity, so that it goes only while the name still gives the file this run made, and a flag set only
// while the path in it is whole and the file is this run's to remove.
struct SignalPath {
    char path[4096];
    dev_t device = 0;
    ino_t inode = 0;
    std::atomic<bool> armed{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flag");

SignalPath g_partial;
SignalPath g_lock;

// Whether path still names the file of that identity (by lstat, which a signal handler may call).
bool namesFile(const char *path, dev_t device, ino_t inode)
{
    struct stat named {};
    return lstat(path, &named) == 0 && named.st_dev == device && named.st_ino == inode;
}

void removeIfArmed(const SignalPath &mark)
{
    if (mark.armed.load() && namesFile(mark.path, mark.device, mark.inode))
        unlink(mark.path);
}

extern "C" void removeFilesAndEnd(int number)
{
    removeIfArmed(g_partial);
    removeIfArmed(g_lock);
    // The handler has been reset to the default one: the signal now ends the process as it would have.
    raise(number);
}

void arm(SignalPath &mark, const std::string &path, dev_t device, ino_t inode)
{
    if (path.size() >= sizeof mark.path)
        return;
    std::memcpy(mark.path, path.c_str(), path.size() + 1);
    mark.device = device;
    mark.inode = inode;
    mark.armed.store(true);
}

// Holds back the ending signals from construction to destruction, so that a file made in between gets
// its content before a signal can end the run.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int number : kEndingSignals)
            sigaddset(&held, number);
        pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld &) = delete;
    EndingSignalsHeld &operator=(const EndingSignalsHeld &) = delete;

private:
    sigset_t m_previous;
};

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISLNK(mode))
        return "a symbolic link";
    return "not a regular file";
}

// Why an output at path cannot be replaced, or an empty text. The new file is renamed over the output,
// which would put a regular file in place of a FIFO, a device or a socket; none there (or a link that
// leads nowhere, which the rename replaces) is fine.
std::string outputRefusal(const std::string &path)
{
    struct stat target {};
    if (stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode))
        return {};
    struct stat entry {};
    const bool link = lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
    return "cannot write " + path + ": it is " + (link ? "a link to " : "") + kindOf(target.st_mode) +
           ", not a regular file, and is left as it is; name a price file to make or to replace";
}

std::string folderOf(const std::string &path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Why no output can be made at path for want of its folder, or an empty text. Said of the folder, since
// the first file the run makes there, its lock file, would fail with a bare "No such file or directory".
std::string folderRefusal(const std::string &path)
{
    const std::string folder = folderOf(path);
    struct stat entry {};
    if (stat(folder.c_str(), &entry) == 0) {
        return S_ISDIR(entry.st_mode) ? std::string()
                                      : "cannot write " + path + ": " + folder +
                                            " is not a folder; name a file in a folder that exists";
    }
    const int missing = errno;
    if (missing == ENOTDIR) {
        // Something other than a folder stands where the path needs one: that is what is in the way, not
        // the folder it keeps from being made.
        for (std::filesystem::path above = folder; above.has_parent_path() && above != above.parent_path();) {
            above = above.parent_path();
            if (stat(above.c_str(), &entry) == 0 && !S_ISDIR(entry.st_mode))
                return "cannot write " + path + ": " + above.string() +
                       " is not a folder; name a file in a folder that exists";
        }
    }
    if (missing != ENOENT && missing != ENOTDIR)
        return {};
    return "cannot write " + path + ": the folder " + folder +
           " does not exist; make it, or name a file in a folder that exists";
}

// The names of the files a run makes beside an output, each followed by the run's process id (and -N
// for a second and later one): its temporary file, and its new lock file until that is linked into place.
std::string partialPrefix(const std::string &path)
{
    return path + ".partial-";
}

std::string newLockPrefix(const std::string &path)
{
    return path + ".lock-";
}

// Makes a new file at path, failing when anything stands there: open for reading and writing, and
// readable and writable by everyone the umask leaves it to, as any program's new file is. A folder whose
// setgid bit is set asks that its group share what is made in it (a new file takes the folder's group):
// there the group may read and write it whatever the umask, so that another member's run can take over
// the lock file that a run stopped outright left. -1 with errno when it was not made.
int makeFile(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    constexpr mode_t shared = S_IRGRP | S_IWGRP;
    struct stat folder {};
    struct stat file {};
    if (fd >= 0 && stat(folderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID) != 0 &&
        fstat(fd, &file) == 0 && (file.st_mode & shared) != shared)
        fchmod(fd, (file.st_mode & 07777) | shared);
    return fd;
}

// Makes a new empty file of this run's own, the first free one of prefix PID, prefix PID-1, ...: its
// descriptor and path. -1 when none was made, with why in error (empty when every name was taken).
int makeRunFile(const std::string &prefix, std::string &path, std::string &error)
{
    const std::string base = prefix + std::to_string(getpid());
    for (int n = 0; n < 100; ++n) {
        path = n == 0 ? base : base + "-" + std::to_string(n);
        const int fd = makeFile(path);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = "cannot create " + path + ": " + reason(errno);
            return -1;
        }
    }
    return -1;
}

// Digits with no leading zero, as std::to_string writes a positive number, read from text at position;
// 0 when there are none.
long long countAt(const std::string &text, std::size_t &position)
{
    const std::size_t first = position;
    long long value = 0;
    while (position < text.size() && position - first < 10 && text[position] >= '0' && text[position] <= '9')
        value = value * 10 + (text[position++] - '0');
    return position == first || text[first] == '0' ? 0 : value;
}

// The process a file of a run is named after (prefix PID or prefix PID-N, as makeRunFile names them),
// or 0 when name is not of that naming.
pid_t runFileOwner(const std::string &name, const std::string &prefix)
{
    if (name.rfind(prefix, 0) != 0)
        return 0;
    std::size_t position = prefix.size();
    const long long pid = countAt(name, position);
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return 0;
    if (position < name.size()) {
        if (name[position] != '-')
            return 0;
        ++position;
        if (countAt(name, position) == 0)
            return 0;
    }
    return position == name.size() ? static_cast<pid_t>(pid) : 0;
}

// Whether path still names the file open at fd.
bool stillNamed(int fd, const std::string &path)
{
    struct stat file {};
    return fstat(fd, &file) == 0 && namesFile(path.c_str(), file.st_dev, file.st_ino);
}

// Removes the regular file at path unless a run holds its lock. A run locks each file it makes beside an
// output (its own lock file, its temporary file) as soon as it has made it and holds that lock for as
// long as it lives, so a file no one holds is one that a run which is gone left. The process id in its
// name cannot tell: a run in another PID namespace (a container) or on another computer sharing the
// folder has one that this process cannot see, or one that a process of its own happens to have.
void removeIfNotHeld(const std::string &path)
{
    // Opened for writing, as an exclusive flock needs on NFS; read-only where the file is not ours to
    // write, which a local file system's lock allows.
    int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Removed while locked here, and only while the name still gives the file locked: a run that made it
    // and has not yet locked it finds it gone once it has the lock, and makes another.
    struct stat file {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
        namesFile(path.c_str(), file.st_dev, file.st_ino))
        unlink(path.c_str());
    close(fd);
}

// Removes the files beside path that runs which are gone left (a run killed outright leaves its
// temporary file, or a new lock file not yet linked into place): only while the lock is held, when no
// other run is writing beside path.
void removeLeftRunFiles(const std::string &path)
{
    namespace fs = std::filesystem;
    const std::string prefixes[] = {fs::path(partialPrefix(path)).filename().string(),
                                    fs::path(newLockPrefix(path)).filename().string()};
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        for (const std::string &prefix : prefixes) {
            std::error_code statusError;
            if (runFileOwner(it->path().filename().string(), prefix) != 0 &&
                it->symlink_status(statusError).type() == fs::file_type::regular)
                removeIfNotHeld(it->path().string());
        }
    }
}

// What linkWhereFree answers when the file system can give a file no second name, so that a lock file
// can only be made where it stands.
constexpr int kNoSecondName = -1;

// Gives the file at from the name to as well, failing with EEXIST when to names anything (even a
// dangling link). A file system without hard links (FAT, exFAT) moves it there instead, which fails
// the same way. Returns 0, the errno of the failure, or kNoSecondName when neither call is there.
int linkWhereFree(FileSystem &fileSystem, const std::string &from, const std::string &to)
{
    // EPERM is FAT's and exFAT's answer; ENOSYS, EOPNOTSUPP and EXDEV (from and to being in one folder)
    // are those of FUSE file systems and shared folders of virtual machines that have no hard links.
    const int number = fileSystem.link(from, to);
    if (number != EPERM && number != EOPNOTSUPP && number != ENOSYS && number != EXDEV)
        return number;
    // EINVAL: a file system that knows none of renameat2's flags; ENOSYS: a kernel without renameat2.
    const int moved = fileSystem.renameNoReplace(from, to);
    return moved == EINVAL || moved == ENOSYS || moved == EOPNOTSUPP ? kNoSecondName : moved;
}

bool holdsLockMark(int fd)
{
    char text[kLockMarkSize + 1];
    return pread(fd, text, sizeof text, 0) == static_cast<ssize_t>(kLockMarkSize) &&
           std::memcmp(text, kLockMark, kLockMarkSize) == 0;
}

// Whether a run is taking the lock of path where the lock file is made in place: a run's own lock file
// beside it (exactly its naming, a regular file) that is locked. Its maker keeps it so from before it
// makes OUT.lock until that holds its mark. A lock file a run that is gone left is not locked; one a run
// has just made and not yet locked belongs to a run that has not yet made OUT.lock.
bool runIsTakingLock(const std::string &path)
{
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(newLockPrefix(path)).filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        if (runFileOwner(it->path().filename().string(), prefix) == 0 ||
            it->symlink_status(statusError).type() != fs::file_type::regular)
            continue;
        const int fd = open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A shared lock, let go at once: a run that has marked its file but not yet locked it waits for
        // it to end.
        const bool locked = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        close(fd);
        if (locked)
            return true;
    }
    return false;
}

// A user by name, or by number where the system knows none.
std::string userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry{}, *found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return "uid " + std::to_string(uid);
}

// The permissions of a file's mode as ls writes them (rw-r--r--).
std::string permissionsOf(mode_t mode)
{
    std::string text = "rwxrwxrwx";
    for (std::size_t bit = 0; bit < text.size(); ++bit)
        if ((mode & (0400 >> bit)) == 0)
            text[bit] = '-';
    return text;
}

// How the user can have the file of that owner at path removed: "remove it (rm PATH)", or why it must
// be asked of another where this process may not remove it (a sticky folder lets only the file's owner,
// the folder's owner and root do that).
std::string removal(const std::string &path, uid_t owner)
{
    const std::string folder = folderOf(path);
    struct stat entry {};
    const uid_t self = geteuid();
    const bool writable = faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    const bool sticky = stat(folder.c_str(), &entry) == 0 && (entry.st_mode & S_ISVTX) != 0;
    if (writable && (!sticky || self == 0 || self == owner || self == entry.st_uid))
        return "remove it (rm " + path + ") and run again";
    return "ask " + userName(owner) + " to remove it (rm " + path + "), since " +
           (writable ? "the folder's sticky bit keeps you from it" : "you may not change the folder") +
           ", and run again";
}

// Why a run stops at a lock file of futures-db that no run holds and that it may only read, which a run
// of another user's left when it was stopped outright (SIGKILL, a power loss): it is not this run's to
// take over or remove.
std::string leftLock(const std::string &lockPath, const struct stat &file)
{
    return lockPath +
           " is a lock file of futures-db that no run holds, left by a run stopped outright; it is " +
           userName(file.st_uid) + "'s, and its mode (" + permissionsOf(file.st_mode) +
           ") lets you only read it; " + removal(lockPath, file.st_uid);
}

// Why a run stops at a lock file it may neither read nor write: nothing tells whether a run holds it.
std::string unreadableLock(const std::string &lockPath, const struct stat &file)
{
    const std::string owner = userName(file.st_uid);
    const std::string cannotTell = ") lets you neither read nor write it, so whether a run of futures-db "
                                   "holds it cannot be told; run again once ";
    return lockPath + " is " + owner + "'s, and its mode (" + permissionsOf(file.st_mode) + cannotTell +
           owner + "'s run has ended, or, if none is running, " + removal(lockPath, file.st_uid);
}

} // namespace

std::string FileSystem::syncFile(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return reason(errno);
    const int rc = fsync(fd);
    const int number = errno;
    close(fd);
    return rc == 0 ? std::string() : reason(number);
}

std::string FileSystem::rename(const std::string &from, const std::string &to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : reason(errno);
}

int FileSystem::link(const std::string &from, const std::string &to)
{
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSystem::renameNoReplace(const std::string &from, const std::string &to)
{
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

std::string FileSystem::syncFolder(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return reason(errno);
    const int rc = fsync(fd);
    const int number = errno;
    close(fd);
    // EINVAL: a file system that cannot flush a folder, whose renames need no flush of their own.
    return rc == 0 || number == EINVAL ? std::string() : reason(number);
}

OutputLock::OutputLock(std::string path, const Steps &steps, FileSystem *fileSystem)
    : m_path(std::move(path)), m_lockPath(m_path + ".lock")
{
    FileSystem real;
    m_error = outputRefusal(m_path);
    if (m_error.empty())
        m_error = folderRefusal(m_path);
    if (!m_error.empty())
        return;
    // A run that ends removes the lock file while it still holds it, so a file opened just before that
    // can be locked once it has no name: the lock counts only on the file the name still gives.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A lock file is made, put in place and armed for the signal handler before a signal can end
        // the run, so that no stop leaves one behind.
        const EndingSignalsHeld held;
        if (tryLock(steps, fileSystem ? *fileSystem : real) != Attempt::Again)
            return;
    }
    m_error = "cannot lock " + m_path + ": " + m_lockPath + " keeps being replaced";
}

OutputLock::Attempt OutputLock::tryLock(const Steps &steps, FileSystem &fileSystem)
{
    int fd = -1;
    Attempt attempt = lockNewFile(steps, fileSystem, fd);
    if (attempt == Attempt::Occupied)
        attempt = lockExistingFile(steps, fd);
    if (attempt != Attempt::Held)
        return attempt;
    struct stat locked {};
    if (fstat(fd, &locked) != 0 || !namesFile(m_lockPath.c_str(), locked.st_dev, locked.st_ino)) {
        close(fd);
        return Attempt::Again;
    }
    m_fd = fd;
    m_device = locked.st_dev;
    m_inode = locked.st_ino;
    arm(g_lock, m_lockPath, m_device, m_inode);
    removeLeftRunFiles(m_path);
    return Attempt::Held;
}

OutputLock::Attempt OutputLock::lockNewFile(const Steps &steps, FileSystem &fileSystem, int &fd)
{
    // Made whole under a name of this run's own, marked and locked, and only then linked to the lock's
    // name: a run that finds a file there never sees one of a live run unmarked or unlocked, which it
    // would take for a file in the way. Where the file system gives no second name, the lock file is
    // made in place, and this one, marked and locked, stands beside it until it holds its mark.
    std::string path, failure;
    const int own = makeRunFile(newLockPrefix(m_path), path, failure);
    fd = -1;
    if (own < 0) {
        m_error = "cannot lock " + m_path + ": " +
                  (failure.empty() ? "cannot create a lock file beside it" : failure);
        return Attempt::Refused;
    }
    if (steps.made)
        steps.made();
    int number = 0;
    if (write(own, kLockMark, kLockMarkSize) != static_cast<ssize_t>(kLockMarkSize))
        failure = "cannot write " + path + ": " + reason(errno);
    // Waits rather than fails: a run that finds a lock file in place still empty holds a shared lock on
    // this one for a moment, to see whether a run is taking the lock.
    else if (flock(own, LOCK_EX) != 0)
        failure = "cannot lock " + path + ": " + reason(errno);
    // Not yet locked, it looked to a run clearing the files of runs that are gone like one of theirs,
    // and went: this run makes another.
    else if (!stillNamed(own, path)) {
        close(own);
        return Attempt::Again;
    } else if ((number = linkWhereFree(fileSystem, path, m_lockPath)) == 0)
        fd = own;
    else if (number == kNoSecondName)
        number = lockInPlace(steps, fd, failure);
    else if (number != EEXIST)
        failure = "cannot link " + path + " to " + m_lockPath + ": " + reason(number);
    unlink(path.c_str());
    if (fd != own)
        close(own);
    if (fd >= 0)
        return Attempt::Held;
    if (!failure.empty()) {
        m_error = "cannot lock " + m_path + ": " + failure;
        return Attempt::Refused;
    }
    return Attempt::Occupied;
}

// Makes the lock file in place (open with O_EXCL, which fails when a file stands there), then locks and
// marks it: the way of a file system that gives a file no second name. Between the making and the lock,
// a run that finds it sees an empty file that is not locked, and the run's own lock file, marked and
// locked beside it, tells that run that a run is taking the lock. Returns 0 with fd the lock file
// locked, EEXIST when a file stands there, or an errno with why in failure.
int OutputLock::lockInPlace(const Steps &steps, int &fd, std::string &failure)
{
    const int made = makeFile(m_lockPath);
    if (made < 0) {
        const int number = errno;
        if (number != EEXIST)
            failure = "cannot create " + m_lockPath + ": " + reason(number);
        return number;
    }
    if (steps.made)
        steps.made();
    // Waits rather than fails: a run that finds it still empty holds its lock for the moment it takes to
    // see that this run is taking the lock.
    int number = 0;
    if (flock(made, LOCK_EX) != 0) {
        failure = "cannot lock " + m_lockPath + ": " + reason(number = errno);
    } else if (const ssize_t n = write(made, kLockMark, kLockMarkSize);
               n != static_cast<ssize_t>(kLockMarkSize)) {
        // A short write sets no errno: the disk is full.
        failure = "cannot write " + m_lockPath + ": " + reason(number = n < 0 ? errno : ENOSPC);
    }
    if (number == 0) {
        fd = made;
        return 0;
    }
    struct stat file {};
    if (fstat(made, &file) == 0 && namesFile(m_lockPath.c_str(), file.st_dev, file.st_ino))
        unlink(m_lockPath.c_str());
    close(made);
    return number;
}

OutputLock::Attempt OutputLock::lockExistingFile(const Steps &steps, int &fd)
{
    const std::string inTheWay = "cannot write " + m_path + ": " + m_lockPath + " is in the way: it is ";
    const std::string moveAway = "; move it away and run again";
    // Another run's lock file, one a stopped run left, or something else of that name. Not opened unless
    // it is a regular file: opening a device can act on it.
    struct stat entry {};
    if (lstat(m_lockPath.c_str(), &entry) != 0)
        return Attempt::Again;
    if (!S_ISREG(entry.st_mode)) {
        m_error = inTheWay + kindOf(entry.st_mode) + ", not a lock file of futures-db" + moveAway;
        return Attempt::Refused;
    }
    // Another user's lock file may be one this run can only read: a shared lock on it still tells whether
    // a run holds it (a run holds its lock file exclusively), where an exclusive lock would need it open
    // for writing (on NFS). Such a file is never taken over; its owner is named, and what to do.
    bool writable = true;
    fd = open(m_lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        writable = false;
        fd = open(m_lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        const int number = errno;
        if (number == ENOENT || number == ELOOP)
            return Attempt::Again;
        m_error = number == EACCES
                      ? "cannot write " + m_path + ": " + unreadableLock(m_lockPath, entry)
                      : "cannot lock " + m_path + ": cannot open " + m_lockPath + ": " + reason(number);
        return Attempt::Refused;
    }
    if (steps.opened)
        steps.opened();
    std::string refusal;
    struct stat locked {};
    const bool another = fstat(fd, &locked) == 0 && locked.st_uid != geteuid();
    const std::string anotherRun =
        "cannot write " + m_path + ": another run of futures-db is writing it (it holds " + m_lockPath +
        (another ? ", which " + userName(locked.st_uid) + " owns" : "") + "); run again once it has ended";
    if (flock(fd, (writable ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int number = errno;
        refusal = number == EWOULDBLOCK ? anotherRun : "cannot lock " + m_lockPath + ": " + reason(number);
    } else if (fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode) || !holdsLockMark(fd)) {
        // Empty, it may be a lock file another run has just made in place and not yet locked: it is
        // taken for that while that run's own lock file says so, and the look ends before that run
        // goes on (it waits for this lock). Otherwise it is what a run killed in that moment leaves.
        const bool empty = locked.st_size == 0 && S_ISREG(locked.st_mode);
        if (empty && runIsTakingLock(m_path)) {
            refusal = anotherRun;
        } else if (empty) {
            refusal = inTheWay + "an empty lock file, as a run of futures-db stopped while taking its lock "
                                 "leaves; remove it when no futures-db is running";
            // Locked here while the name gives it, it keeps every other run from the lock as a held lock
            // file does: the files of runs that are gone, that run's own lock file among them, can go. Not
            // so a file locked shared, as one this run may only read is.
            if (writable && namesFile(m_lockPath.c_str(), locked.st_dev, locked.st_ino))
                removeLeftRunFiles(m_path);
        } else {
            refusal = inTheWay + "a file that is not a lock file of futures-db" + moveAway;
        }
    } else if (!writable) {
        refusal = "cannot write " + m_path + ": " + leftLock(m_lockPath, locked);
    }
    if (refusal.empty())
        return Attempt::Held;
    close(fd);
    fd = -1;
    m_error = refusal;
    return Attempt::Refused;
}

OutputLock::~OutputLock()
{
    if (m_fd < 0)
        return;
    // Disarmed first: once the name is gone another run may make a lock file of its own there.
    const EndingSignalsHeld held;
    g_lock.armed.store(false);
    if (namesFile(m_lockPath.c_str(), m_device, m_inode))
        unlink(m_lockPath.c_str());
    close(m_fd);
}

PartialFile::PartialFile(const OutputLock &lock) : m_target(lock.path())
{
    if (!lock.held()) {
        m_error = lock.error();
        return;
    }
    // Made and armed for the signal handler before a signal can end the run.
    const EndingSignalsHeld held;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        fd = makeRunFile(partialPrefix(m_target), m_path, m_error);
        if (fd < 0)
            break;
        // Locked for as long as it lives, so that no other run takes it for one a run that is gone left.
        // One that went before the lock is made again.
        if (flock(fd, LOCK_EX) != 0) {
            m_error = "cannot lock " + m_path + ": " + reason(errno);
            unlink(m_path.c_str());
            close(fd);
            return;
        }
        if (!stillNamed(fd, m_path)) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        if (m_error.empty())
            m_error = "cannot create a temporary file beside " + m_target;
        return;
    }
    struct stat made {};
    fstat(fd, &made);
    m_fd = fd;
    m_made = true;
    m_device = made.st_dev;
    m_inode = made.st_ino;
    arm(g_partial, m_path, m_device, m_inode);
}

PartialFile::~PartialFile()
{
    if (!m_made || m_placed)
        return;
    const EndingSignalsHeld held;
    g_partial.armed.store(false);
    if (namesFile(m_path.c_str(), m_device, m_inode))
        unlink(m_path.c_str());
    close(m_fd);
}

std::string PartialFile::place(FileSystem &fileSystem)
{
    if (std::string e = outputRefusal(m_target); !e.empty())
        return e;
    if (const std::string e = fileSystem.syncFile(m_path); !e.empty())
        return "cannot flush " + m_path + " to disk: " + e;
    if (const std::string e = fileSystem.rename(m_path, m_target); !e.empty())
        return "cannot rename " + m_path + " to " + m_target + ": " + e;
    m_placed = true;
    g_partial.armed.store(false);
    // Renamed, the file is the output, no run's temporary file: its lock goes.
    close(m_fd);
    m_fd = -1;
    const std::string folder = folderOf(m_target);
    if (const std::string e = fileSystem.syncFolder(folder); !e.empty())
        return "cannot flush the folder " + folder + " to disk (" + m_target +
               " is complete, but may not survive a power loss): " + e;
    return {};
}

void removePartialFileOnSignal()
{
    struct sigaction action {};
    action.sa_handler = removeFilesAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int number : kEndingSignals) {
        // A signal the run was started to ignore (nohup, a background job) stays ignored.
        struct sigaction previous {};
        if (sigaction(number, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(number, &action, nullptr);
    }
}

} // namespace tarvello::futuresdb
