/*
 * Checks a SQLite price database against the rules the game's loader applies, and gathers each
 * breach as a Violation in a CheckReport instead of stopping at the first one. checkPriceFile
 * refuses paths that are not regular files. It opens a WAL-mode file through an immutable URI,
 * opens the file read-only, and hands the handle to Checker::run. Checker runs its checks in a
 * fixed order because they share state. checkSchema decides which tables the later checks may
 * read. checkDaily records each day's close for the tick price check, and checkTickCalendar
 * records the tick days used by checkTicks and checkReleases.
 */
#include "PriceCheck.h"

#include "CheckReport.h"
#include "Excerpt.h"
#include "PriceEncoding.h"
#include "Sample.h"
#include "TradingTimes.h"

#include "common/Instrument.h"
#include "common/VbDate.h"
#include "data/PriceFields.h"
#include "data/PriceSchema.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

namespace tarvello::futuresdb {

namespace {

// The most TickTradeDaysResults days allowed in the three-month window from any start that
// tickWindowStarts gives; a higher count is reported as tick-window-length.
constexpr int kMaxTickDays = 91;
// The most release rows allowed in one such three-month window; checkReleases reports any window
// above it.
constexpr int kMaxReleasesPerGame = 500;
// The window length that windowEnd adds to a start serial, for both the tick-day and the release
// counts.
constexpr int kTickWindowMonths = 3;
// The game keeps prices as Singles: a larger one would show as "Infinity" and make every figure it
// enters NaN, so its load refuses the data.
constexpr const char *kBeyondSingle = "any price the game can hold (a 32-bit float)";
// A tick decoded against the day's close: outside this ratio it is in other units (a price stored
// without the division by ten, Soybean in dollars, ...).
constexpr double kUnitsRatio = 2.0;
// A daily price this many times above, or below one this many times, the close of each day beside it
// (the day before and the day after; the two next days for the first day, the two last for the last)
// is taken for a slip: real futures prices have not moved a quarter of this in one day.
constexpr double kJumpRatio = 4.0;

// checkStories looks for a non-empty OverviewNews story with CommodityID 0 dated on this day's
// serial.
const QDate kDisclaimerDate(kDisclaimerYear, kDisclaimerMonth, kDisclaimerDay);

// Year and month only, e.g. 1996-02, for coverage messages that name whole months.
std::string monthText(QDate d)
{
    return d.toString(QStringLiteral("yyyy-MM")).toStdString();
}

int whole(double serial)
{
    return static_cast<int>(std::floor(serial));
}

// The months from first up to (not including) until, each as its first day.
std::vector<QDate> monthsBetween(QDate first, QDate until)
{
    // Starts at the first of first's month even when first is mid-month. From 1996-02-05 until
    // 1996-04-01 this gives Feb 1 and Mar 1; an until at or before that first day gives none.
    std::vector<QDate> months;
    for (QDate m(first.year(), first.month(), 1); m < until; m = m.addMonths(1))
        months.push_back(m);
    return months;
}

// A column's text as the engine holds it, quoted as a short printable excerpt.
std::string columnExcerpt(sqlite3_stmt *s, int column)
{
    // sqlite3_column_text turns a number into text, so any non-null value can be quoted. The
    // length comes from sqlite3_column_bytes, so bytes after an embedded NUL still reach excerpt.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    if (!text)
        return "null";
    return excerpt(std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))));
}

// Where the current row of a query lies, as a message names it ("DailyData row (Oil, 1996-02-05)").
// The text is made only for a message: made for every row, it cost more than all the rules together.
class RowPlace {
public:
    using Describe = std::string (*)(sqlite3_stmt *);
    // Holds only the statement, so text() describes whatever row is current when it is called; it
    // must be called before the query steps on. Without describe, only the table name is given.
    RowPlace(const char *table, sqlite3_stmt *s, Describe describe = nullptr)
        : m_table(table), m_statement(s), m_describe(describe)
    {}
    std::string text() const
    {
        return m_describe ? std::string(m_table) + " row " + m_describe(m_statement) : std::string(m_table);
    }

private:
    const char *m_table;
    sqlite3_stmt *m_statement;
    Describe m_describe;
};

// Runs every rule over one open database and reports into the shared CheckReport. Its members
// carry results from one check to the next, so a Checker is used once, through run().
class Checker {
public:
    Checker(sqlite3 *db, const CheckOptions &options, CheckReport &report)
        : m_db(db), m_options(options), m_report(report)
    {}

    // The order is required. checkSchema fills m_present, which every later check tests.
    // checkDaily fills m_dailyClose before checkTickPrice compares against it. checkTickCalendar
    // fills m_tickDays before checkTicks and checkReleases test days against it.
    void run()
    {
        checkSchema();
        checkDatabaseInfo();
        checkDaily();
        checkTickCalendar();
        checkTicks();
        checkStories();
        checkReleases();
    }

private:
    // An expected table: its column names, and its primary-key columns in key position order.
    struct Table {
        const char *name;
        std::vector<std::string> columns;
        std::vector<std::string> key;
    };

