#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

namespace tarvello::futuresdb {

// The calls that put a finished file in place: the new file is flushed to disk, renamed over the output
// and the folder flushed, so that a power loss leaves either the old file or the complete new one. Each
// returns an empty text, or why it failed. And the calls that give a new lock file its name, which not
// every file system has (FAT and exFAT have no hard links, and some FUSE file systems and shared folders
// of virtual machines have neither those nor renameat2's flags); each returns 0 or the errno of its
// failure. A test records them or makes one fail, as such a file system would.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::string syncFile(const std::string &path);
    virtual std::string rename(const std::string &from, const std::string &to);
    virtual std::string syncFolder(const std::string &path);
    // link(2): gives the file at from the name to as well; EEXIST when to names anything.
    virtual int link(const std::string &from, const std::string &to);
    // renameat2(2) with RENAME_NOREPLACE: moves the file at from to to; EEXIST when to names anything.
    virtual int renameNoReplace(const std::string &from, const std::string &to);
};

// An exclusive lock on the name of an output, held from construction to destruction, so that two runs
// writing one output never interleave. It is an flock on OUT.lock beside the output: a file of its own,
// since the output itself is replaced by a rename while the lock is held. A run that finds the lock held
// is refused at once rather than waiting, and touches nothing.
//
// An existing output that is not a regular file (a FIFO, a device, a folder, a socket, or a link to one)
// is refused before anything is made: the rename would put a file in its place. So is an output in a
// folder that does not exist, by the folder's name.
//
// The lock file holds a mark of its own, so that the tool tells its lock files from anything else of
// that name: it locks and removes only a regular file with that mark, one it made or one a stopped run
// left; anything else there (a file of the user's, a folder, a link, even a dangling one) is refused
// and left as it is. A new lock file gets the name only once marked and locked (it is made under a name
// of the run's own, OUT.lock-PID), so that a run starting at the same moment finds it held. On a file
// system that can give a file no second name (neither hard links nor renameat2's RENAME_NOREPLACE), the
// lock file is made in place, then locked and marked; until it holds its mark, the run's own lock file
// beside it stays marked and locked, and a run that finds the new lock file empty and not locked takes
// that for a run taking the lock, never for a file in the way. Without such a file beside it, an empty
// OUT.lock is what a run killed between making it and marking it left: it is named so and left as it
// is, since nothing in it tells it from an empty file of the user's. Once the lock is held, or such an
// empty file is locked by this run, no other run is writing beside the output, so the files of runs
// that are gone (exactly their naming, regular files that no run holds locked) are removed. A run holds
// each file of its own locked for as long as it lives, and that lock, not its process id, tells that it
// is gone: a run in another PID namespace or on another computer sharing the folder has a process id
// this one cannot see. One whose own lock file went in the moment before it locked it makes another.
// The lock file is removed when the lock ends, and by the handler of removePartialFileOnSignal.
//
// In a folder that several users write into, a lock file of another user's that this run may not write
// is opened to read, and a shared lock on it tells whether a run holds it: the refusal says that a run is
// writing, naming the file's owner, or that a run stopped outright left it, which this run neither takes
// over nor removes, naming its owner and how to have it removed. One it may not even read is named so,
// since nothing then tells a live run from a stopped one. The files a run makes are readable and
// writable by all as the umask allows, and by the folder's group whatever the umask where the folder's
// setgid bit asks that its group share them, so that the runs of that group's members take over each
// other's lock files as their own.
class OutputLock {
public:
    // The steps of taking the lock at which a test acts as another run could act there: made runs after
    // each making of a new lock file, before it holds its mark; opened runs after each opening of an
    // existing lock file, before it is locked.
    struct Steps {
        std::function<void()> made;
        std::function<void()> opened;
    };

    // The lock file gets its name through fileSystem (the real one when null).
    explicit OutputLock(std::string path, const Steps &steps = {}, FileSystem *fileSystem = nullptr);
    ~OutputLock();
    OutputLock(const OutputLock &) = delete;
    OutputLock &operator=(const OutputLock &) = delete;

    bool held() const { return m_fd >= 0; }
    const std::string &path() const { return m_path; }
    const std::string &error() const { return m_error; } // why the lock is not held

private:
    // Held: fd is a lock file locked (and, from tryLock, the one the name gives); Again: the name gave
    // another file meanwhile; Occupied: a file stands at the name; Refused: m_error says why.
    enum class Attempt { Held, Again, Occupied, Refused };
    Attempt tryLock(const Steps &steps, FileSystem &fileSystem);
    Attempt lockNewFile(const Steps &steps, FileSystem &fileSystem, int &fd);
    int lockInPlace(const Steps &steps, int &fd, std::string &failure);
    Attempt lockExistingFile(const Steps &steps, int &fd);

    std::string m_path;
    std::string m_lockPath;
    std::string m_error;
    int m_fd = -1;
    dev_t m_device = 0; // the lock file's identity, removed only while its name still gives it
    ino_t m_inode = 0;
};

// The temporary file of one run beside its output (OUT.partial-PID), made empty and of this run alone,
// and locked (flock) until it is put in place or removed, so that other runs know it is in use. While it
// lives, the handler of removePartialFileOnSignal removes it; its end removes it unless it was put in
// place.
class PartialFile {
public:
    explicit PartialFile(const OutputLock &lock);
    ~PartialFile();
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    bool made() const { return m_made; }
    const std::string &path() const { return m_path; }
    const std::string &error() const { return m_error; } // why it was not made

    // Flushes the file, renames it over the output and flushes the folder. Returns why it failed, or an
    // empty text. An output that is no longer a regular file by then is refused, as the lock refuses it.
    std::string place(FileSystem &fileSystem);

private:
    std::string m_target;
    std::string m_path;
    std::string m_error;
    bool m_made = false;
    bool m_placed = false;
    int m_fd = -1; // holds the lock
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// Makes SIGINT, SIGTERM, SIGHUP (a terminal closed) and SIGQUIT remove the temporary file of a write in
// progress and the lock file of an output before the process ends as the signal would, so that an
// interrupted run leaves nothing behind. A signal the process ignores (as under nohup) stays ignored. A
// program calls it once.
void removePartialFileOnSignal();

} // namespace tarvello::futuresdb
