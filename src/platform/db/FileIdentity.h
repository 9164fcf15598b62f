#pragma once

#include <QString>

#include <cstdint>

namespace tarvello::db {

// What tells one file at a path from another put in its place: the device and inode that hold it (a
// file renamed over it), its size and the time it was last written, to the nanosecond (a file copied
// over it). Read with one stat, so a reader can tell cheaply whether what it read is still there.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool known() const { return size >= 0; }
    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file `path` names (a link followed); unknown when there is none.
FileIdentity fileIdentity(const QString &path);

} // namespace tarvello::db
