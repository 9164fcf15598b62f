/*
 * Writes a price file through SQLite into a PartialFile. The constructor opens the temporary file,
 * turns journaling off, begins one transaction, creates the schema, then for each of the four
 * keyed tables creates a temporary line table and prepares three statements, and finally writes
 * the DatabaseInfo rows. Each add turns its row into a tuple of column values (valuesOf) and a
 * table index (tableOf), binds them in order to that table's insert and, on a constraint failure,
 * looks up the earlier row's source line when lines are kept. Any failure sets m_error, after
 * which every later write does nothing. finish commits, closes the connection and has the
 * PartialFile put the file in place.
 */
#include "PriceFile.h"

#include "data/PriceSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace tarvello::futuresdb {

namespace {
struct StmtFinalizer {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

void bind(sqlite3_stmt *s, int i, int v)
{
    sqlite3_bind_int(s, i, v);
}
void bind(sqlite3_stmt *s, int i, double v)
{
    sqlite3_bind_double(s, i, v);
}
void bind(sqlite3_stmt *s, int i, const std::string &v)
{
    // SQLITE_STATIC means SQLite does not copy the text, so the string must stay alive and
    // unchanged until every step made with this binding is done; the row strings and the
    // DatabaseInfo values bound here outlive their step.
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}
void bind(sqlite3_stmt *s, int i, const char *v)
{
    // Length -1 makes SQLite read up to the terminating NUL.
    sqlite3_bind_text(s, i, v, -1, SQLITE_STATIC);
}

// The key columns come first in each insert: bound alone, they find or record a row's line.
template <typename... Values> void bindKey(sqlite3_stmt *s, int keyColumns, const Values &...values)
{
    // The comma fold runs left to right, so the first keyColumns values go to parameters 1 to
    // keyColumns and the rest are skipped; for a release row the date, time and title are bound to
    // 1–3 and the story is not bound.
    int column = 0;
    ((++column <= keyColumns ? bind(s, column, values) : void()), ...);
}

// The tables whose rows may repeat a key, in the order of PriceFileWriter's tables below. Beside each,
// while the file is written, a table in SQLite's own temporary file (deleted as it closes) keeps the
// source line of each key while lines are kept (PriceFileWriter::keepLines), so that a repeated key is
// named by both its lines without holding the keys in memory.
struct KeyedTable {
    // The row's insert into the game's table, with the key columns as its first parameters.
    const char *insert;
    const char *lineTable;  // the temporary table: the key columns, then Line
    const char *insertLine; // the key's values, then its line; a line kept already stays
    const char *selectLine; // the line of a key
    // How many leading values of a row form its key: the parameters of selectLine and the first
    // parameters of insertLine.
    int keyColumns;
};
// The order must match KeyedTableIndex, since tableOf's result indexes both this array and
// Database::keyed. Each line table's primary key is the key, so its INSERT OR IGNORE keeps the
// first line recorded for a key.
const KeyedTable kKeyedTables[] = {
    {"INSERT INTO DailyData (CommodityID, [Date], OpenInterest, DayVolume, [Open], High, Low, [Close]) "
     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
     "CREATE TEMP TABLE DailyLine (CommodityID, [Date], Line, PRIMARY KEY (CommodityID, [Date])) WITHOUT "
     "ROWID",
     "INSERT OR IGNORE INTO temp.DailyLine VALUES (?, ?, ?)",
     "SELECT Line FROM temp.DailyLine WHERE CommodityID = ? AND [Date] = ?", 2},
    {"INSERT INTO TickData (CommodityID, [DateTime], realprice) VALUES (?, ?, ?)",
     "CREATE TEMP TABLE TickLine (CommodityID, [DateTime], Line, PRIMARY KEY (CommodityID, [DateTime])) "
     "WITHOUT ROWID",
     "INSERT OR IGNORE INTO temp.TickLine VALUES (?, ?, ?)",
     "SELECT Line FROM temp.TickLine WHERE CommodityID = ? AND [DateTime] = ?", 2},
    {"INSERT INTO OverviewNews ([Date], CommodityID, News) VALUES (?, ?, ?)",
     "CREATE TEMP TABLE StoryLine ([Date], CommodityID, Line, PRIMARY KEY ([Date], CommodityID)) WITHOUT "
     "ROWID",
     "INSERT OR IGNORE INTO temp.StoryLine VALUES (?, ?, ?)",
     "SELECT Line FROM temp.StoryLine WHERE [Date] = ? AND CommodityID = ?", 2},
    {"INSERT INTO sortedticknewsreleases (NRDate, NRTime, NRTitle, NRStory) VALUES (?, ?, ?, ?)",
     "CREATE TEMP TABLE ReleaseLine (NRDate, NRTime, NRTitle, Line, PRIMARY KEY (NRDate, NRTime, NRTitle)) "
     "WITHOUT ROWID",
     "INSERT OR IGNORE INTO temp.ReleaseLine VALUES (?, ?, ?, ?)",
     "SELECT Line FROM temp.ReleaseLine WHERE NRDate = ? AND NRTime = ? AND NRTitle = ?", 3},
};
enum KeyedTableIndex { kDaily, kTick, kStory, kRelease };

// Each row's table and its values in the order of its table's insert, the key first.
int tableOf(const DailyRow &)
{
    return kDaily;
}
int tableOf(const TickRow &)
{
    return kTick;
}
int tableOf(const StoryRow &)
{
    return kStory;
}
int tableOf(const ReleaseRow &)
{
    return kRelease;
}
auto valuesOf(const DailyRow &r)
{
    // The date is converted to double so that it picks the double bind overload and is stored as a
    // real, like the tick moment.
    return std::tuple(r.commodityId, static_cast<double>(r.date), r.openInterest, r.dayVolume, r.open, r.high,
                      r.low, r.close);
}
auto valuesOf(const TickRow &r)
{
    // The minute becomes a fraction of a day: minute 540 on day d is stored as d + 0.375, and that
    // double is the key in TickLine.
    return std::tuple(r.commodityId, r.date + r.minute / 1440.0, r.realprice);
}
auto valuesOf(const StoryRow &r)
{
    // The explicit tuple type holds news by reference, so the row's own string is what
    // SQLITE_STATIC binds, and the date is converted to double.
    return std::tuple<double, int, const std::string &>(r.date, r.commodityId, r.news);
}
auto valuesOf(const ReleaseRow &r)
{
    // Seconds become a fraction of a day: second 43200 is stored as 0.5.
    return std::tuple<double, double, const std::string &, const std::string &>(r.date, r.second / 86400.0,
                                                                                r.title, r.story);
}
} // namespace

struct PriceFileWriter::Database {
    struct Keyed {
        Stmt insert, insertLine, selectLine;
        int keyColumns = 0;
    };

