/*
 * Tests the CSV reader, the CSV-to-price-file import and the price file writer. Most cases build a
 * fresh CsvFixture, spoil one input, run importCsvToFile, and then compare the messages it returns
 * with the output it leaves. Messages give the full file path, the line and the text. A failed
 * import must leave any previous output byte for byte, with no partial file and no lock. A
 * successful import is checked by querying the written SQLite file with queryRows. The round trip
 * is also checked by running checkPriceFile over it. FullDisk limits the size of every SQLite file
 * through an auto-extension, and the reader is also fed from memory.
 */
#include "CsvFixture.h"
#include "FuturesDbTestSupport.h"
#include "ProgramRun.h"

#include "futures-db/Csv.h"
#include "futures-db/CsvImport.h"
#include "futures-db/PriceCheck.h"
#include "futures-db/PriceFile.h"
#include "futures-db/Sample.h"
#include "futures-db/TradingTimes.h"

#include "common/Instrument.h"

#include <QDate>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

using namespace tarvello;
using namespace tarvello::futuresdb;
using namespace futuresdbtest;

TEST(Csv, QuotedFieldsLinesAndLineEnds)
{
    struct Case {
        const char *name;
        std::string text;
        std::vector<CsvRecord> records;
    };
    const Case cases[] = {
        {"plain", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"crlf and no final newline", "a,b\r\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a\n",
         {{1, {"a"}}}},
        {"blank lines skipped", "a\n\n\nb\n", {{1, {"a"}}, {4, {"b"}}}},
        {"empty fields", ",,\n", {{1, {"", "", ""}}}},
        {"quoted comma and quote", "\"x, \"\"y\"\"\",z\n", {{1, {"x, \"y\"", "z"}}}},
        {"quoted newline keeps the line count",
         "\"one\ntwo\",3\nnext\n",
         {{1, {"one\ntwo", "3"}}, {3, {"next"}}}},
        {"quoted empty field is a record", "\"\"\n", {{1, {""}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CsvRecord> records;
        std::string error;
        // parseCsv appends to records and returns false with a message in error. The message is
        // printed if the parse fails.
        ASSERT_TRUE(parseCsv(c.text, "f.csv", records, error)) << error;
        ASSERT_EQ(records.size(), c.records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.records[i].line);
            EXPECT_EQ(records[i].fields, c.records[i].fields);
        }
    }

    struct Bad {
        std::string text;
        const char *error;
    };
    const Bad bad[] = {
        {"a\n\"never closed,1\n2\n", "f.csv:2: a quoted field is not closed"},
        {"a\n\"x\"y,1\n", "f.csv:2: text after the closing quote of a field"},
    };
    for (const Bad &b : bad) {
        std::vector<CsvRecord> records;
        std::string error;
        EXPECT_FALSE(parseCsv(b.text, "f.csv", records, error));
        EXPECT_EQ(error, b.error);
    }
}

TEST(CsvImport, RoundTripIntoTheGamesEncodings)
{
    CsvFixture fixture;
    const std::string out = fixture.path("futures.mdb");
    const auto errors = importCsvToFile(fixture.sources(), out);
    ASSERT_TRUE(errors.empty()) << errors.front();

    // The three fixture days come back from TickTradeDaysResults as 35100 to 35102, so 35100 is 5
    // February 1996. These are TBond's fixture prices, under CommodityID 6.
    EXPECT_EQ(
        queryRows(out, "SELECT [Open], High, Low, [Close], DayVolume, OpenInterest FROM DailyData "
                       "WHERE CommodityID = 6 AND [Date] = 35100"),
        (std::vector<std::vector<std::string>>{{"98.5", "98.96875", "98.25", "98.75", "12000", "34000"}}));
    EXPECT_EQ(queryRows(out, "SELECT count(*) FROM DailyData"),
              (std::vector<std::vector<std::string>>{{"18"}}));
    EXPECT_EQ(queryRows(out, "SELECT [Date] FROM TickTradeDaysResults"),
              (std::vector<std::vector<std::string>>{{"35100.0"}, {"35101.0"}, {"35102.0"}}));
    // Each instrument's first tick of 5 February, in its tick encoding.
    const auto firstTicks =
        queryRows(out, "SELECT CommodityID, realprice, round(([DateTime] - 35100) * 1440) FROM TickData "
                       "WHERE [DateTime] < 35101 GROUP BY CommodityID HAVING [DateTime] = min([DateTime])");
    // These are the game's tick encodings. TBond's 98.5 is 98 and 16/32, stored as 98.16.
    // Soybean's 580.50 is 580 and 4/8, stored as 580.4. The other four store a tenth of the price,
    // for example Oil's 20.50 as 2.05. The minutes are slot 1's reference minute, because the
    // fixture's earliest tick each day is there.
    EXPECT_EQ(firstTicks, (std::vector<std::vector<std::string>>{{"1", "7.2", "540.0"},
                                                                 {"2", "40.13", "440.0"},
                                                                 {"3", "2.05", "525.0"},
                                                                 {"4", "35.34", "510.0"},
                                                                 {"5", "580.4", "570.0"},
                                                                 {"6", "98.16", "440.0"}}));
    EXPECT_EQ(queryRows(out, "SELECT News FROM OverviewNews WHERE CommodityID = 3"),
              (std::vector<std::vector<std::string>>{{"A year of Oil, \"quoted\".\nSecond line."}}));
    // The disclaimer story is a row the import adds itself, under CommodityID 0.
    EXPECT_EQ(queryRows(out, "SELECT News FROM OverviewNews WHERE CommodityID = 0 AND [Date] = 24032"),
              (std::vector<std::vector<std::string>>{{disclaimerText()}}));
    // NRTime is a fraction of a day. 08:30 comes back as 30600 seconds and 14:15:30 as 51330.
    EXPECT_EQ(
        queryRows(out, "SELECT NRDate, round(NRTime * 86400), NRTitle, NRStory FROM sortedticknewsreleases"),
        (std::vector<std::vector<std::string>>{
            {"35100.0", "30600.0", "Employment Report:", "Jobs rose, a lot."},
            {"35101.0", "51330.0", "Policy Decision:", "Rates unchanged."}}));

    // The imported file keeps every rule the game relies on, within the range it covers.
    CheckOptions options;
    // The check is narrowed to February 1996 and the single story year, so the three-day fixture
    // is complete for it. The minimum of three days a month matches the fixture.
    options.dailyFrom = options.tickFrom = QDate(1996, 2, 1);
    options.dailyUntil = options.tickUntil = QDate(1996, 3, 1);
    options.minDaysPerMonth = 3;
    options.storyFirstYear = options.storyLastYear = 1996;
    const auto violations = checkPriceFile(out, options);
    EXPECT_TRUE(violations.empty()) << listed(violations);
}

TEST(CsvImport, AUnicodeTextFileImportsAsItsUtf8Twin)
{
    // Every table's rows after an import whose Oil daily, Gold tick and releases files encode saves.
    const auto imported = [](const std::function<std::string(const std::string &)> &encode) {
        CsvFixture fixture;
        writeText(
            fixture.path("news/Releases.csv"),
            "Date,Time,Title,Story\n1996-02-05,08:30,Caf\u00e9 Report:,\"Prices \u20ac, \U0001D11E.\"\n");
        // Each file is read back and rewritten, so the encoding applies to the fixture's own
        // contents.
        for (const char *file : {"daily/Oil.csv", "ticks/Gold.csv", "news/Releases.csv"})
            writeText(fixture.path(file), encode(readText(fixture.path(file))));
        const std::string out = fixture.path("futures.mdb");
        EXPECT_EQ(importCsvToFile(fixture.sources(), out), std::vector<std::string>{});
        std::vector<std::vector<std::string>> all;
        for (const char *table : {"DailyData", "TickTradeDaysResults", "TickData", "OverviewNews",
                                  "sortedticknewsreleases", "DatabaseInfo"}) {
            const auto rows = queryRows(out, std::string("SELECT * FROM ") + table);
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    };
    // The UTF-8 import is the reference. Both UTF-16 byte orders must give the same rows in every
    // table.
    const auto utf8 = imported([](const std::string &text) { return text; });
    ASSERT_FALSE(utf8.empty());
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
        EXPECT_EQ(imported([&](const std::string &text) { return utf16(text, bigEndian); }), utf8);
    }
}

TEST(CsvImport, BadRowsAreNamedByFileAndLineAndNothingIsWritten)
{
    struct Case {
        const char *file;
        std::string text;
        const char *error;
    };
    const std::string day = "1996-02-05,20.50,20.80,20.40,20.60,1,1\n";
    // Each message here starts at the file name; the loop puts the folder's full path in front.
    // The tab case is a UTF-16 file with tab-separated fields. The 2 << 20 row is two MiB of
    // digits, twice the row limit.
    const Case cases[] = {
        {"daily/Oil.csv", kDailyHeader + day + "1996-02-30,20.50,20.80,20.40,20.60,1,1\n",
         "Oil.csv:3: date '1996-02-30' is not a date in the form yyyy-mm-dd"},
        {"daily/Oil.csv", kDailyHeader + day + "1996-02-06,20.50,20.30,20.40,20.60,1,1\n",
         "Oil.csv:3: the prices do not have Low <= Open, Close <= High"},
        {"daily/Oil.csv", kDailyHeader + day + "1996-02-06,20.50,20.80,20.40,abc,1,1\n",
         "Oil.csv:3: Close 'abc' is not a number"},
        {"daily/Oil.csv", kDailyHeader + day + day, "Oil.csv:3: date 1996-02-05 is already on line 2"},
        {"daily/Oil.csv", kDailyHeader + day + "1996-02-06,20.50,20.80\n",
         "Oil.csv:3: expected 7 fields (Date,Open,High,Low,Close,Volume,OpenInterest), found 3"},
        {"daily/Oil.csv", kDailyHeader + day + "1996-02-06,20.50,20.80,20.40,20.60,-5,1\n",
         "Oil.csv:3: Volume '-5' is not a whole number from 0 to 2147483647"},
        {"daily/Oil.csv", "Date,Open,High,Low,Close\n" + day,
         "Oil.csv:1: the first line must be the header Date,Open,High,Low,Close,Volume,OpenInterest"},
        {"daily/Oil.csv", utf16("Date\tOpen\tHigh\tLow\tClose\tVolume\tOpenInterest\n", false),
         "Oil.csv:1: the first line must be the header Date,Open,High,Low,Close,Volume,OpenInterest (this "
         "one "
         "has tabs between its fields: save the file as CSV, with commas)"},
        {"daily/Oil.csv", kDailyHeader, "Oil.csv:2: the file has no rows"},
        {"daily/Gold.csv", kDailyHeader + std::string("1996-02-05,0.05,401,0.05,400,1,1\n"),
         "Gold.csv:2: Open 0.05 is at or below the price floor of 0.05"},
        {"daily/TBond.csv", kDailyHeader + std::string("1996-02-05,98.16,99,98,98.5,1,1\n"),
         "TBond.csv:2: Open 98.16 is not a whole number of 32nds"},
        {"daily/Soybean.csv", kDailyHeader + std::string("1996-02-05,580.5,582,579,581.3,1,1\n"),
         "Soybean.csv:2: Close 581.3 is not a whole number of eighths of a cent"},
        {"ticks/Oil.csv", "DateTime,Price\n1996-02-05 8:45,20.50\n",
         "Oil.csv:2: date and time '1996-02-05 8:45' is not in the form yyyy-mm-dd HH:MM"},
        {"ticks/Oil.csv", "DateTime,Price\n1996-02-05 08:45:15,20.50\n",
         "Oil.csv:2: date and time '1996-02-05 08:45:15' is not in the form yyyy-mm-dd HH:MM"},
        {"ticks/Oil.csv", "DateTime,Price\n1996-02-05 08:45,20.50\n1996-02-05 08:45,20.51\n",
         "Oil.csv:3: time 1996-02-05 08:45 is already on line 2"},
        {"ticks/TBond.csv", "DateTime,Price\n1996-02-05 07:20,98.16\n",
         "TBond.csv:2: Price 98.16 is not a whole number of 32nds"},
        {"news/OverviewNews.csv", "Date,Instrument,News\n1996-01-01,Copper,Text\n",
         "OverviewNews.csv:2: instrument 'Copper' is not one of Cattle, Gold, Oil, SP500, Soybean, TBond"},
        {"news/OverviewNews.csv", "Date,Instrument,News\n1996-01-01,Oil,One\n1996-01-01,oil,Two\n",
         "OverviewNews.csv:3: a story for oil on 1996-01-01 is already on line 2"},
        {"news/Releases.csv", "Date,Time,Title,Story\n1996-02-05,25:00,Title:,Story\n",
         "Releases.csv:2: time '25:00' is not in the form HH:MM or HH:MM:SS"},
        {"news/Releases.csv", "Date,Time,Title,Story\n1996-02-05,08:30,Title:,\n",
         "Releases.csv:2: the title and the story must not be empty"},
        {"news/Releases.csv", "Date,Time,Title,Story\n1996-02-05,08:30,Title:,\"Never closed\n",
         "Releases.csv:2: a quoted field is not closed"},
        {"news/Releases.csv",
         "Date,Time,Title,Story\n1996-02-05,08:30,Title:,One\n1996-02-05,08:30,Title:,Two\n",
         "Releases.csv:3: the same release is already on line 2"},
        {"ticks/Oil.csv",
         "DateTime,Price\n1996-02-05 08:45,20.50\n1996-02-05 08:46,20.50\n1996-02-05 08:45,20.51\n",
         "Oil.csv:4: time 1996-02-05 08:45 is already on line 2"},
        {"daily/Oil.csv", kDailyHeader + day + std::string(2 << 20, '9') + "\n",
         "Oil.csv:3: the row is longer than 1 MiB"},
        {"daily/Oil.csv", kDailyHeader + day + "1996-02-06,0x1p4,20.80,20.40,20.60,1,1\n",
         "Oil.csv:3: Open '0x1p4' is not a number"},
        // What a spreadsheet's plain "CSV" saves on Windows (Windows-1252): "Café €5 “quoted”".
        {"news/Releases.csv",
         "Date,Time,Title,Story\n1996-02-05,08:30,Title:,One\n"
         "1996-02-06,09:00,Caf\xE9 \x80"
         "5 \x93quoted\x94,Story\n",
         "Releases.csv:3: Title 'Caf\\xe9 \\x805 \\x93quoted\\x94' is not UTF-8 text; save the file as CSV "
         "UTF-8"},
        {"news/OverviewNews.csv",
         "Date,Instrument,News\n1996-01-01,Oil,\"Caf\xE9 \x80"
         "5 \x93quoted\x94\nSecond line.\"\n",
         "OverviewNews.csv:2: News 'Caf\\xe9 \\x805 \\x93quoted\\x94\\x0aSecond line.' is not UTF-8 text; "
         "save the file as CSV UTF-8"},
        {"news/Releases.csv",
         "\xEF\xBB\xBF"
         "Date,Time,Title,Story\n1996-02-05,08:30,Title:,Caf\xE9 \x80"
         "5\n",
         "Releases.csv:2: Story 'Caf\\xe9 \\x805' is not UTF-8 text; save the file as CSV UTF-8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        CsvFixture fixture;
        // Only the named file is replaced; every other input stays as the fixture wrote it.
        writeText(fixture.path(c.file), c.text);
        const std::string out = fixture.path("futures.mdb");
        // This previous output must survive the failed import unchanged.
        writeText(out, "the previous file");
        const auto errors = importCsvToFile(fixture.sources(), out);
        // Messages start with the file's full path, then the line.
        const std::string folder = std::filesystem::path(c.file).parent_path().string();
        // The expected text is the folder's absolute path, a slash, and then the case's message.
        // For example, daily/Oil.csv gives fixture.path("daily") + "/Oil.csv:3: ...".
        EXPECT_TRUE(hasText(errors, fixture.path(folder) + "/" + c.error))
            << (errors.empty() ? "no errors" : errors.front());
        EXPECT_EQ(readText(out), "the previous file");
        // A failed import leaves no partial file and no lock file beside the output.
        EXPECT_TRUE(partialFiles(out).empty());
        EXPECT_FALSE(std::filesystem::exists(out + ".lock"));
    }
}

TEST(CsvImport, ARepeatedKeyNamesTheLineOfTheRowWritten)
{
    CsvFixture fixture;
    // Line 2 holds the key first but is a bad row: line 3 is the row written. The first repeat finds the
    // lines written before it; the later ones, of rows before it and after it, find theirs as well, and
    // so do the repeats of the next file.
    writeText(fixture.path("ticks/Oil.csv"), "DateTime,Price\n"
                                             "1996-02-05 08:45,abc\n"
                                             "1996-02-05 08:45,20.50\n"
                                             "1996-02-05 08:46,20.50\n"
                                             "1996-02-05 08:45,20.51\n"
                                             "1996-02-05 08:47,20.50\n"
                                             "1996-02-05 08:47,20.52\n"
                                             "1996-02-05 08:46,20.52\n");
    writeText(fixture.path("ticks/SP500.csv"), "DateTime,Price\n"
                                               "1996-02-05 09:30,353.40\n"
                                               "1996-02-05 09:31,353.40\n"
                                               "1996-02-05 09:31,353.45\n");
    const std::string oil = fixture.path("ticks/Oil.csv"), sp500 = fixture.path("ticks/SP500.csv");
    EXPECT_EQ(importCsvToFile(fixture.sources(), fixture.path("futures.mdb")),
              (std::vector<std::string>{oil + ":2: Price 'abc' is not a number",
                                        oil + ":5: time 1996-02-05 08:45 is already on line 3",
                                        oil + ":7: time 1996-02-05 08:47 is already on line 6",
                                        oil + ":8: time 1996-02-05 08:46 is already on line 4",
                                        sp500 + ":4: time 1996-02-05 09:31 is already on line 3"}));
}

TEST(CsvImport, ATextThatIsNotUtf8IsABadRowThatHoldsNoKey)
{
    // Line 2 holds the key first, in Windows-1252; line 3, the same row saved again as UTF-8, is the one
    // the import would write: it repeats no row. A release's title is part of its key, so a second
    // release of the same broken title is a bad row of its own, not a repeat of the first.
    struct Case {
        const char *file;
        std::string text;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"news/OverviewNews.csv",
         "Date,Instrument,News\n1996-01-01,Oil,Caf\xE9\n1996-01-01,Oil,Caf\xC3\xA9\n",
         {":2: News 'Caf\\xe9' is not UTF-8 text; save the file as CSV UTF-8"}},
        {"news/Releases.csv",
         "Date,Time,Title,Story\n1996-02-05,08:30,Title:,Caf\xE9\n1996-02-05,08:30,Title:,Caf\xC3\xA9\n",
         {":2: Story 'Caf\\xe9' is not UTF-8 text; save the file as CSV UTF-8"}},
        {"news/Releases.csv",
         "Date,Time,Title,Story\n1996-02-05,08:30,Caf\xE9:,One\n1996-02-05,08:30,Caf\xE9:,Two\n",
         {":2: Title 'Caf\\xe9:' is not UTF-8 text; save the file as CSV UTF-8",
          ":3: Title 'Caf\\xe9:' is not UTF-8 text; save the file as CSV UTF-8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.errors.front());
        CsvFixture fixture;
        writeText(fixture.path(c.file), c.text);
        std::vector<std::string> errors;
        for (const std::string &e : c.errors)
            errors.push_back(fixture.path(c.file) + e);
        EXPECT_EQ(importCsvToFile(fixture.sources(), fixture.path("futures.mdb")), errors);
    }
}

TEST(CsvImport, PricesTheGameCannotReadBackExactlyAreRefused)
{
    struct Case {
        const char *name;
        const char *folder; // "daily" or "ticks"
        Instrument instrument;
        const char *value;
        const char *error;   // nullptr: the price is imported
        double stored = 0.0; // what an imported price is stored as
    };
    // 3.4028234e38 is the largest finite 32-bit float and imports. 3.5e38 lies beyond it, and
    // 1e400 beyond a double too; both still get the range message, not "not a number". Infinities
    // and NaN spelled out are refused as numbers. For Oil ticks, stored as tenths, 65536.14 is
    // stored as 6553.614 and still reads back exactly, while 65536.15 would not.
    const Case cases[] = {
        {"the largest Single", "daily", Instrument::Oil, "3.4028234e38", nullptr, 3.4028234e38},
        {"beyond a Single", "daily", Instrument::Oil, "3.5e38",
         "Open 3.5e38 is beyond any price the game can hold (a 32-bit float)"},
        {"beyond a Single below zero", "daily", Instrument::Oil, "-3.5e38",
         "Open -3.5e38 is beyond any price the game can hold (a 32-bit float)"},
        {"beyond a double", "daily", Instrument::Oil, "1e400",
         "Open 1e400 is beyond any price the game can hold (a 32-bit float)"},
        {"an infinity", "daily", Instrument::Oil, "inf", "Open 'inf' is not a number"},
        {"not a number", "daily", Instrument::Oil, "nan", "Open 'nan' is not a number"},
        {"beyond a Single on a grid", "daily", Instrument::TBond, "3.5e38",
         "Open 3.5e38 is beyond any price the game can hold (a 32-bit float)"},

        {"a tick beyond the encoding's integers", "ticks", Instrument::Oil, "9.3e16",
         "Price 9.3e16 is too large for a tick the game reads exactly (as a 32-bit float)"},
        {"a tick far beyond them", "ticks", Instrument::Oil, "1e17",
         "Price 1e17 is too large for a tick the game reads exactly (as a 32-bit float)"},
        {"a tick beyond a Single", "ticks", Instrument::Oil, "3.5e38",
         "Price 3.5e38 is beyond any price the game can hold (a 32-bit float)"},
        {"a tick beyond a double", "ticks", Instrument::Oil, "1e400",
         "Price 1e400 is beyond any price the game can hold (a 32-bit float)"},
        {"a tick not a number", "ticks", Instrument::Oil, "NaN", "Price 'NaN' is not a number"},
        {"the largest tenth read exactly", "ticks", Instrument::Oil, "65536.14", nullptr, 6553.614},
        {"a tenth the game reads as another", "ticks", Instrument::Oil, "65536.15",
         "Price 65536.15 is too large for a tick the game reads exactly (as a 32-bit float): it would "
         "read as 65536.16"},
        {"the largest eighths read exactly", "ticks", Instrument::Soybean, "131072", nullptr, 131072.0},
        {"eighths the game reads as others", "ticks", Instrument::Soybean, "131072.125",
         "Price 131072.125 is too large for a tick the game reads exactly (as a 32-bit float): it "
         "would read as 131072"},
        {"the largest 32nds read exactly", "ticks", Instrument::TBond, "131072", nullptr, 131072.0},
        {"32nds the game reads as others", "ticks", Instrument::TBond, "131072.03125",
         "Price 131072.03125 is too large for a tick the game reads exactly (as a 32-bit float): it "
         "would read as 131072"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CsvFixture fixture;
        const std::string v = c.value;
        const bool daily = std::string(c.folder) == "daily";
        // A daily row uses the value for all four prices, so the Low ≤ Open, Close ≤ High check
        // holds and the Close can be read back. A tick row puts the value at 09:00.
        fixture.write(c.folder, c.instrument,
                      daily ? kDailyHeader + ("1996-02-05," + v + "," + v + "," + v + "," + v + ",1,1\n")
                            : "DateTime,Price\n1996-02-05 09:00," + v + "\n");
        const std::string out = fixture.path("futures.mdb");
        writeText(out, "the previous file");
        const auto errors = importCsvToFile(fixture.sources(), out);
        const std::string file =
            fixture.path(c.folder) + "/" + std::string(instrumentKey(c.instrument)) + ".csv";
        if (c.error) {
            EXPECT_TRUE(hasText(errors, file + ":2: " + c.error))
                << (errors.empty() ? "no errors" : errors.front());
            EXPECT_EQ(readText(out), "the previous file");
            continue;
        }
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Tick rows are looked up by instrument only, because the fixture's own ticks for that
        // instrument were replaced by this single row.
        const std::string id = std::to_string(commodityId(c.instrument));
        const auto rows = queryRows(out, daily ? "SELECT [Close] FROM DailyData WHERE CommodityID = " + id +
                                                     " AND [Date] = 35100"
                                               : "SELECT realprice FROM TickData WHERE CommodityID = " + id);
        ASSERT_EQ(rows.size(), 1u);
        // The comparison is exact: the stored text must parse back to the double the case names.
        EXPECT_EQ(std::stod(rows[0][0]), c.stored);
    }
}

TEST(CsvImport, EveryBadRowIsReportedAndMissingFilesAreNamed)
{
    CsvFixture fixture;
    // Both rows have a bad price and empty Volume and OpenInterest. Both are reported, so reading
    // goes on after the first error.
    writeText(fixture.path("daily/Oil.csv"),
              std::string(kDailyHeader) + "1996-02-05,x,1,1,1,,\n1996-02-06,1,1,1,y,,\n");
    // A missing daily file is named. With both news files gone, the folder is named instead of
    // each file.
    std::filesystem::remove(fixture.path("daily/Cattle.csv"));
    std::filesystem::remove(fixture.path("news/OverviewNews.csv"));
    std::filesystem::remove(fixture.path("news/Releases.csv"));
    const std::string out = fixture.path("futures.mdb");
    const auto errors = importCsvToFile(fixture.sources(), out);
    EXPECT_TRUE(hasText(errors, "Oil.csv:2: Open 'x' is not a number"));
    EXPECT_TRUE(hasText(errors, "Oil.csv:3: Close 'y' is not a number"));
    EXPECT_TRUE(hasText(errors, fixture.path("daily/Cattle.csv") + ": cannot open the file"));
    EXPECT_TRUE(hasText(errors, fixture.path("news") + ": has neither OverviewNews.csv nor Releases.csv"));
    // With any error, no output file is created.
    EXPECT_FALSE(std::filesystem::exists(out));
}

namespace {
// While it lives, every SQLite file opened holds at most `pages` pages, as a file on a nearly full disk
// does: a write beyond them fails with the engine's "database or disk is full".
class FullDisk {
public:
    explicit FullDisk(int pages)
    {
        // limit is a plain function pointer with no user data, so the page count reaches it
        // through the static s_pages.
        s_pages = pages;
        // SQLite runs an auto-extension on every connection the process opens afterwards, until it
        // is cancelled in the destructor.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&limit));
    }
    ~FullDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&limit)); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    static int limit(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        // max_page_count caps the database's size, so a write that needs more pages fails with
        // "database or disk is full".
        const std::string pragma = "PRAGMA max_page_count = " + std::to_string(s_pages);
        return sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
    }
    static inline int s_pages = 0;
};
} // namespace

TEST(CsvImport, AFullDiskIsItsOnlyError)
{
    CsvFixture fixture;
    // Oil's history fills the disk; the files after it are not read, so none of them is called empty.
    std::string rows = kDailyHeader;
    // This is 5000 consecutive days from 1 January 1980, many more rows than thirty pages can
    // hold.
    for (int day = 0; day < 5000; ++day)
        rows += QDate(1980, 1, 1).addDays(day).toString(Qt::ISODate).toStdString() + ",20.5,21,20,20.5,1,1\n";
    fixture.write("daily", Instrument::Oil, rows);
    const std::string out = fixture.path("futures.mdb");
    ImportSummary summary;
    std::vector<std::string> errors;
    {
        // The cap lasts only for the import; it ends with this block.
        const FullDisk disk(30);
        errors = importCsvToFile(fixture.sources(), out, &summary);
    }
    // There is exactly one error. The files after Oil are never read, so none of them is reported
    // as missing or empty.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(": database or disk is full"), std::string::npos) << errors[0];
    // The summary counts the same single error that was returned.
    EXPECT_EQ(summary.errors, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(partialFiles(out).empty());
}

TEST(CsvImport, AnOutputThatIsOneOfTheInputsIsRefused)
{
    struct Case {
        const char *name;
        std::string out;   // relative to the fixture
        std::string input; // the input it names
    };
    const Case cases[] = {
        {"daily file", "daily/Oil.csv", "daily/Oil.csv"},
        {"tick file", "ticks/Gold.csv", "ticks/Gold.csv"},
        {"news file", "news/Releases.csv", "news/Releases.csv"},
        {"another spelling", "ticks/../daily/./Cattle.csv", "daily/Cattle.csv"},
        {"a link to an input", "link.mdb", "daily/TBond.csv"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CsvFixture fixture;
        // The link is made in every case, but only the last case writes through it. The import
        // must resolve it to daily/TBond.csv.
        std::filesystem::create_symlink(fixture.path("daily/TBond.csv"), fixture.path("link.mdb"));
        const std::string before = readText(fixture.path(c.input));
        const auto errors = importCsvToFile(fixture.sources(), fixture.path(c.out));
        ASSERT_EQ(errors.size(), 1u);
        // The error names the input by its plain fixture path, however the output path was
        // spelled.
        EXPECT_NE(errors.front().find("is the input file " + fixture.path(c.input)), std::string::npos)
            << errors.front();
        EXPECT_EQ(readText(fixture.path(c.input)), before);
        EXPECT_TRUE(partialFiles(fixture.path(c.out)).empty());
    }
}

TEST(CsvImport, ABadFieldIsQuotedAsAShortPrintableExcerpt)
{
    struct Case {
        const char *name;
        std::string field;
        const char *quoted; // how the message starts to quote it
    };
    // The huge number looks like a valid decimal of almost 1 MiB. Numbers are quoted without
    // apostrophes, and the excerpt is cut after a few characters.
    const Case cases[] = {
        // Huge, yet within the longest row a file may hold (kMaxCsvRecordBytes).
        {"a huge field", std::string((1 << 20) - 100, '7') + "x", "Close '7777777777"},
        {"a huge number", "0." + std::string((1 << 20) - 100, '0') + "1", "Close 0.0000000000"},
        {"a NUL byte",
         std::string("20.6\0"
                     "0",
                     6),
         "Close '20.6\\x000'"},
        {"control characters", "20\t.6\x1b", "Close '20\\x09.6\\x1b'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CsvFixture fixture;
        writeText(fixture.path("daily/Oil.csv"),
                  std::string(kDailyHeader) + "1996-02-05,20.50,20.80,20.40," + c.field + ",1,1\n");
        const auto errors = importCsvToFile(fixture.sources(), fixture.path("futures.mdb"));
        ASSERT_EQ(errors.size(), 1u);
        const std::string &e = errors.front();
        EXPECT_NE(e.find(c.quoted), std::string::npos) << e.substr(0, 300);
        // However long the field, the message may exceed the file path by fewer than 200
        // characters.
        EXPECT_LT(e.size(), fixture.path("daily/Oil.csv").size() + 200) << e.substr(0, 300);
        EXPECT_EQ(e.find('\0'), std::string::npos);
        // Every byte must be printable, so NUL and control characters must show up as \xNN
        // escapes.
        for (unsigned char ch : e)
            EXPECT_GE(ch, 0x20) << e.substr(0, 300);
    }
}

TEST(CsvImport, AStaleTemporaryFileIsCleared)
{
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "an import that writes" : "an import that fails");
        CsvFixture fixture;
        if (!sound)
            writeText(fixture.path("daily/Oil.csv"), std::string(kDailyHeader) + "1996-02-05,x,1,1,1,,\n");
        const std::string out = fixture.path("futures.mdb");
        // The leftover has the temporary file's name, the output plus ".partial-" and a process
        // id, here the one gonePid returns.
        writeText(out + ".partial-" + std::to_string(gonePid()), "left by a killed import");
        EXPECT_EQ(importCsvToFile(fixture.sources(), out).empty(), sound);
        // The leftover is cleared whether the import writes the output or fails.
        EXPECT_TRUE(partialFiles(out).empty());
        EXPECT_EQ(std::filesystem::exists(out), sound);
    }
}

TEST(PriceFileDeathTest, AWriteEndedBySignalRemovesItsTemporaryFile)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("futures.mdb").toStdString();
    writeText(out, "the previous file");
    PriceData data;
    data.daily = {{3, 35100, 1, 1, 20, 21, 19, 20.5}};
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // EXPECT_EXIT runs the block in a child process. Exit code 3 means the partial file or
        // lock was not there mid-write. Exit code 4 means the write returned without the callback
        // raising. Either one fails the KilledBySignal expectation.
        EXPECT_EXIT(
            {
                removePartialFileOnSignal();
                std::string error;
                writePriceFile(out, data, error, [&] {
                    // Ended while the rows are in the temporary file, before they are committed.
                    if (partialFiles(out).size() != 1 || !std::filesystem::exists(out + ".lock"))
                        std::_Exit(3);
                    // The signal ends the child inside the write. The handler set up by
                    // removePartialFileOnSignal must then remove the partial file and the lock.
                    std::raise(sig);
                });
                std::_Exit(4);
            },
            ::testing::KilledBySignal(sig), "");
        // Back in the parent, the previous output must be untouched and nothing temporary may be
        // left.
        EXPECT_TRUE(partialFiles(out).empty());
        EXPECT_FALSE(std::filesystem::exists(out + ".lock"));
        EXPECT_EQ(readText(out), "the previous file");
    }
}

TEST(PriceFile, AFailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const std::string out = dir.filePath("futures.mdb").toStdString();
    writeText(out, "the previous file");
    PriceData data;
    // Two identical daily rows break the table's uniqueness, so the write fails inside SQLite
    // after the temporary file already exists.
    data.daily = {{3, 35100, 1, 1, 20, 21, 19, 20.5}, {3, 35100, 1, 1, 20, 21, 19, 20.5}};
    std::string error;
    EXPECT_FALSE(writePriceFile(out, data, error));
    EXPECT_NE(error.find("UNIQUE constraint failed"), std::string::npos) << error;
    EXPECT_EQ(readText(out), "the previous file");
    EXPECT_TRUE(partialFiles(out).empty());

    // Without the duplicate, the same write succeeds over the same previous file.
    data.daily.pop_back();
    ASSERT_TRUE(writePriceFile(out, data, error)) << error;
    EXPECT_EQ(queryRows(out, "SELECT Name, Value FROM DatabaseInfo ORDER BY Name"),
              (std::vector<std::vector<std::string>>{{"Password", "kxq"}, {"SchemaVersion", "1"}}));
}

TEST(Csv, ARowBeyondTheLongestOrBrokenIsReportedAndReadingGoesOn)
{
    // This row is one byte over the longest a record may be.
    const std::string longRow(kMaxCsvRecordBytes + 1, 'x');
    struct Case {
        const char *name;
        std::string text;
        const char *problem;
        std::vector<CsvRecord> after; // the records read after the problem
    };
    const Case cases[] = {
        {"a row beyond the longest",
         "a\n" + longRow + "\nb,c\n",
         "f.csv:2: the row is longer than 1 MiB",
         {{3, {"b", "c"}}}},
        {"a quoted field beyond the longest",
         "a\n\"" + longRow + "\nb\"\nc\n",
         "f.csv:2: the row is longer than 1 MiB",
         {{3, {"b\""}}, {4, {"c"}}}},
        {"a row of the longest is read",
         "a\n" + std::string(kMaxCsvRecordBytes, 'y') + "\nb\n",
         nullptr,
         {{2, {std::string(kMaxCsvRecordBytes, 'y')}}, {3, {"b"}}}},
        {"text after a closing quote",
         "a\n\"x\"y,1\nb\n",
         "f.csv:2: text after the closing quote of a field",
         {{3, {"b"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t at = 0;
        CsvReader reader(
            [&](char *to, std::size_t size) -> long {
                const std::size_t n = std::min(size, c.text.size() - at);
                std::memcpy(to, c.text.data() + at, n);
                at += n;
                return static_cast<long>(n);
            },
            "f.csv");
        CsvRecord record;
        std::string problem;
        ASSERT_EQ(reader.next(record, problem), CsvReader::Next::Record);
        EXPECT_EQ(record.fields, std::vector<std::string>{"a"});
        if (c.problem) {
            ASSERT_EQ(reader.next(record, problem), CsvReader::Next::Problem);
            // rfind(prefix, 0) returns 0 only when problem starts with prefix.
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        }
        for (const CsvRecord &expected : c.after) {
            ASSERT_EQ(reader.next(record, problem), CsvReader::Next::Record) << problem;
            EXPECT_EQ(record.line, expected.line);
            EXPECT_EQ(record.fields, expected.fields);
        }
        EXPECT_EQ(reader.next(record, problem), CsvReader::Next::End);
    }
}

TEST(Csv, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("fifo.csv").toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer holds the FIFO open, so that a reader that opened it would find no end rather than block.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string folder = dir.filePath("folder.csv").toStdString();
    std::filesystem::create_directory(folder);
    const std::string device = dir.filePath("zero.csv").toStdString();
    // The device is reached through a link; the message names both the link and its target.
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string file = dir.filePath("file.csv").toStdString();
    writeText(file, "a,b\n");
    struct Case {
        std::string path;
        std::string problem; // empty: read
    };
    const Case cases[] = {
        {fifo, fifo + " is a FIFO (a named pipe), which the import does not read"},
        {folder, folder + " is a folder, not a CSV file"},
        {device, device + " (a link to /dev/zero) is a device, which the import does not read"},
        {file, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // An empty expected prefix matches any text, so the next check confirms a regular file has
        // no problem at all.
        EXPECT_EQ(inputFileProblem(c.path).rfind(c.problem, 0), 0u) << inputFileProblem(c.path);
        EXPECT_EQ(inputFileProblem(c.path).empty(), c.problem.empty());
        // Opened directly, the reader gives a non-regular file a single Problem and then End. It
        // neither reads it nor blocks on it.
        CsvReader reader(c.path);
        CsvRecord record;
        std::string problem;
        if (c.problem.empty()) {
            ASSERT_EQ(reader.next(record, problem), CsvReader::Next::Record) << problem;
            EXPECT_EQ(record.fields, (std::vector<std::string>{"a", "b"}));
        } else {
            ASSERT_EQ(reader.next(record, problem), CsvReader::Next::Problem);
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        }
        EXPECT_EQ(reader.next(record, problem), CsvReader::Next::End);
    }
    close(writer);
}

TEST(CsvImport, OnlyPlainDecimalsArePrices)
{
    struct Case {
        const char *text;
        double close; // 0: refused as no number
    };
    // A close of 0 marks a refused text. The accepted forms have an optional sign, digits with an
    // optional point, and an exponent that has digits. Hex, infinities, NaN, suffixes and inner
    // spaces are refused. Open and Low at 0.10 and High at 90 bracket every accepted close, so the
    // number itself is the only possible error.
    const Case cases[] = {
        {"20.60", 20.6}, {"+20.60", 20.6}, {"2.06e1", 20.6}, {"2060E-2", 20.6}, {"20.", 20.0}, {"0x1p4", 0},
        {"0X14", 0},     {"inf", 0},       {"Infinity", 0},  {"nan(1)", 0},     {"1e", 0},     {"1.2.3", 0},
        {"20.6f", 0},    {"- 20", 0},      {".", 0},         {"e5", 0},         {"20 .6", 0},  {"1e+", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CsvFixture fixture;
        fixture.write("daily", Instrument::Oil,
                      std::string(kDailyHeader) + "1996-02-05,0.10,90,0.10," + c.text + ",1,1\n");
        const std::string out = fixture.path("futures.mdb");
        const auto errors = importCsvToFile(fixture.sources(), out);
        if (c.close == 0) {
            EXPECT_EQ(errors, std::vector<std::string>{fixture.path("daily/Oil.csv") + ":2: Close '" +
                                                       c.text + "' is not a number"});
            continue;
        }
        ASSERT_TRUE(errors.empty()) << errors.front();
        const auto rows = queryRows(out, "SELECT [Close] FROM DailyData WHERE CommodityID = 3");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::stod(rows[0][0]), c.close);
    }
}

TEST(CsvImport, ErrorsAreListedAsTheCheckListsViolations)
{
    CsvFixture fixture;
    std::string rows = kDailyHeader;
    for (int day = 1; day <= 1000; ++day) {
        char date[16];
        // The dates cycle through 12 × 28 values, so they repeat from row 337. Every row has a bad
        // price, so none holds a key and no repeat errors appear.
        std::snprintf(date, sizeof date, "1990-%02d-%02d", 1 + (day - 1) / 28 % 12, 1 + (day - 1) % 28);
        // Every row a bad price; every tenth a bad volume as well.
        rows += std::string(date) + ",x,1,1,1," + (day % 10 == 0 ? "-1" : "") + ",\n";
    }
    fixture.write("daily", Instrument::Oil, rows);
    ImportSummary summary;
    const auto errors = importCsvToFile(fixture.sources(), fixture.path("futures.mdb"), &summary);
    const std::string file = fixture.path("daily/Oil.csv");
    // Twenty of each kind in the order they were met, then how many more of each.
    ASSERT_EQ(errors.size(), 2u * kViolationsListedPerRule + 2);
    EXPECT_EQ(errors[0], file + ":2: Open 'x' is not a number");
    EXPECT_TRUE(hasText(errors, file + ":11: Volume '-1' is not a whole number"));
    EXPECT_TRUE(hasText(errors, file + ":201: Volume '-1' is not a whole number"));
    EXPECT_FALSE(hasText(errors, file + ":211: "));
    EXPECT_EQ(errors[errors.size() - 2], "... and 980 more number errors");
    EXPECT_EQ(errors.back(), "... and 80 more count errors");
    // The summary counts all 1100 errors, listed or not. The empty Volume and OpenInterest fields
    // of the other rows add none.
    EXPECT_EQ(summary.errors, 1100);
    EXPECT_FALSE(std::filesystem::exists(fixture.path("futures.mdb")));
}

TEST(CsvImport, AnInputThatIsNoRegularFileIsRefusedByNameBeforeTheLock)
{
    CsvFixture fixture;
    const std::string oil = fixture.path("daily/Oil.csv"), gold = fixture.path("ticks/Gold.csv"),
                      releases = fixture.path("news/Releases.csv");
    std::filesystem::remove(oil);
    std::filesystem::create_directory(oil);
    std::filesystem::remove(gold);
    std::filesystem::create_symlink("/dev/zero", gold);
    std::filesystem::remove(releases);
    std::filesystem::create_symlink(fixture.path("daily"), releases);
    const std::string tbond = fixture.path("ticks/TBond.csv");
    std::filesystem::remove(tbond);
    ASSERT_EQ(mkfifo(tbond.c_str(), 0600), 0);
    // A writer holds the FIFO open, so that an import that opened it would find no end rather than block.
    const int writer = open(tbond.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string out = fixture.path("futures.mdb");
    writeText(out, "the previous file");
    // Another run holds the output: the inputs are refused before the lock is even tried.
    const OutputLock other(out);
    ASSERT_TRUE(other.held());
    ImportSummary summary;
    const auto errors = importCsvToFile(fixture.sources(), out, &summary);
    close(writer);
    // The errors follow the order of the daily, ticks and news folders, and Gold comes before
    // TBond within ticks.
    ASSERT_EQ(errors.size(), 4u) << errors.front();
    EXPECT_EQ(errors[0].rfind(oil + " is a folder, not a CSV file", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind(gold + " (a link to /dev/zero) is a device", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind(tbond + " is a FIFO (a named pipe)", 0), 0u) << errors[2];
    EXPECT_EQ(errors[3].rfind(releases + " (a link to " + fixture.path("daily") + ") is a folder", 0), 0u)
        << errors[3];
    EXPECT_EQ(summary.errors, 4);
    EXPECT_EQ(readText(out), "the previous file");
    EXPECT_TRUE(partialFiles(out).empty());
}

TEST(CsvImport, FilesBesideTheInputsAreNamedAsNotImported)
{
    CsvFixture fixture;
    // A daily file the import does not read, a stray text file and a subfolder give only warnings.
    // The import still succeeds.
    writeText(fixture.path("daily/Copper.csv"), "Date,Open,High,Low,Close,Volume,OpenInterest\n");
    writeText(fixture.path("news/notes.txt"), "to do");
    std::filesystem::create_directory(fixture.path("ticks/old"));
    ImportSummary summary;
    const auto errors = importCsvToFile(fixture.sources(), fixture.path("futures.mdb"), &summary);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // 18 rows: the six fixture instruments for three days each, with Copper left out.
    EXPECT_EQ(summary.written.daily, 18u);
    const std::string dailyNames = "Cattle.csv, Gold.csv, Oil.csv, SP500.csv, Soybean.csv, TBond.csv";
    std::vector<std::string> expected = {
        fixture.path("daily/Copper.csv") + " is not imported: the import reads only " + dailyNames +
            " from " + fixture.path("daily"),
        fixture.path("news/notes.txt") +
            " is not imported: the import reads only OverviewNews.csv, Releases.csv from " +
            fixture.path("news"),
        fixture.path("ticks/old") + " is not imported: the import reads only " + dailyNames + " from " +
            fixture.path("ticks"),
    };
    auto warnings = summary.warnings;
    // Both lists are sorted before comparing, so the order of the warnings does not matter.
    std::sort(warnings.begin(), warnings.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(warnings, expected);

    // One folder for the daily and the news files: each of those files is imported.
    ImportSummary shared;
    ImportSources sources = fixture.sources();
    std::filesystem::rename(fixture.path("news/OverviewNews.csv"), fixture.path("daily/OverviewNews.csv"));
    sources.newsDir = sources.dailyDir;
    EXPECT_TRUE(importCsvToFile(sources, fixture.path("futures.mdb"), &shared).empty());
    // notes.txt is no longer in a source folder. The daily folder's OverviewNews.csv is read as
    // news, so no warning is given for it.
    EXPECT_EQ(shared.warnings.size(), 2u); // Copper.csv and the tick folder's "old"
    EXPECT_TRUE(hasText(shared.warnings, "Copper.csv is not imported"));
}
