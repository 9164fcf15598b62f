/*
 * Tests checkPriceFile against one sample price file, which SetUpTestSuite writes once into a
 * temporary directory shared by the whole suite. Each broken case copies that sound file, runs SQL
 * that spoils one thing on the copy, checks the copy with options that fit the sample, and expects
 * a violation carrying a given rule and message text. Other tests cover paths that are not regular
 * files, files that are no database, WAL journal mode, how bad values are quoted, and daily price
 * jumps. Every helper reads s_dir, so it works only between SetUpTestSuite and TearDownTestSuite.
 */
#include "FuturesDbTestSupport.h"

#include "futures-db/PriceCheck.h"
#include "futures-db/PriceFile.h"
#include "futures-db/Sample.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace tarvello::futuresdb;
using namespace futuresdbtest;

namespace {

// Day serials used below: 1996-01-01 = 35065, 1996-02-05 (a Monday) = 35100, 1996-02-10 (a Saturday)
// = 35105, 1996-03-01 = 35125.

// A small sound price file (ticks January to March 1996, stories for 1996) and the options that fit it.
class PriceCheckTest : public ::testing::Test {
protected:
    // Runs once before any test of the suite. The daily rows start a month before the ticks, in
    // 1995-12, so the base file holds daily data from before the window that options() checks. The
    // "the first day" price-jump case relies on this.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        SampleOptions sample;
        sample.dailyFirst = QDate(1995, 12, 1);
        sample.dailyLast = sample.tickLast = QDate(1996, 3, 31);
        sample.tickFirst = QDate(1996, 1, 1);
        sample.storyFirstYear = sample.storyLastYear = 1996;
        std::string error;
        // writePriceFile reports failure through its return value and fills error, which the
        // assertion prints. A failed build leaves every later test without a base file.
        ASSERT_TRUE(writePriceFile(basePath(), buildSample(sample), error)) << error;
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    // Valid only while s_dir exists. Every broken copy starts from this file.
    static std::string basePath() { return s_dir->filePath("base.mdb").toStdString(); }

    // The options that fit the sample: both windows from 1996-01-01 up to 1996-04-01. The
    // daily-gap message names the months 1996-01 to 1996-03, so the April 1 end does not count as
    // a month of its own. Stories are checked for 1996 only.
    static CheckOptions options()
    {
        CheckOptions o;
        o.dailyFrom = o.tickFrom = QDate(1996, 1, 1);
        o.dailyUntil = o.tickUntil = QDate(1996, 4, 1);
        o.storyFirstYear = o.storyLastYear = 1996;
        return o;
    }

    // A broken copy of the base file, and the rule and message the check must name it by.
    struct BrokenCase {
        const char *name;
        std::string sql;
        const char *rule;
        const char *message;
    };

    // The array is taken by reference so the template can use its size N. Each case gets its own
    // copy, and SCOPED_TRACE tags any failure with the case name. EXPECT rather than ASSERT lets
    // the rest of the cases still run after a miss, and the output lists every violation actually
    // found.
    template <std::size_t N> static void expectEachNamed(const BrokenCase (&cases)[N])
    {
        for (const BrokenCase &c : cases) {
            SCOPED_TRACE(c.name);
            const auto violations = checkPriceFile(broken(c.name, c.sql), options());
            EXPECT_TRUE(hasViolation(violations, c.rule, c.message))
                << "wanted " << c.rule << ": " << c.message << "\ngot:\n"
                << listed(violations);
        }
    }

    // The base file with some SQL run on it.
    static std::string broken(const std::string &name, const std::string &sql)
    {
        // The copy sits beside the base file in the same temporary directory.
        const std::string path = s_dir->filePath(QString::fromStdString(name + ".mdb")).toStdString();
        // Without overwrite_existing, copy_file fails when a file of that name already exists, for
        // example when two tests use the same case name.
        std::filesystem::copy_file(basePath(), path, std::filesystem::copy_options::overwrite_existing);
        // The SQL changes only the copy, so the base file stays sound for the next case.
        execSql(path, sql);
        return path;
    }

