#pragma once

#include <QString>

#include <cstdint>

namespace tarvello::db {

// What tells one file at a path from another put in its place: the device and inode that hold it (a
// file renamed over it), its size, the time it was last written and the time its inode last changed, to
// the nanosecond. A copy can keep the size and set the written time back (`cp -p`, `rsync -t`, an
// archive unpacked over it); the system sets the change time whenever the file is written or its times
// are set, and no program can set it back. Read with one stat, so a reader can tell cheaply whether what
// it read is still there.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;

    bool known() const { return size >= 0; }
    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file `path` names (a link followed); unknown when there is none.
FileIdentity fileIdentity(const QString &path);

} // namespace tarvello::db
