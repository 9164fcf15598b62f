/*
 * Fills a FileIdentity with a single stat of the path, which follows a link. An empty path or a
 * failed stat gives the default identity, whose size of -1 makes known() false.
 */
#include "platform/db/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace tarvello::db {

FileIdentity fileIdentity(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    FileIdentity identity;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size = static_cast<int64_t>(info.st_size);
    // The nanoseconds are kept so that two writes within the same second still give different
    // identities.
    identity.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    identity.changedSeconds = static_cast<int64_t>(info.st_ctim.tv_sec);
    identity.changedNanoseconds = static_cast<int64_t>(info.st_ctim.tv_nsec);
    return identity;
}

} // namespace tarvello::db