    // An inline static member needs no definition outside the class. It is reset in
    // TearDownTestSuite, which removes the directory and every copy in it.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
};

// Remakes a table as a plain copy: no primary key and no NOT NULL, as a careless writer might.
std::string withoutKey(const std::string &table)
{
    // CREATE TABLE ... AS SELECT copies the columns and rows but no constraints. Duplicate rows
    // and NULLs can then be written into the table. The string ends in ";", so callers append
    // further statements directly, as "day-twice" does with its INSERT.
    return "CREATE TABLE t AS SELECT * FROM " + table + "; DROP TABLE " + table +
           "; ALTER TABLE t RENAME TO " + table + ";";
}

} // namespace

// The base against which every broken case is judged. With no violations here, each violation
// found in a copy can only come from its SQL.
TEST_F(PriceCheckTest, ASoundFilePasses)
{
    const auto violations = checkPriceFile(basePath(), options());
    EXPECT_TRUE(violations.empty()) << listed(violations);
}

TEST_F(PriceCheckTest, EachBrokenRuleIsNamed)
{
    // Some derived numbers: 35096 is 35065 + 31, so "daily-gap" deletes all of February.
    // "seven-day-calendar" adds every day from 35125 to 35216, which is 92 days, March through
    // May. INSERT OR IGNORE skips the days already in the calendar, so the count reaches 92, one
    // above the 91 allowed. "too-many-releases" inserts 501 rows against the limit of 500.
    // "release-time-with-date" adds NRDate into NRTime, so the time carries a whole day part.
    const BrokenCase cases[] = {
        {"missing-table", "DROP TABLE sortedticknewsreleases", "schema",
         "table sortedticknewsreleases is missing"},
        {"missing-column", "ALTER TABLE OverviewNews RENAME COLUMN News TO Story", "schema",
         "table OverviewNews has no column News"},
        {"no-key", withoutKey("TickTradeDaysResults"), "schema",
         "table TickTradeDaysResults has the primary key () instead of (Date)"},
        // Tables whose rows are made only when read, which the game refuses: the check names them and
        // reads none of their rows (a view over an endless query would hold it for ever).
        {"calendar-view",
         "DROP TABLE TickTradeDaysResults; CREATE VIEW TickTradeDaysResults AS WITH RECURSIVE n(x) AS "
         "(SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300000) SELECT 35100.0 + x AS [Date] FROM n;",
         "schema", "table TickTradeDaysResults is a view, whose rows are made only when read"},
        {"computed-price",
         "CREATE TABLE t (CommodityID INTEGER NOT NULL, [DateTime] REAL NOT NULL, p REAL, realprice REAL AS "
         "(p * 2), PRIMARY KEY (CommodityID, [DateTime])) WITHOUT ROWID; INSERT INTO t SELECT CommodityID, "
         "[DateTime], realprice FROM TickData; DROP TABLE TickData; ALTER TABLE t RENAME TO TickData;",
         "schema", "the column realprice of table TickData is computed only when read"},
        {"day-twice", withoutKey("TickTradeDaysResults") + "INSERT INTO TickTradeDaysResults VALUES (35100);",
         "duplicate-key", "TickTradeDaysResults has 1996-02-05 more than once"},
        {"daily-twice",
         withoutKey("DailyData") +
             "INSERT INTO DailyData SELECT * FROM DailyData WHERE CommodityID = 3 AND [Date] = 35100;",
         "duplicate-key", "more than one DailyData row (Oil, 1996-02-05)"},
        {"password", "UPDATE DatabaseInfo SET Value = 'abc' WHERE Name = 'Password'", "database-info",
         "DatabaseInfo Password is 'abc' instead of 'kxq'"},
        {"no-password", "DELETE FROM DatabaseInfo WHERE Name = 'Password'", "database-info",
         "DatabaseInfo has no Password row"},
        {"version", "UPDATE DatabaseInfo SET Value = '2' WHERE Name = 'SchemaVersion'", "database-info",
         "DatabaseInfo SchemaVersion is '2' instead of '1'"},
        {"daily-gap", "DELETE FROM DailyData WHERE [Date] >= 35096 AND [Date] < 35125", "coverage",
         "DailyData has 0 trading days in 1996-02; every month from 1996-01 to 1996-03 needs at least 15"},
        {"tick-gap", "DELETE FROM TickTradeDaysResults WHERE [Date] >= 35125", "coverage",
         "TickTradeDaysResults has 0 trading days in 1996-03"},
        {"daily-id", "INSERT INTO DailyData VALUES (7, 35100, 0, 0, 20, 20, 20, 20)", "instrument-id",
         "CommodityID 7 in DailyData row (7, 1996-02-05) is not one of 1..6"},
        {"story-id", "INSERT INTO OverviewNews VALUES (35065, 9, 'Text')", "instrument-id",
         "CommodityID 9 in OverviewNews row (9, 1996-01-01) is not one of 0..6"},
        {"daily-row-missing", "DELETE FROM DailyData WHERE CommodityID = 2 AND [Date] = 35100",
         "missing-instrument-day", "DailyData has no Gold row on 1996-02-05, a day of the daily calendar"},
        {"ticks-missing",
         "DELETE FROM TickData WHERE CommodityID = 4 AND [DateTime] >= 35100 AND [DateTime] < 35101",
         "missing-instrument-day", "TickData has no SP500 ticks on 1996-02-05, a tick trading day"},
        {"seven-day-calendar",
         "WITH RECURSIVE d(x) AS (SELECT 35125 UNION ALL SELECT x + 1 FROM d WHERE x < 35216) "
         "INSERT OR IGNORE INTO TickTradeDaysResults SELECT x FROM d",
         "tick-window-length",
         "TickTradeDaysResults has 92 trading days in the three months from 1996-03-01; a tick game holds at "
         "most 91"},
        {"tick-off-calendar", "DELETE FROM TickTradeDaysResults WHERE [Date] = 35100", "tick-off-calendar",
         "TickData row (Cattle, 1996-02-05 09:00) falls on a day missing from TickTradeDaysResults"},
        {"empty-window",
         "DELETE FROM TickData WHERE CommodityID = 5 AND [DateTime] > 35100 + 780 / 1440.0 AND [DateTime] < "
         "35101",
         "trading-window", "TickData has no Soybean tick in the 12:45-13:15 window on 1996-02-05"},
        {"times-ten",
         "UPDATE TickData SET realprice = realprice * 10 WHERE CommodityID = 3 AND [DateTime] >= 35100 AND "
         "[DateTime] < 35101",
         "encoding", "far from the day's close"},
        {"times-ten-summary",
         "UPDATE TickData SET realprice = realprice * 10 WHERE CommodityID = 3 AND [DateTime] >= 35100 AND "
         "[DateTime] < 35101",
         "encoding", "more encoding violations"},
        {"ninth-eighth",
         "UPDATE TickData SET realprice = 580.9 WHERE CommodityID = 5 AND [DateTime] = 35100 + 570 / 1440.0",
         "encoding",
         "realprice 580.9 in TickData row (Soybean, 1996-02-05 09:30) is not Soybean cents and eighths"},
        {"thirty-second-32",
         "UPDATE TickData SET realprice = 98.32 WHERE CommodityID = 6 AND [DateTime] = 35100 + 440 / 1440.0",
         "encoding",
         "realprice 98.32 in TickData row (TBond, 1996-02-05 07:20) is not T-Bond points and two digits"},
        {"daily-32nds",
         "UPDATE DailyData SET [Open] = 98.16, High = 98.16, Low = 98.16, [Close] = 98.16 WHERE CommodityID "
         "= 6 "
         "AND [Date] = 35100",
         "encoding",
         "Close 98.16 in DailyData row (TBond, 1996-02-05) is not T-Bond points as a decimal number"},
        {"seconds",
         "UPDATE TickData SET [DateTime] = [DateTime] + 20 / 86400.0 WHERE CommodityID = 1 AND [DateTime] = "
         "35100 + 540 / 1440.0",
         "encoding", "DateTime in TickData row (Cattle, 1996-02-05 09:00:20) is not a whole minute"},
        {"text-price", "UPDATE DailyData SET [Open] = 'abc' WHERE CommodityID = 3 AND [Date] = 35100",
         "encoding", "Open 'abc' is not a number in DailyData row (Oil, 1996-02-05)"},
        {"daily-floor",
         "UPDATE DailyData SET [Open] = 0.04, Low = 0.04 WHERE CommodityID = 3 AND [Date] = 35100",
         "price-floor", "Open 0.04 in DailyData row (Oil, 1996-02-05) is at or below the price floor"},
        {"soybean-dollars", "UPDATE DailyData SET Low = 5 WHERE CommodityID = 5 AND [Date] = 35100",
         "price-floor", "Low 5 in DailyData row (Soybean, 1996-02-05) is at or below the price floor"},
        {"tick-floor",
         "UPDATE TickData SET realprice = 0.004 WHERE CommodityID = 3 AND [DateTime] = 35100 + 525 / 1440.0",
         "price-floor",
         "realprice 0.004 in TickData row (Oil, 1996-02-05 08:45) is at or below the price floor"},
        {"high-below-low", "UPDATE DailyData SET High = Low - 1 WHERE CommodityID = 1 AND [Date] = 35100",
         "high-low", "DailyData row (Cattle, 1996-02-05) does not have Low <= Open, Close <= High"},
        {"null-news",
         withoutKey("OverviewNews") + "UPDATE OverviewNews SET News = NULL WHERE CommodityID = 3;",
         "null-value", "News is null in OverviewNews row (Oil, 1996-01-01)"},
        {"null-title",
         withoutKey("sortedticknewsreleases") +
             "UPDATE sortedticknewsreleases SET NRTitle = NULL WHERE rowid = 1;",
         "null-value", "NRTitle is null in sortedticknewsreleases row"},
        {"null-price",
         withoutKey("TickData") + "UPDATE TickData SET realprice = NULL WHERE CommodityID = 2 AND [DateTime] "
                                  "= 35100 + 440 / 1440.0;",
         "null-value", "realprice is null in TickData row (Gold, 1996-02-05 07:20)"},
        {"no-disclaimer", "DELETE FROM OverviewNews WHERE CommodityID = 0", "disclaimer",
         "OverviewNews has no disclaimer text (dated 1965-10-17, CommodityID 0)"},
        {"no-story", "DELETE FROM OverviewNews WHERE CommodityID = 3 AND [Date] = 35065", "story",
         "OverviewNews has no background story for Oil dated 1996-01-01"},
        {"weekend-release",
         "INSERT INTO sortedticknewsreleases VALUES (35105, 0.5, 'Weekend Report:', 'Nothing.')", "release",
         "sortedticknewsreleases row \"Weekend Report:\" on 1996-02-10 12:00 falls on a day missing"},
        {"too-many-releases",
         "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 501) "
         "INSERT INTO sortedticknewsreleases SELECT 35100, 0.5, 'Report ' || x || ':', 'Text.' FROM n",
         "release", "releases in the three months from 1996-01-01; a tick game holds at most 500"},
        {"release-time-with-date", "UPDATE sortedticknewsreleases SET NRTime = NRDate + NRTime", "encoding",
         "is not a time of day alone"},
        {"empty-story", "UPDATE sortedticknewsreleases SET NRStory = ''", "release",
         "has an empty title or story"},
    };
    // Each case is checked on its own copy, so every violation found comes from that case's SQL
    // alone.
    expectEachNamed(cases);
}