    // Every statement is finalized before sqlite3_close, since close returns SQLITE_BUSY and
    // leaves the connection open while any prepared statement remains.
    ~Database()
    {
        for (Keyed &k : keyed)
            k = {};
        day.reset();
        sqlite3_close(db);
    }

    bool exec(const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // On failure sqlite3_prepare_v2 leaves stmt null, so the returned Stmt is empty and callers
    // test it.
    Stmt prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        return Stmt(stmt);
    }

    // Steps and resets a statement; its result, and the engine's message when it failed.
    int step(sqlite3_stmt *s, std::string &message)
    {
        const int rc = sqlite3_step(s);
        // SQLITE_ROW counts as success for selectLine; message is set only on other codes, and
        // resetting the statement is left to the caller.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            message = sqlite3_errmsg(db);
        return rc;
    }

    sqlite3 *db = nullptr;
    Keyed keyed[4];
    Stmt day;
};

PriceFileWriter::PriceFileWriter(const OutputLock &lock, const std::string &origin)
    : m_temporary(std::make_unique<PartialFile>(lock)), m_db(std::make_unique<Database>())
{
    // When the temporary file cannot be made the connection is never opened, and ok() stays false
    // for every later call.
    if (!m_temporary->made()) {
        m_error = m_temporary->error();
        return;
    }
    const std::string &path = m_temporary->path();
    if (sqlite3_open_v2(path.c_str(), &m_db->db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 returns a null handle only when it cannot allocate one; otherwise the
        // handle carries the engine's message.
        m_error = "cannot open " + path + ": " + (m_db->db ? sqlite3_errmsg(m_db->db) : "out of memory");
        return;
    }
    // The file is flushed and renamed into place only after the commit, so a crash can leave nothing
    // half-written where the game looks: no journal and no flush of SQLite's own is needed.
    bool ready =
        m_db->exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA temp_store = FILE;") &&
        m_db->exec("BEGIN") && m_db->exec(kPriceSchemaSql);
    // A failed exec or prepare ends the loop with ready false; a failed prepare leaves a null
    // Stmt, which the check below catches.
    for (int t = 0; ready && t < 4; ++t) {
        const KeyedTable &keyedTable = kKeyedTables[t];
        Database::Keyed &k = m_db->keyed[t];
        ready = m_db->exec(keyedTable.lineTable);
        k.insert = m_db->prepare(keyedTable.insert);
        k.insertLine = m_db->prepare(keyedTable.insertLine);
        k.selectLine = m_db->prepare(keyedTable.selectLine);
        k.keyColumns = keyedTable.keyColumns;
        ready = ready && k.insert && k.insertLine && k.selectLine;
    }
    // day is prepared even after an earlier failure; the check at the end covers it.
    m_db->day = m_db->prepare("INSERT INTO TickTradeDaysResults ([Date]) VALUES (?)");
    Stmt info = m_db->prepare("INSERT INTO DatabaseInfo (Name, Value) VALUES (?, ?)");
    std::string message;
    // An empty value writes no row, so without an origin there is no Origin row; a failed step
    // stops the remaining rows.
    for (const auto &[name, value] : {std::pair<const char *, std::string>{"Password", kPricePassword},
                                      {"SchemaVersion", kSchemaVersion},
                                      {kOriginInfoName, origin}})
        if (ready && info && !value.empty()) {
            bind(info.get(), 1, name);
            bind(info.get(), 2, value);
            ready = m_db->step(info.get(), message) == SQLITE_DONE;
            // Reset so the same statement can be stepped again for the next name.
            sqlite3_reset(info.get());
        }
    if (!ready || !m_db->day || !info)
        m_error = "cannot write " + path + ": " + sqlite3_errmsg(m_db->db);
}

PriceFileWriter::~PriceFileWriter() = default;

template <typename... Values> int PriceFileWriter::insert(int table, int line, const Values &...values)
{
    if (!ok())
        return 0;
    Database::Keyed &k = m_db->keyed[table];
    std::string message;
    int index = 0;
    (bind(k.insert.get(), ++index, values), ...);
    const int rc = m_db->step(k.insert.get(), message);
    sqlite3_reset(k.insert.get());
    int earlier = 0;
    if (rc == SQLITE_DONE && line > 0 && m_keepLines) {
        keepLineOf(table, line, values...);
    } else if (rc == SQLITE_CONSTRAINT && line > 0 && !m_keepLines) {
        // While lines are not kept, a repeated key is reported without looking up the earlier
        // line.
        earlier = kLineNotKept;
    } else if (rc == SQLITE_CONSTRAINT && line > 0) {
        bindKey(k.selectLine.get(), k.keyColumns, values...);
        if (m_db->step(k.selectLine.get(), message) == SQLITE_ROW)
            earlier = sqlite3_column_int(k.selectLine.get(), 0);
        sqlite3_reset(k.selectLine.get());
    }
    if (rc != SQLITE_DONE && earlier == 0 && ok())
        m_error = "cannot write " + m_temporary->path() + ": " + message;
    return earlier;
}

template <typename... Values> void PriceFileWriter::keepLineOf(int table, int line, const Values &...values)
{
    if (!ok())
        return;
    Database::Keyed &k = m_db->keyed[table];
    std::string message;
    bindKey(k.insertLine.get(), k.keyColumns, values...);
    // The line goes in the parameter after the key columns, as the line table's last column.
    bind(k.insertLine.get(), k.keyColumns + 1, line);
    if (m_db->step(k.insertLine.get(), message) != SQLITE_DONE)
        m_error = "cannot write " + m_temporary->path() + ": " + message;
    sqlite3_reset(k.insertLine.get());
}

template <typename Row> int PriceFileWriter::insertRow(const Row &row, int line)
{
    // std::apply unpacks valuesOf's tuple into insert's parameter pack, and each element's type
    // chooses its bind overload.
    return std::apply([&](const auto &...values) { return insert(tableOf(row), line, values...); },
                      valuesOf(row));
}

int PriceFileWriter::add(const DailyRow &r, int line)
{
    const int earlier = insertRow(r, line);
    // The bool adds 0 or 1: only a row actually written is counted, never a repeated key or a
    // failure.
    m_counts.daily += earlier == 0 && ok();
    return earlier;
}

int PriceFileWriter::add(const TickRow &r, int line)
{
    const int earlier = insertRow(r, line);
    m_counts.ticks += earlier == 0 && ok();
    return earlier;
}

int PriceFileWriter::add(const StoryRow &r, int line)
{
    const int earlier = insertRow(r, line);
    m_counts.stories += earlier == 0 && ok();
    return earlier;
}

int PriceFileWriter::add(const ReleaseRow &r, int line)
{
    const int earlier = insertRow(r, line);
    m_counts.releases += earlier == 0 && ok();
    return earlier;
}

template <typename Row> void PriceFileWriter::keepLine(const Row &row, int line)
{
    std::apply([&](const auto &...values) { keepLineOf(tableOf(row), line, values...); }, valuesOf(row));
}
// Explicit instantiations let other files call keepLine with the four row types that tableOf and
// valuesOf accept.
template void PriceFileWriter::keepLine(const DailyRow &, int);
template void PriceFileWriter::keepLine(const TickRow &, int);
template void PriceFileWriter::keepLine(const StoryRow &, int);
template void PriceFileWriter::keepLine(const ReleaseRow &, int);

void PriceFileWriter::addTickDay(int day)
{
    if (!ok())
        return;
    std::string message;
    // The day is bound as a double, as the row dates are.
    bind(m_db->day.get(), 1, static_cast<double>(day));
    if (m_db->step(m_db->day.get(), message) != SQLITE_DONE)
        m_error = "cannot write " + m_temporary->path() + ": " + message;
    sqlite3_reset(m_db->day.get());
    m_counts.tickDays += ok();
}

bool PriceFileWriter::finish(const std::function<void()> &beforeCommit, FileSystem *fileSystem)
{
    if (!ok())
        return false;
    // beforeCommit runs with every row in the still uncommitted transaction.
    if (beforeCommit)
        beforeCommit();
    // After a failed commit the writer stays failed and the temporary file is never put in place.
    if (!m_db->exec("COMMIT")) {
        m_error = "cannot write " + m_temporary->path() + ": " + sqlite3_errmsg(m_db->db);
        return false;
    }
    // The connection is closed before the file is placed, so no statement or handle still holds it
    // when it moves.
    m_db.reset();
    FileSystem real;
    // place's returned message becomes the error, so ok() tells whether the file is in place.
    m_error = m_temporary->place(fileSystem ? *fileSystem : real);
    return ok();
}

bool writePriceFile(const OutputLock &lock, const PriceData &data, std::string &error,
                    const std::function<void()> &beforeCommit, FileSystem *fileSystem)
{
    PriceFileWriter writer(lock, data.origin);
    for (const DailyRow &r : data.daily)
        writer.add(r);
    for (int d : data.tickDays)
        writer.addTickDay(d);
    for (const TickRow &r : data.ticks)
        writer.add(r);
    for (const StoryRow &r : data.stories)
        writer.add(r);
    for (const ReleaseRow &r : data.releases)
        writer.add(r);
    const bool written = writer.finish(beforeCommit, fileSystem);
    error = writer.error();
    return written;
}

bool writePriceFile(const std::string &path, const PriceData &data, std::string &error,
                    const std::function<void()> &beforeCommit, FileSystem *fileSystem)
{
    const OutputLock lock(path, {}, fileSystem);
    // Without the lock nothing is opened or written.
    if (!lock.held()) {
        error = lock.error();
        return false;
    }
    return writePriceFile(lock, data, error, beforeCommit, fileSystem);
}

} // namespace tarvello::futuresdb