    // The expected tables come from the schema itself, created in memory, so that the check can never
    // drift from what the writers create.
    static std::vector<Table> expectedTables()
    {
        std::vector<Table> tables;
        sqlite3 *memory = nullptr;
        sqlite3_open(":memory:", &memory);
        sqlite3_exec(memory, kPriceSchemaSql, nullptr, nullptr, nullptr);
        // The six tables the checker knows; any other table in the file is ignored.
        for (const char *name : {"DailyData", "TickTradeDaysResults", "TickData", "OverviewNews",
                                 "sortedticknewsreleases", "DatabaseInfo"}) {
            Table t{name, {}, {}};
            readColumns(memory, name, t.columns, t.key);
            tables.push_back(t);
        }
        sqlite3_close(memory);
        return tables;
    }

    static void readColumns(sqlite3 *db, const char *table, std::vector<std::string> &columns,
                            std::vector<std::string> &key)
    {
        const std::string sql = std::string("PRAGMA table_info(\"") + table + "\")";
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return;
        // Ordered by key position, so PRIMARY KEY(CommodityID, Date) yields CommodityID then Date,
        // whatever order the columns are declared in.
        std::map<int, std::string> keyed;
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string column = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
            columns.push_back(column);
            if (const int pk = sqlite3_column_int(s, 5); pk > 0)
                keyed[pk] = column;
        }
        sqlite3_finalize(s);
        for (const auto &entry : keyed)
            key.push_back(entry.second);
    }

    static std::string lower(std::string s)
    {
        // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative
        // values. Only the C locale's letters change case.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    }

    static std::string joined(const std::vector<std::string> &items)
    {
        // Comma-separated, e.g. "CommodityID, Date"; an empty list gives an empty string.
        std::string text;
        for (const std::string &i : items)
            text += (text.empty() ? "" : ", ") + i;
        return text;
    }

    // Only a table with every expected column, matched case-insensitively, goes into m_present;
    // extra columns are allowed. A wrong primary key is reported but still leaves the table
    // present.
    void checkSchema()
    {
        for (const Table &expected : expectedTables()) {
            // A table whose rows are made only when read is never read here, as the game refuses it
            // before reading it: one over an endless query would hold the check for ever.
            if (const std::string made = madeWhenRead(expected.name); !made.empty()) {
                m_report.add("schema", made + "; the game refuses it, so it must be an ordinary table");
                continue;
            }
            std::vector<std::string> columns, key;
            readColumns(m_db, expected.name, columns, key);
            // readColumns gives no columns for a table that does not exist, so an empty list means
            // missing.
            if (columns.empty()) {
                m_report.add("schema", std::string("table ") + expected.name + " is missing");
                continue;
            }
            bool complete = true;
            for (const std::string &c : expected.columns) {
                const bool found = std::any_of(columns.begin(), columns.end(),
                                               [&](const std::string &a) { return lower(a) == lower(c); });
                if (!found) {
                    m_report.add("schema", std::string("table ") + expected.name + " has no column " + c);
                    complete = false;
                }
            }
            std::vector<std::string> lowerKey;
            for (const std::string &k : key)
                lowerKey.push_back(lower(k));
            std::vector<std::string> expectedKey;
            for (const std::string &k : expected.key)
                expectedKey.push_back(lower(k));
            // Compared as ordered lists, so the right columns in the wrong order, e.g. (Date,
            // CommodityID), are still reported, since the order decides the order in which rows
            // are read.
            if (lowerKey != expectedKey)
                m_report.add("schema", std::string("table ") + expected.name + " has the primary key (" +
                                           joined(key) + ") instead of (" + joined(expected.key) +
                                           "); the game reads its rows in key order without sorting them");
            if (complete)
                m_present.insert(expected.name);
        }
    }

    // Why a table's rows are made only when read (a view, a virtual table, a column computed when read),
    // as the game's open judges it, or nothing for a table of stored rows or one that is missing.
    std::string madeWhenRead(const char *table) const
    {
        // The name is matched NOCASE, as SQLite matches table names, and only the first matching
        // table or view is used. The view flag and stored SQL are handed to db::classifyTable,
        // which decides the kind.
        bool found = false, view = false;
        QString name, sql;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db,
                               "SELECT name, type = 'view', sql FROM sqlite_master WHERE name = ?1 "
                               "COLLATE NOCASE AND type IN ('table', 'view')",
                               -1, &s, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC does not copy the name, which is fine here because every name passed
            // in is a string literal from expectedTables.
            sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
            if (sqlite3_step(s) == SQLITE_ROW) {
                found = true;
                name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
                view = sqlite3_column_int(s, 1) != 0;
                sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 2)));
            }
        }
        // sqlite3_finalize accepts a null statement, so it is also reached when prepare failed.
        sqlite3_finalize(s);
        // Missing or stored tables give an empty string, which checkSchema reads as "go on
        // checking".
        if (!found)
            return {};
        QString computed;
        switch (db::classifyTable(m_db, name, view, sql, &computed)) {
        case db::Database::TableKind::View:
            return std::string("table ") + table + " is a view, whose rows are made only when read";
        case db::Database::TableKind::Virtual:
            return std::string("table ") + table + " is a virtual table, whose rows are made only when read";
        case db::Database::TableKind::Computed:
            return "the column " + computed.toStdString() + " of table " + table +
                   " is computed only when read";
        case db::Database::TableKind::Missing:
        case db::Database::TableKind::Stored:
            break;
        }
        return {};
    }

    bool present(const char *table) const { return m_present.count(table) > 0; }

    // Calls row for every row of a query; a query that cannot run is reported.
    template <typename Row> void forEachRow(const char *sql, Row row)
    {
        // A query that will not prepare is filed under schema, since each query names the expected
        // columns. A step that stops with an error is filed under file, after the rows read so far
        // were already passed to row.
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            m_report.add("schema", std::string("cannot read the rows: ") + sqlite3_errmsg(m_db));
            return;
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            row(s);
        if (rc != SQLITE_DONE)
            m_report.add("file", std::string("reading stopped: ") + sqlite3_errmsg(m_db));
        sqlite3_finalize(s);
    }

    // Name and Value are both required; a row with either null still has its Name UTF-8 checked
    // but is left out of info. With a Name given twice, a later row overwrites an earlier one in
    // info.
    void checkDatabaseInfo()
    {
        if (!present("DatabaseInfo"))
            return;
        std::map<std::string, std::string> info;
        forEachRow("SELECT Name, Value FROM DatabaseInfo", [&](sqlite3_stmt *s) {
            const auto *name = sqlite3_column_text(s, 0);
            const auto *value = sqlite3_column_text(s, 1);
            utf8(s, 0, "Name", "DatabaseInfo");
            // Value is checked only when Name is not null, because the place named in the message
            // quotes Name.
            if (name)
                utf8(s, 1, "Value", "DatabaseInfo row " + columnExcerpt(s, 0));
            if (name && value)
                info[reinterpret_cast<const char *>(name)] = reinterpret_cast<const char *>(value);
        });
        // The comparison is exact and case-sensitive; an absent row and a wrong value get
        // different messages.
        const auto expect = [&](const char *name, const char *value, const char *why) {
            const auto it = info.find(name);
            if (it == info.end())
                m_report.add("database-info", std::string("DatabaseInfo has no ") + name + " row; " + why);
            else if (it->second != value)
                m_report.add("database-info", std::string("DatabaseInfo ") + name + " is '" + it->second +
                                                  "' instead of '" + value + "'; " + why);
        };
        expect("Password", kPricePassword, "the game's connect string carries that password");
        expect("SchemaVersion", kSchemaVersion, "the game reads only this version of the tables");
    }

    // A numeric field of the current row, reported when null or not a number.
    std::optional<double> number(sqlite3_stmt *s, int column, const char *field, const RowPlace &where)
    {
        // The storage type is read before the value: a text '12' converts to 12 but is still
        // reported, since only INTEGER and REAL count as numbers. Non-finite values are reported
        // too.
        const int type = sqlite3_column_type(s, column);
        if (type == SQLITE_NULL) {
            m_report.add("null-value", std::string(field) + " is null in " + where.text());
            return std::nullopt;
        }
        const double v = sqlite3_column_double(s, column);
        if ((type != SQLITE_INTEGER && type != SQLITE_FLOAT) || !std::isfinite(v)) {
            m_report.add("encoding", std::string(field) + " '" + columnExcerpt(s, column) +
                                         "' is not a number in " + where.text());
            return std::nullopt;
        }
        return v;
    }

    // A CommodityID of the current row, reported when not one of the allowed ids.
    std::optional<int> instrumentId(sqlite3_stmt *s, int lowest, const RowPlace &where)
    {
        // CommodityID is always column 0. lowest is 1 for tables of prices and 0 for OverviewNews,
        // whose id 0 is the disclaimer. For example 2.5 fails as not whole, and 0 fails when
        // lowest is 1.
        const std::optional<double> v = number(s, 0, "CommodityID", where);
        if (!v)
            return std::nullopt;
        if (*v != std::floor(*v) || *v < lowest || *v > kInstrumentCount) {
            m_report.add("instrument-id", "CommodityID " + numberText(*v) + " in " + where.text() +
                                              " is not one of " + std::to_string(lowest) + "..6");
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    // A date field that must be a whole day.
    std::optional<int> wholeDay(sqlite3_stmt *s, int column, const char *field, const RowPlace &where)
    {
        const std::optional<double> v = number(s, column, field, where);
        if (!v)
            return std::nullopt;
        // The serial must be whole and map to a valid date through vb::fromSerial; 35100.5 is
        // reported even though it names a day.
        if (*v != std::floor(*v) || !vb::fromSerial(*v).isValid()) {
            m_report.add("encoding", std::string(field) + " " + numberText(*v) + " in " + where.text() +
                                         " is not a whole day");
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    void checkDaily()
    {
        if (!present("DailyData"))
            return;
        // The daily calendar is the union of the dates of all instruments, and each instrument
        // must have a row on each of them.
        std::map<int, std::set<int>> datesOf; // instrument -> dates
        std::set<int> calendar;
        // The rows come ordered by CommodityID then Date, so a repeated key sits next to its twin
        // and comparing with the previous row finds it. The start value {-1, -1} matches no valid
        // row.
        std::pair<int, int> last{-1, -1};
        forEachRow(
            "SELECT CommodityID, [Date], OpenInterest, DayVolume, [Open], High, Low, [Close] FROM DailyData "
            "ORDER BY CommodityID, [Date]",
            [&](sqlite3_stmt *s) {
                const RowPlace place("DailyData", s, rowDescription);
                const std::optional<int> id = instrumentId(s, 1, place);
                const std::optional<int> date = wholeDay(s, 1, "Date", place);
                // OpenInterest and DayVolume must be whole and within a signed 32-bit range, 0 to
                // 2147483647.
                for (int c : {2, 3}) {
                    const char *field = c == 2 ? "OpenInterest" : "DayVolume";
                    if (const auto v = number(s, c, field, place);
                        v && (*v != std::floor(*v) || *v < 0 || *v > 2147483647.0))
                        m_report.add("encoding", std::string(field) + " " + numberText(*v) + " in " +
                                                     place.text() +
                                                     " is not a whole number from 0 to 2147483647");
                }
                // All four prices are read before the id and date test below, so a null or text
                // price is reported even on a row skipped for a bad key.
                const auto open = number(s, 4, "Open", place);
                const auto high = number(s, 5, "High", place);
                const auto low = number(s, 6, "Low", place);
                const auto close = number(s, 7, "Close", place);
                // A row without a valid id and date does not join the calendar, the closes or the
                // jump check.
                if (!id || !date)
                    return;
                if (std::pair{*id, *date} == last)
                    m_report.add("duplicate-key", "more than one " + place.text());
                last = {*id, *date};
                datesOf[*id].insert(*date);
                calendar.insert(*date);
                const Instrument instrument = static_cast<Instrument>(*id);
                // Each price reports only its first failed rule, in this order: Single range, then
                // price floor, then the daily grid.
                for (const auto &[name, v] :
                     {std::pair{"Open", open}, {"High", high}, {"Low", low}, {"Close", close}}) {
                    if (!v)
                        continue;
                    if (!fitsSingle(*v))
                        m_report.add("price-range", std::string(name) + " " + numberText(*v) + " in " +
                                                        place.text() + " is beyond " + kBeyondSingle);
                    else if (gamePrice(instrument, *v) <= kPriceFloor)
                        m_report.add("price-floor", std::string(name) + " " + numberText(*v) + " in " +
                                                        place.text() + " is at or below the price floor");
                    else if (!onGrid(*v, dailyGrid(instrument)))
                        m_report.add("encoding", std::string(name) + " " + numberText(*v) + " in " +
                                                     place.text() + " is not " + dailyUnits(instrument));
                }
                // The Low, Open and Close, High order is tested only when all four prices are
                // numbers.
                if (open && high && low && close &&
                    !(*low <= *open && *low <= *close && *open <= *high && *close <= *high))
                    m_report.add("high-low", place.text() + " does not have Low <= Open, Close <= High");
                // The close, keyed by instrument and day, is what checkTickPrice compares each
                // tick against.
                if (close)
                    m_dailyClose[key(*id, *date)] = *close;
                // Appended in date order because the query orders by Date within each CommodityID.
                // Prices kept here may be out of range; checkJumps skips those.
                m_dailyPrices[*id].push_back({*date, {open, high, low, close}});
            });
        checkJumps();
        // For each date in the calendar, each instrument must have a row. datesOf[] adds an empty
        // set for an instrument that has no rows, so every date is then reported for it.
        for (int date : calendar)
            for (Instrument i : kAllInstruments)
                if (!datesOf[commodityId(i)].count(date))
                    m_report.add("missing-instrument-day",
                                 std::string("DailyData has no ") + std::string(instrumentKey(i)) +
                                     " row on " + dateText(date) + ", a day of the daily calendar");
        // Counts the calendar dates in each month of the options' daily range.
        checkMonths("DailyData", calendar, m_options.dailyFrom, m_options.dailyUntil);
    }

    // A daily price far from the closes of the days beside it, each instrument's days in date order.
    void checkJumps()
    {
        // Indexed as DayPrices::prices is: Open, High, Low, Close.
        static const char *const names[] = {"Open", "High", "Low", "Close"};
        for (const auto &entry : m_dailyPrices) {
            // Named references rather than a structured binding: a lambda below uses them.
            const auto &id = entry.first;
            const auto &days = entry.second;
            const std::size_t n = days.size();
            // The days compared against: the two after for the first day, the two before for the
            // last, and the one on each side otherwise. With n = 5, k = 4 gives days 2 and 3. With
            // n = 2, each day gets only the other. A single day is never checked.
            for (std::size_t k = 0; n >= 2 && k < n; ++k) {
                const std::size_t first = k == 0 ? 1 : k == n - 1 ? (n >= 3 ? n - 3 : 0) : k - 1;
                const std::size_t last = k == 0       ? std::min<std::size_t>(2, n - 1)
                                         : k == n - 1 ? n - 2
                                                      : k + 1;
                std::vector<std::size_t> beside;
                // A day beside k counts only when its close is a positive number within Single
                // range. If no such day remains, day k is not checked.
                for (std::size_t j = first; j <= last; ++j)
                    if (j != k && days[j].prices[3] && *days[j].prices[3] > 0 &&
                        fitsSingle(*days[j].prices[3]))
                        beside.push_back(j);
                for (int f = 0; f < 4 && !beside.empty(); ++f) {
                    const std::optional<double> &v = days[k].prices[f];
                    if (!v || !(*v > 0) || !fitsSingle(*v))
                        continue;
                    // Day k is flagged only when it is far from every close beside it. For closes
                    // 50, 250, 52, the middle 250 is over four times both 50 and 52 and is
                    // reported. The first day, 50, is within range of 52, so the one slip does not
                    // flag it.
                    const bool far = std::all_of(beside.begin(), beside.end(), [&](std::size_t j) {
                        const double close = *days[j].prices[3];
                        return *v > close * kJumpRatio || *v < close / kJumpRatio;
                    });
                    if (!far)
                        continue;
                    std::string closes;
                    for (std::size_t j : beside)
                        closes += (closes.empty() ? "" : ", ") + numberText(*days[j].prices[3]) + " on " +
                                  dateText(days[j].date);
                    // The wording, more or less, comes from comparing with the first close beside
                    // day k.
                    m_report.add("price-jump",
                                 std::string(names[f]) + " " + numberText(*v) + " of " +
                                     std::string(instrumentKey(static_cast<Instrument>(id))) + " on " +
                                     dateText(days[k].date) + " is " +
                                     (*v > *days[beside[0]].prices[3]
                                          ? "more than " + numberText(kJumpRatio) + " times"
                                          : "less than 1/" + numberText(kJumpRatio) + " of") +
                                     " the close of each day beside it (" + closes +
                                     "); no market moves so far in a day, so the price is mistyped or in "
                                     "other units");
                    // One report per day at most: the first of Open, High, Low, Close found far.
                    break;
                }
            }
        }
    }

    // days are day serials, and each month counts those in the half-open span from its first day
    // to the next month's first day. For from 1996-01 and until 1996-03, only January and February
    // are checked, and the message names the last month as until minus one.
    void checkMonths(const std::string &table, const std::set<int> &days, QDate from, QDate until)
    {
        for (const QDate &month : monthsBetween(from, until)) {
            const int first = static_cast<int>(vb::toSerial(month));
            const int next = static_cast<int>(vb::toSerial(month.addMonths(1)));
            const auto count = std::distance(days.lower_bound(first), days.lower_bound(next));
            if (count < m_options.minDaysPerMonth)
                m_report.add("coverage", table + " has " + std::to_string(count) + " trading days in " +
                                             monthText(month) + "; every month from " + monthText(from) +
                                             " to " + monthText(until.addMonths(-1)) + " needs at least " +
                                             std::to_string(m_options.minDaysPerMonth));
        }
    }

    // The starts of the tick windows a game can load: the first of every month, and every trading day
    // (a replay starts on the first day it loaded).
    std::vector<int> tickWindowStarts() const
    {
        // Every tick day, plus the first of each month from the first tick day's month to the
        // last's. The addDays(1) keeps the last month in when the last day is its first. For days
        // 1996-02-05 to 1996-04-01 this adds Feb 1, Mar 1 and Apr 1. With no tick days, there are
        // no starts.
        std::set<int> starts(m_tickDays.begin(), m_tickDays.end());
        if (!m_tickDays.empty()) {
            const QDate first = vb::fromSerial(*m_tickDays.begin());
            for (const QDate &m : monthsBetween(first, vb::fromSerial(*m_tickDays.rbegin()).addDays(1)))
                starts.insert(static_cast<int>(vb::toSerial(m)));
        }
        return {starts.begin(), starts.end()};
    }

    // The window is half-open: days from start up to, but not including, the serial three months
    // later.
    static int windowEnd(int start) { return static_cast<int>(vb::addMonths(start, kTickWindowMonths)); }

    void checkTickCalendar()
    {
        if (!present("TickTradeDaysResults"))
            return;
        // Ordered by Date, so a repeated date follows its twin; comparing the two optionals works
        // before the first row too.
        std::optional<int> last;
        forEachRow("SELECT [Date] FROM TickTradeDaysResults ORDER BY [Date]", [&](sqlite3_stmt *s) {
            const std::optional<int> date = wholeDay(s, 0, "Date", RowPlace("TickTradeDaysResults", s));
            if (!date)
                return;
            if (date == last)
                m_report.add("duplicate-key",
                             "TickTradeDaysResults has " + dateText(*date) + " more than once");
            last = date;
            m_tickDays.insert(*date);
        });
        // Each start's window is counted in the sorted m_tickDays by two lower_bound searches.
        for (int start : tickWindowStarts()) {
            const auto count =
                std::distance(m_tickDays.lower_bound(start), m_tickDays.lower_bound(windowEnd(start)));
            if (count > kMaxTickDays)
                m_report.add("tick-window-length", "TickTradeDaysResults has " + std::to_string(count) +
                                                       " trading days in the three months from " +
                                                       dateText(start) + "; a tick game holds at most " +
                                                       std::to_string(kMaxTickDays));
        }
        checkMonths("TickTradeDaysResults", m_tickDays, m_options.tickFrom, m_options.tickUntil);
    }

    void checkTicks()
    {
        if (!present("TickData"))
            return;
        // Per tick day and instrument: bit 0 = any tick, bits 1..6 = a tick in that trading-time window.
        std::unordered_map<long long, unsigned> seen;
        // The previous row's id and DateTime; the query's order puts a repeated key right after
        // its twin.
        std::optional<std::pair<int, double>> last;
        forEachRow("SELECT CommodityID, [DateTime], realprice FROM TickData ORDER BY CommodityID, [DateTime]",
                   [&](sqlite3_stmt *s) {
                       const RowPlace place("TickData", s, rowDescription);
                       const std::optional<int> id = instrumentId(s, 1, place);
                       const std::optional<double> when = number(s, 1, "DateTime", place);
                       const std::optional<double> raw = number(s, 2, "realprice", place);
                       // Without an id or a time the row cannot be placed, so even its price is
                       // not checked.
                       if (!id || !when)
                           return;
                       const int day = whole(*when);
                       // The fraction of a day in minutes: 35100.375 gives 540, which is 09:00. A
                       // time more than a thousandth of a minute off a whole minute is reported
                       // but still used, rounded.
                       const double minutes = (*when - day) * 1440.0;
                       const int minute = static_cast<int>(std::lround(minutes));
                       if (std::fabs(minutes - minute) > 1e-3)
                           m_report.add("encoding", "DateTime in " + place.text() + " is not a whole minute");
                       if (last && last->first == *id && last->second == *when)
                           m_report.add("duplicate-key", "more than one " + place.text());
                       last = {{*id, *when}};
                       // A tick off the calendar is reported and counts toward no day's coverage.
                       if (!m_tickDays.count(day)) {
                           m_report.add("tick-off-calendar",
                                        place.text() + " falls on a day missing from TickTradeDaysResults");
                       } else {
                           const int slot = slotOfMinute(static_cast<Instrument>(*id), minute);
                           // Bit 0 marks that the instrument has any tick that day. A slot above 0
                           // also sets its own bit, so a tick outside every window sets bit 0
                           // alone.
                           seen[key(*id, day)] |= 1u | (slot > 0 ? 1u << slot : 0u);
                       }
                       // The price is checked even for a tick off the calendar.
                       if (raw)
                           checkTickPrice(static_cast<Instrument>(*id), day, *raw, place);
                   });
        // Each tick day needs ticks of each instrument, and then a tick in each of the slots 1 to
        // kSlotsPerDay.
        for (int day : m_tickDays) {
            for (Instrument i : kAllInstruments) {
                const auto it = seen.find(key(commodityId(i), day));
                if (it == seen.end()) {
                    m_report.add("missing-instrument-day", std::string("TickData has no ") +
                                                               std::string(instrumentKey(i)) + " ticks on " +
                                                               dateText(day) + ", a tick trading day");
                    continue;
                }
                for (int slot = 1; slot <= kSlotsPerDay; ++slot)
                    if (!(it->second & (1u << slot)))
                        m_report.add("trading-window", std::string("TickData has no ") +
                                                           std::string(instrumentKey(i)) + " tick in the " +
                                                           windowText(i, slot) + " window on " +
                                                           dateText(day));
            }
        }
    }

    void checkTickPrice(Instrument instrument, int day, double raw, const RowPlace &place)
    {
        // The checks stop at the first failure, in this order: the raw value beyond Single, the
        // decoded value beyond Single, no decoding at all, at or below the floor, then far from
        // the day's close.
        if (!fitsSingle(raw)) {
            m_report.add("price-range", "realprice " + numberText(raw) + " in " + place.text() +
                                            " is beyond " + kBeyondSingle);
            return;
        }
        const std::optional<double> price = decodeTick(instrument, raw);
        if (price && !fitsSingle(*price)) {
            m_report.add("price-range", "realprice " + numberText(raw) + " in " + place.text() +
                                            " reads as " + numberText(*price) + ", beyond " + kBeyondSingle);
            return;
        }
        if (!price) {
            m_report.add("encoding", "realprice " + numberText(raw) + " in " + place.text() + " is not " +
                                         tickUnits(instrument));
            return;
        }
        if (gamePrice(instrument, *price) <= kPriceFloor) {
            m_report.add("price-floor", "realprice " + numberText(raw) + " in " + place.text() +
                                            " is at or below the price floor");
            return;
        }
        // Only when the daily table has a positive close for that instrument and day. With a close
        // of 20 and kUnitsRatio 2, a tick read as 200 is over 40 and is reported, while 15 lies
        // within 10 to 40 and passes.
        const auto close = m_dailyClose.find(key(commodityId(instrument), day));
        if (close != m_dailyClose.end() && close->second > 0 &&
            (*price > close->second * kUnitsRatio || *price < close->second / kUnitsRatio))
            m_report.add("encoding", "realprice " + numberText(raw) + " in " + place.text() + " reads as " +
                                         numberText(*price) + ", far from the day's close " +
                                         numberText(close->second) + "; it should be " +
                                         tickUnits(instrument));
    }

    void checkStories()
    {
        if (!present("OverviewNews"))
            return;
        // Holds (date, id) pairs whose News text is not empty; only these count as a disclaimer or
        // a story.
        std::set<std::pair<int, int>> stories;
        std::optional<std::pair<int, int>> last;
        // Ordered by Date then CommodityID, matching the (date, id) order kept in last, so
        // duplicate keys are adjacent.
        forEachRow("SELECT CommodityID, [Date], News FROM OverviewNews ORDER BY [Date], CommodityID",
                   [&](sqlite3_stmt *s) {
                       const RowPlace place("OverviewNews", s, rowDescription);
                       const std::optional<int> id = instrumentId(s, 0, place);
                       const std::optional<int> date = wholeDay(s, 1, "Date", place);
                       // Read before the id and date test, so a null or non-UTF-8 News is reported
                       // on any row.
                       const bool hasText = text(s, 2, "News", place);
                       if (!id || !date)
                           return;
                       if (last == std::pair{*date, *id})
                           m_report.add("duplicate-key", "more than one " + place.text());
                       last = {{*date, *id}};
                       if (hasText)
                           stories.insert({*date, *id});
                   });
        // The disclaimer must be a non-empty story with CommodityID 0 on the disclaimer date's
        // serial.
        if (!stories.count({static_cast<int>(vb::toSerial(kDisclaimerDate)), 0}))
            m_report.add("disclaimer",
                         "OverviewNews has no disclaimer text (dated 1965-10-17, CommodityID 0)");
        // Each year from storyFirstYear to storyLastYear inclusive needs a story dated January 1
        // for each instrument. A first year after the last requires none.
        for (int year = m_options.storyFirstYear; year <= m_options.storyLastYear; ++year)
            for (Instrument i : kAllInstruments)
                if (!stories.count({static_cast<int>(vb::toSerial(year, 1, 1)), commodityId(i)}))
                    m_report.add("story", std::string("OverviewNews has no background story for ") +
                                              std::string(instrumentKey(i)) + " dated " +
                                              std::to_string(year) + "-01-01");
    }

    // A text field; reported when null or not UTF-8, false when null or empty.
    bool text(sqlite3_stmt *s, int column, const char *field, const RowPlace &where)
    {
        // Null is reported and gives false. An empty text gives false without a report, so each
        // caller decides whether empty matters.
        if (sqlite3_column_type(s, column) == SQLITE_NULL) {
            m_report.add("null-value", std::string(field) + " is null in " + where.text());
            return false;
        }
        utf8(s, column, field, where.text());
        return sqlite3_column_bytes(s, column) > 0;
    }

    // Reports a text that is not UTF-8, read as the game reads it (SQLite's UTF-8 of a file's texts,
    // whatever their encoding): the game would show each of its broken bytes as a replacement character.
    void utf8(sqlite3_stmt *s, int column, const char *field, const std::string &where)
    {
        // A null text is left to the caller's null check. Only the bytes SQLite returns as UTF-8
        // text are tested.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
        if (text &&
            !isUtf8(std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))))
            m_report.add("encoding", std::string(field) + " '" + columnExcerpt(s, column) + "' in " + where +
                                         " is not UTF-8 text; the game would show its broken bytes as "
                                         "replacement characters");
    }

    void checkReleases()
    {
        if (!present("sortedticknewsreleases"))
            return;
        // Filled in NRDate order, as the query orders, which keeps it sorted for the lower_bound
        // counts at the end.
        std::vector<int> releaseDays;
        // The previous row's NRDate, NRTime and NRTitle, the key that the ORDER BY makes adjacent
        // for duplicates.
        std::optional<std::tuple<double, double, std::string>> last;
        forEachRow("SELECT NRDate, NRTime, NRTitle, NRStory FROM sortedticknewsreleases "
                   "ORDER BY NRDate, NRTime, NRTitle",
                   [&](sqlite3_stmt *s) {
                       const RowPlace place("sortedticknewsreleases", s, releaseDescription);
                       // A null pointer here means NRTitle is null, which text() reports as a null
                       // value. The empty-release report below is limited to rows with a title.
                       const auto *title = sqlite3_column_text(s, 2);
                       const std::optional<int> date = wholeDay(s, 0, "NRDate", place);
                       const std::optional<double> time = number(s, 1, "NRTime", place);
                       const bool hasTitle = text(s, 2, "NRTitle", place);
                       const bool hasStory = text(s, 3, "NRStory", place);
                       // NRTime must be a fraction of a day in [0, 1); NRDate carries the day.
                       if (time && (*time < 0 || *time >= 1))
                           m_report.add("encoding", "NRTime " + numberText(*time) + " in " + place.text() +
                                                        " is not a time of day alone (a fraction of a day)");
                       if (title && (!hasTitle || !hasStory))
                           m_report.add("release", place.text() + " has an empty title or story");
                       if (!date || !time)
                           return;
                       // A null title counts as "" in the key, so two rows alike but for null
                       // titles are duplicates.
                       const auto current =
                           std::make_tuple(static_cast<double>(*date), *time,
                                           std::string(title ? reinterpret_cast<const char *>(title) : ""));
                       if (last == current)
                           m_report.add("duplicate-key", "more than one " + place.text());
                       last = current;
                       // Without a TickTradeDaysResults table, release days are not checked
                       // against it. m_tickDays then stays empty, so the window counts below have
                       // no starts either.
                       if (present("TickTradeDaysResults") && !m_tickDays.count(*date))
                           m_report.add("release", place.text() +
                                                       " falls on a day missing from TickTradeDaysResults; "
                                                       "the game never shows it");
                       releaseDays.push_back(*date);
                   });
        // Counts releases per three-month window, with the same starts as the tick-day check.
        for (int start : tickWindowStarts()) {
            const auto count =
                std::distance(std::lower_bound(releaseDays.begin(), releaseDays.end(), start),
                              std::lower_bound(releaseDays.begin(), releaseDays.end(), windowEnd(start)));
            if (count > kMaxReleasesPerGame)
                m_report.add("release", "sortedticknewsreleases has " + std::to_string(count) +
                                            " releases in the three months from " + dateText(start) +
                                            "; a tick game holds at most " +
                                            std::to_string(kMaxReleasesPerGame));
        }
    }

    // Packs a day serial and an id into one number: day 35100, id 3 gives 561603. Keys stay
    // distinct while ids stay within 0 to 15.
    static long long key(int id, int day) { return static_cast<long long>(day) * 16 + id; }

    // "(Oil, 1996-02-05)" from a row's CommodityID and date, whatever they hold.
    static std::string rowDescription(sqlite3_stmt *s)
    {
        // The types first: reading a value as text may change the type the engine reports.
        const int idType = sqlite3_column_type(s, 0), dateType = sqlite3_column_type(s, 1);
        std::string idText;
        // Names the instrument only for an INTEGER id in range; any other value is quoted as it is
        // stored.
        if (idType == SQLITE_INTEGER && sqlite3_column_int(s, 0) >= 1 &&
            sqlite3_column_int(s, 0) <= kInstrumentCount)
            idText = std::string(instrumentKey(static_cast<Instrument>(sqlite3_column_int(s, 0))));
        else
            idText = columnExcerpt(s, 0);
        // A numeric date is shown as a date and time, so the same text serves DailyData's whole
        // days and TickData's DateTime.
        const std::string dateValue = dateType == SQLITE_INTEGER || dateType == SQLITE_FLOAT
                                          ? dateTimeText(sqlite3_column_double(s, 1))
                                          : columnExcerpt(s, 1);
        return "(" + idText + ", " + dateValue + ")";
    }

    // "\"Employment Report:\" on 1996-02-05 08:30" from a release row's title, date and time.
    static std::string releaseDescription(sqlite3_stmt *s)
    {
        // The date and time go after the quoted title; a null title gives empty quotes.
        const std::string when = releaseWhen(s);
        const auto *title = reinterpret_cast<const char *>(sqlite3_column_text(s, 2));
        const std::string titleText =
            title ? excerpt(std::string_view(title, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))))
                  : "";
        return "\"" + titleText + "\"" + when;
    }

    static std::string releaseWhen(sqlite3_stmt *s)
    {
        // Both NRDate and NRTime must be numbers, or the time is left out. NRDate 35100 plus
        // NRTime 0.3541667 gives 35100.3541667, 08:30 on that day.
        const int dt = sqlite3_column_type(s, 0), tt = sqlite3_column_type(s, 1);
        if ((dt != SQLITE_INTEGER && dt != SQLITE_FLOAT) || (tt != SQLITE_INTEGER && tt != SQLITE_FLOAT))
            return "";
        return " on " + dateTimeText(sqlite3_column_double(s, 0) + sqlite3_column_double(s, 1));
    }

    sqlite3 *m_db;
    // Held by reference, so the options and report must outlive the Checker; checkPriceFile keeps
    // both for its whole call.
    const CheckOptions &m_options;
    CheckReport &m_report;
    // Tables that exist with every expected column; filled only by checkSchema.
    std::set<std::string> m_present;
    // Day serials of TickTradeDaysResults, filled by checkTickCalendar and read by checkTicks,
    // tickWindowStarts and checkReleases.
    std::set<int> m_tickDays;
    // Each daily close keyed by key(id, day), from checkDaily, for checkTickPrice.
    std::unordered_map<long long, double> m_dailyClose;
    struct DayPrices {
        int date;
        std::optional<double> prices[4]; // Open, High, Low, Close
    };
    // Filled by checkDaily and read by checkJumps once all daily rows are in.
    std::map<int, std::vector<DayPrices>> m_dailyPrices; // by CommodityID, in date order
};

} // namespace