// A stored text that is not UTF-8 (a news file in Windows-1252 written in by another tool) shows in the
// game's windows as replacement characters: each is named under encoding, and UTF-8 text of any script
// passes.
TEST_F(PriceCheckTest, TextsThatAreNotUtf8AreNamed)
{
    // CAST of a blob to TEXT keeps its bytes unchanged, so SQLite stores text that is not valid
    // UTF-8.
    const std::string cp1252 = "CAST(X'436166E9208035' AS TEXT)"; // "Caf\xe9 \x805"
    // The expected messages show each byte that is not valid UTF-8 as a \xNN escape, the form
    // excerpt produces.
    const BrokenCase cases[] = {
        {"news-cp1252",
         "UPDATE OverviewNews SET News = " + cp1252 + " WHERE CommodityID = 3 AND [Date] = 35065", "encoding",
         "News 'Caf\\xe9 \\x805' in OverviewNews row (Oil, 1996-01-01) is not UTF-8 text"},
        {"disclaimer-cp1252", "UPDATE OverviewNews SET News = News || " + cp1252 + " WHERE CommodityID = 0",
         "encoding", "(0, 1965-10-17) is not UTF-8 text"},
        {"title-cp1252",
         "UPDATE sortedticknewsreleases SET NRTitle = 'Employment ' || CAST(X'80' AS TEXT) "
         "WHERE NRTitle = 'Employment Report:'",
         "encoding",
         "NRTitle 'Employment \\x80' in sortedticknewsreleases row \"Employment \\x80\" on 1996-"},
        {"story-cp1252", "UPDATE sortedticknewsreleases SET NRStory = " + cp1252, "encoding",
         "NRStory 'Caf\\xe9 \\x805' in sortedticknewsreleases row \""},
        {"story-surrogate", "UPDATE sortedticknewsreleases SET NRStory = CAST(X'EDA080' AS TEXT)", "encoding",
         "NRStory '\\xed\\xa0\\x80' in sortedticknewsreleases row"},
        {"info-cp1252", "INSERT INTO DatabaseInfo VALUES ('Note', " + cp1252 + ")", "encoding",
         "Value 'Caf\\xe9 \\x805' in DatabaseInfo row Note is not UTF-8 text"},
        {"info-name-cp1252", "INSERT INTO DatabaseInfo VALUES (" + cp1252 + ", 'a note')", "encoding",
         "Name 'Caf\\xe9 \\x805' in DatabaseInfo is not UTF-8 text"},
    };
    expectEachNamed(cases);

    // The text mixes two-, three- and four-byte characters (U+1D11E takes four bytes in UTF-8). It
    // must leave the file with no violation at all, not merely no encoding violation.
    const auto sound = checkPriceFile(
        broken("news-utf8",
               "UPDATE OverviewNews SET News = 'Caf\u00e9 \u20ac5 \u201cquoted\u201d \U0001D11E' "
               "WHERE CommodityID = 3 AND [Date] = 35065"),
        options());
    EXPECT_TRUE(sound.empty()) << listed(sound);
}

