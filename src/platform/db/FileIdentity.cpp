#include "platform/db/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace tarvello::db {

FileIdentity fileIdentity(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
            static_cast<int64_t>(info.st_size), static_cast<int64_t>(info.st_mtim.tv_sec),
            static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace tarvello::db