// Every problem becomes a Violation in the returned list, including a file that cannot be opened
// at all; the function does not throw for a missing -wal file or a bad status.
std::vector<Violation> checkPriceFile(const std::string &path, const CheckOptions &options)
{
    CheckReport report;
    // Opening a FIFO would wait for a writer, and a device or a folder is no price file: such a path is
    // refused before it is opened.
    std::error_code ec;
    // The error_code form does not throw: a path that does not exist passes here and then fails at
    // the read-only open, which does not create files.
    if (const auto status = std::filesystem::status(path, ec);
        std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        report.add("file", path + " is not a regular file; a price database is one");
        return report.violations();
    }
    // A WAL-mode file is read as it stands ("immutable"), as the game reads it, so that nothing is made
    // or written beside it; with changes of another program waiting in its "-wal" file it is not read.
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY;
    if (db::isWalModeFile(QString::fromStdString(path))) {
        const std::string wal = path + "-wal";
        // A missing -wal file sets ec, and the size it then returns is ignored because ec is
        // tested after the size.
        if (std::filesystem::file_size(wal, ec) > 0 && !ec) {
            report.add("journal-mode", path + " is in WAL journal mode with changes waiting in " + wal +
                                           "; the game refuses it until the program writing it closes it");
            return report.violations();
        }
        // A WAL file with nothing waiting is still reported, as a note, and then opened as it
        // stands.
        report.add("journal-mode", path + " is in WAL journal mode; the game reads it as it stands, "
                                          "but 'PRAGMA journal_mode = DELETE' makes it an ordinary file");
        name = db::immutableFileUri(QString::fromStdString(path)).toStdString();
        // The immutable URI is only read as a URI when SQLITE_OPEN_URI is set.
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3 *db = nullptr;
    // The open itself does not read the file, so the query on sqlite_master is what makes a
    // non-database or unreadable file fail here.
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        report.add("file", "cannot read " + path + " as a price database: " +
                               (db ? sqlite3_errmsg(db) : std::string("out of memory")));
    } else {
        Checker(db, options, report).run();
    }
    // The handle is closed even after a failed open, since SQLite may return one then; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return report.violations();
}

} // namespace tarvello::futuresdb