// The data the game refuses to play, with a notice, when its load meets it: the check names each with
// its rule, so that a file can be put right before any game reads it.
TEST_F(PriceCheckTest, DataTheGameRefusesIsNamed)
{
    // Both strings start with a space so they can be appended straight after an UPDATE or SELECT.
    const std::string oilFeb5 = " WHERE CommodityID = 3 AND [Date] = 35100";
    // 525 / 1440 of a day is 08:45, the tick time the expected messages name.
    const std::string oilTick = " WHERE CommodityID = 3 AND [DateTime] = 35100 + 525 / 1440.0";
    // Several SQL lines appear twice under different rules: a NULL, unknown or text key yields
    // both the row's own violation and a missing-instrument-day, because the Oil row no longer
    // counts as Oil's. "tick-reads-beyond-single" stores 3.4e38, which fits in a float. Oil ticks
    // are read ten times larger, though, and 3.4e39 does not fit.
    const BrokenCase cases[] = {
        // Prices beyond a 32-bit float: the game would show "Infinity" and turn its figures into NaN.
        {"daily-beyond-single", "UPDATE DailyData SET High = 1e300" + oilFeb5, "price-range",
         "High 1e+300 in DailyData row (Oil, 1996-02-05) is beyond any price the game can hold"},
        {"daily-negative-beyond-single", "UPDATE DailyData SET Low = -1e300" + oilFeb5, "price-range",
         "Low -1e+300 in DailyData row (Oil, 1996-02-05) is beyond any price the game can hold"},
        {"tick-beyond-single", "UPDATE TickData SET realprice = 1e300" + oilTick, "price-range",
         "realprice 1e+300 in TickData row (Oil, 1996-02-05 08:45) is beyond any price the game can hold"},
        {"tick-reads-beyond-single", "UPDATE TickData SET realprice = 3.4e38" + oilTick, "price-range",
         "realprice 3.4e+38 in TickData row (Oil, 1996-02-05 08:45) reads as 3.4e+39, beyond any price the "
         "game can hold"},
        // Two rows for one instrument and day, or one instrument and moment, with different prices.
        {"daily-twice-other-price",
         withoutKey("DailyData") +
             "INSERT INTO DailyData SELECT CommodityID, [Date], OpenInterest, DayVolume, "
             "[Open] * 2, High * 2, Low * 2, [Close] * 2 FROM DailyData" +
             oilFeb5 + ";",
         "duplicate-key", "more than one DailyData row (Oil, 1996-02-05)"},
        {"tick-twice-other-price",
         withoutKey("TickData") +
             "INSERT INTO TickData SELECT CommodityID, [DateTime], realprice * 2 FROM "
             "TickData" +
             oilTick + ";",
         "duplicate-key", "more than one TickData row (Oil, 1996-02-05 08:45)"},
        // An instrument whose rows carry a NULL or unknown CommodityID has no rows of its own.
        {"daily-null-id",
         withoutKey("DailyData") + "UPDATE DailyData SET CommodityID = NULL WHERE CommodityID = 3;",
         "null-value", "CommodityID is null in DailyData row (null, 1995-12-01)"},
        {"daily-null-id-days",
         withoutKey("DailyData") + "UPDATE DailyData SET CommodityID = NULL WHERE CommodityID = 3;",
         "missing-instrument-day", "DailyData has no Oil row on 1995-12-01"},
        {"daily-unknown-id", "UPDATE DailyData SET CommodityID = 9 WHERE CommodityID = 3", "instrument-id",
         "CommodityID 9 in DailyData row (9, 1995-12-01) is not one of 1..6"},
        {"daily-unknown-id-days", "UPDATE DailyData SET CommodityID = 9 WHERE CommodityID = 3",
         "missing-instrument-day", "DailyData has no Oil row on 1995-12-01"},
        {"tick-unknown-id", "UPDATE TickData SET CommodityID = 7 WHERE CommodityID = 2",
         "missing-instrument-day", "TickData has no Gold ticks on 1996-01-02, a tick trading day"},
        // A tick trading day without ticks for any instrument (one instrument: ticks-missing above).
        {"tick-day-without-ticks", "DELETE FROM TickData WHERE [DateTime] >= 35100 AND [DateTime] < 35101",
         "missing-instrument-day", "TickData has no Cattle ticks on 1996-02-05, a tick trading day"},
        // Rows with a NULL or text date fall out of the game's queries.
        {"daily-null-date", withoutKey("DailyData") + "UPDATE DailyData SET [Date] = NULL" + oilFeb5 + ";",
         "null-value", "Date is null in DailyData row (Oil, null)"},
        {"daily-text-date", "UPDATE DailyData SET [Date] = '1/5/1996'" + oilFeb5, "encoding",
         "Date '1/5/1996' is not a number in DailyData row (Oil, 1/5/1996)"},
        {"daily-text-date-day", "UPDATE DailyData SET [Date] = '1/5/1996'" + oilFeb5,
         "missing-instrument-day", "DailyData has no Oil row on 1996-02-05"},
        {"tick-text-date", "UPDATE TickData SET [DateTime] = 'morning'" + oilTick, "encoding",
         "DateTime 'morning' is not a number in TickData row (Oil, morning)"},
        {"calendar-null-date",
         withoutKey("TickTradeDaysResults") + "INSERT INTO TickTradeDaysResults VALUES (NULL);", "null-value",
         "Date is null in TickTradeDaysResults"},
        // A Tick game whose news releases cannot be read (the table missing: missing-table above).
        {"releases-unreadable", "ALTER TABLE sortedticknewsreleases RENAME COLUMN NRTime TO NRMoment",
         "schema", "table sortedticknewsreleases has no column NRTime"},
        // A Daily period with no rows at all.
        {"daily-empty-period", "DELETE FROM DailyData WHERE [Date] < 35096", "coverage",
         "DailyData has 0 trading days in 1996-01"},
    };
    // Every case must be found, whichever other violations come with it.
    expectEachNamed(cases);
}

