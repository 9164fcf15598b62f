/*
 * Tells a sample price file from any other by reading its DatabaseInfo Origin value read-only;
 * holdsNothingToKeep also counts empty regular files.
 */
#include "Sample.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <sys/stat.h>

namespace tarvello::futuresdb {

bool isSampleFile(const std::string &path)
{
    // Opening a FIFO would wait for a writer.
    struct stat target {};
    // stat follows symbolic links, so a link to a regular file is judged by its target.
    if (stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
        return false;
    // immutable: SQLite takes no lock and makes no journal or shared-memory file beside it.
    const QByteArray uri = db::immutableFileUri(QString::fromStdString(path));
    sqlite3 *db = nullptr;
    bool sample = false;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Value FROM DatabaseInfo WHERE Name = ?", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, kOriginInfoName, -1, SQLITE_STATIC);
            // A missing Origin row, a missing table or a file that is not a database all leave
            // sample false.
            if (sqlite3_step(query) == SQLITE_ROW) {
                const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(query, 0));
                sample = value && std::string(value) == kSampleOrigin;
            }
        }
        sqlite3_finalize(query);
    }
    // Runs even when the open failed, since sqlite3_open_v2 can return a handle that still has to
    // be closed.
    sqlite3_close(db);
    return sample;
}

bool holdsNothingToKeep(const std::string &path)
{
    struct stat target {};
    if (stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
        return false;
    // A file of 0 bytes is judged by its size and never opened.
    return target.st_size == 0 || isSampleFile(path);
}

} // namespace tarvello::futuresdb