// Called without options, so the check reaches its file test before needing any window.
TEST_F(PriceCheckTest, AFileThatIsNoPriceDatabase)
{
    const std::string text = s_dir->filePath("notes.mdb").toStdString();
    writeText(text, "these are not the prices you are looking for");
    const std::string missing = s_dir->filePath("missing.mdb").toStdString();
    for (const std::string &path : {text, missing}) {
        SCOPED_TRACE(path);
        const auto violations = checkPriceFile(path);
        // A text file and a path that does not exist produce the same "file" violation.
        EXPECT_TRUE(hasViolation(violations, "file", "cannot read " + path + " as a price database"))
            << listed(violations);
    }
    // The check must not create a database file at a path that did not exist.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A FIFO, a directory and /dev/null must each be refused by type alone, without their contents
// being read.
TEST_F(PriceCheckTest, APathThatIsNoRegularFileIsRefusedAtOnce)
{
    // A writer holds the FIFO open, so that even a check that opened it would not wait for one.
    const std::string fifo = s_dir->filePath("prices.fifo").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening with O_RDWR gives this process both ends of the FIFO, so the open needs no separate
    // reader. O_NONBLOCK keeps the open itself from waiting.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    for (const std::string &path : {fifo, s_dir->path().toStdString(), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        const auto violations = checkPriceFile(path);
        // Exactly one violation: the path is refused before any other rule runs.
        ASSERT_EQ(violations.size(), 1u) << listed(violations);
        EXPECT_TRUE(hasViolation(violations, "file", path + " is not a regular file")) << listed(violations);
    }
    close(writer);
}

// A file in WAL journal mode is checked as it stands, with nothing made or written beside it, and named:
// the game reads such a file only while no changes wait in its "-wal" file.
TEST_F(PriceCheckTest, AWalModeFileIsNamedAndNothingIsWrittenBesideIt)
{
    const std::string path = broken("wal-mode", "PRAGMA journal_mode = WAL");
    namespace fs = std::filesystem;
    // Precondition: execSql left no "-wal" file behind, so any such file found later could only
    // come from the check.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    // Apart from its journal mode the copy is sound, so this must be the only violation.
    auto violations = checkPriceFile(path, options());
    ASSERT_EQ(violations.size(), 1u) << listed(violations);
    EXPECT_TRUE(hasViolation(violations, "journal-mode", path + " is in WAL journal mode"))
        << listed(violations);
    // A check that opened the file in WAL mode could leave "-wal" and "-shm" files beside it.
    // Neither may appear.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));

    // Changes of another program waiting in the "-wal" file: the file is not read at all.
    std::FILE *wal = std::fopen((path + "-wal").c_str(), "wb");
    // Writes a non-empty "-wal" beside the file, standing for changes not yet merged into it.
    ASSERT_NE(wal, nullptr);
    std::fputs("pending", wal);
    std::fclose(wal);
    // Now the check reports only the waiting changes and reads nothing of the file itself.
    violations = checkPriceFile(path, options());
    ASSERT_EQ(violations.size(), 1u) << listed(violations);
    EXPECT_TRUE(hasViolation(violations, "journal-mode", "changes waiting in " + path + "-wal"))
        << listed(violations);
    // Even with a "-wal" present, no "-shm" may be made.
    EXPECT_FALSE(fs::exists(path + "-shm"));
    // Removed so that no "-wal" file stays in the shared directory.
    fs::remove(path + "-wal");
}

TEST_F(PriceCheckTest, ABadValueIsQuotedAsAShortPrintableExcerpt)
{
    struct Case {
        const char *name;
        std::string value; // SQL
        const char *quoted;
    };
    // hex of a 500000-byte zeroblob gives 1000000 '0' characters, which replace turns into a
    // 1000000-byte text of 'x'. char(0) and char(10) put a NUL and a line feed into the value.
    const Case cases[] = {
        {"a huge text", "replace(hex(zeroblob(500000)), '0', 'x')", "Open 'xxxxxxxxxx"},
        {"a NUL byte", "'20.6' || char(0) || '0'", "Open '20.6\\x000'"},
        {"a line break", "'20.6' || char(10) || 'x'", "Open '20.6\\x0ax'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto violations =
            checkPriceFile(broken(c.name, "UPDATE DailyData SET [Open] = " + c.value +
                                              " WHERE CommodityID = 3 AND [Date] = 35100"),
                           options());
        // The listing is cut at 2000 characters so that a failure cannot print the huge value in
        // full.
        ASSERT_TRUE(hasViolation(violations, "encoding", c.quoted)) << listed(violations).substr(0, 2000);
        for (const Violation &v : violations) {
            // Every message must stay under 300 bytes, whatever the size of the bad value.
            EXPECT_LT(v.message.size(), 300u) << v.message.substr(0, 300);
            // No byte below 0x20 may appear, so NULs and line breaks must come out escaped. Bytes
            // from 0x80 up stay allowed, which keeps UTF-8 text intact.
            for (unsigned char ch : v.message)
                EXPECT_GE(ch, 0x20) << v.message.substr(0, 300);
        }
    }
}

// A daily price many times above or below the close of each day beside it is a slip (1e30 typed for a
// price, a price in other units); a lasting move of the market is not one.
TEST_F(PriceCheckTest, ADailyPriceFarFromTheDaysBesideItIsNamed)
{
    const std::string oilFeb5 = " WHERE CommodityID = 3 AND [Date] = 35100";
    struct Case {
        const char *name;
        std::string sql;
        const char *message; // nullptr: no price-jump violation
    };
    // A value is flagged only when it is far from the closes on both sides of its day. In "a
    // lasting move", the first raised day's next day is raised too, so it lies within 4 times of
    // one neighbour and nothing is flagged. "the first day" has only one neighbour and is still
    // flagged. Dividing Open and Low by 100 falls below the 1/4 bound.
    const Case cases[] = {
        {"an absurd day",
         "UPDATE DailyData SET [Open] = 1e30, High = 1e30, Low = 1e30, [Close] = 1e30" + oilFeb5,
         "Open 1e+30 of Oil on 1996-02-05 is more than 4 times the close of each day beside it ("},
        {"one absurd close", "UPDATE DailyData SET High = 1e30, [Close] = 1e30" + oilFeb5,
         "High 1e+30 of Oil on 1996-02-05 is more than 4 times the close of each day beside it"},
        {"a price in cents", "UPDATE DailyData SET [Open] = [Open] / 100, Low = Low / 100" + oilFeb5,
         "of Oil on 1996-02-05 is less than 1/4 of the close of each day beside it"},
        {"the first day",
         "UPDATE DailyData SET [Open] = 1e20, High = 1e20, Low = 1e20, [Close] = 1e20 "
         "WHERE CommodityID = 2 AND [Date] = (SELECT min([Date]) FROM DailyData)",
         "Open 1e+20 of Gold on 1995-12-01 is more than 4 times the close of each day beside it"},
        {"a lasting move",
         "UPDATE DailyData SET [Open] = [Open] * 5, High = High * 5, Low = Low * 5, "
         "[Close] = [Close] * 5 WHERE CommodityID = 3 AND [Date] >= 35100",
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto violations = checkPriceFile(broken(c.name, c.sql), options());
        // A null message stands for no price-jump violation at all. The empty text then matches
        // any price-jump message.
        if (c.message)
            EXPECT_TRUE(hasViolation(violations, "price-jump", c.message)) << listed(violations);
        else
            EXPECT_FALSE(hasViolation(violations, "price-jump", "")) << listed(violations);
    }
}
