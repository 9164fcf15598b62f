/*
 * Drives LoadGameData against FixtureDb files built row by row, and checks three things: what it
 * leaves in GameState, the GameDataLoad it returns, and the hook calls RecordingHooks records.
 * Each test builds its fixture, points a GameState at it through describeGame or pointAt, then
 * loads. Daily games fill the calendar and six price series, while Tick games also fill TickDays.
 * The reuse test carries one GameState through twelve tick loads, so each step's result depends on
 * what the step before left. Failures are checked for their outcome, their message and for leaving
 * nothing marked loaded.
 */
#include "data/GameDataLoad.h"
#include "data/MarketTestSupport.h"
#include "data/TradingCalendar.h"

#include "common/VbDate.h"
#include "platform/db/Database.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

// CommodityID of Oil in the fixture tables; the expected messages name Oil as CommodityID 3.
constexpr int kOil = 3;

// Weekday calendar days from `first` on, with one Oil tick a day at 08:45.
void addTickDays(FixtureDb &fixture, Day first, int days, double quote)
{
    // Serials advance one calendar day per step, so `days` counts calendar days, not trading days:
    // 153 from 1 May 1996 reach the end of September and keep only the weekdays among them.
    for (int d = 0; d < days; ++d) {
        const double day = first.serial + d;
        // The vb::weekday values 1 and 7 are the weekend days skipped; a five-day call from Monday
        // 5 February 1996 keeps all five.
        if (vb::weekday(day) == 1 || vb::weekday(day) == 7)
            continue;
        fixture.addCalendarDay(day);
        // Each kept day gets exactly one Oil tick, so fixtures built here hold no ticks of the
        // other instruments.
        fixture.addTick(kOil, {day}, QTime(8, 45), quote);
    }
}

// Uses the describeGame overload that names no file, so callers point the state at the fixture
// with pointAt first.
void describeTick(GameState &state, GameLengthOption length, Day start)
{
    // Only OneMonth and OneQuarter are passed here; any other length would also get three months.
    // OneQuarter from 1 July 1996 ends on 1 October 1996.
    const int months = length == GameLengthOption::OneMonth ? 1 : 3;
    describeGame(state, DataKind::Tick, length, start, vb::addMonths(start.serial, months));
}

} // namespace

TEST(LoadGameData, ADailyGameLoadsTheCalendarAndSixSeries)
{
    FixtureDb fixture;
    // Oil's first day fills every column, open interest 1200 and volume 3400 among them; the raw
    // insert for the next day leaves both counts NULL to check that they load as zero.
    fixture.addDaily(3, {1990, 1, 2}, 20.1, 20.9, 19.8, 20.5, 1200, 3400);
    fixture.exec(QStringLiteral("INSERT INTO DailyData VALUES (3, %1, NULL, NULL, 21, 22, 20, 21.5)")
                     .arg(vb::toSerial(1990, 1, 3)));
    // Each other instrument gets a close on the first day only, so TBond ends with one row while
    // Oil has two.
    for (int id : {1, 2, 4, 5, 6})
        fixture.addDailyClose(id, {1990, 1, 2}, 10.0 * id);

    GameState state;
    describeGame(state, fixture, DataKind::Daily, GameLengthOption::OneMonth, {1990, 1, 1}, {1990, 2, 1});
    RecordingHooks hooks;
    const GameDataLoad load = LoadGameData(state, hooks);
    ASSERT_TRUE(load.ok()) << load.description.toStdString();
    EXPECT_TRUE(state.priceDatabase.DbOpen);
    // The calendar counts the two days that hold rows within January 1990.
    EXPECT_EQ(state.market.GameCalendar.Count, 2);

    const PriceSeries &oil = state.market.series(Instrument::Oil);
    ASSERT_EQ(oil.RowCount, 2);
    // A fresh load leaves the series' read position at its first row.
    EXPECT_EQ(oil.Cursor, 0);
    const DailyRow &first = oil.Rows[0];
    EXPECT_EQ(first.OpenInterest, 1200);
    EXPECT_EQ(first.DayVolume, 3400);
    EXPECT_FLOAT_EQ(first.Open, 20.1f);
    EXPECT_FLOAT_EQ(first.High, 20.9f);
    EXPECT_FLOAT_EQ(first.Low, 19.8f);
    EXPECT_FLOAT_EQ(first.Close, 20.5f);
    EXPECT_DOUBLE_EQ(first.Date, vb::toSerial(1990, 1, 2));
    EXPECT_EQ(oil.Rows[1].OpenInterest, 0); // a row may leave the counts empty
    EXPECT_EQ(state.market.series(Instrument::TBond).RowCount, 1);

    // Hook names are recorded in call order: the charts first, then pointer 11 and pointer 0,
    // twice over.
    EXPECT_EQ(hooks.calls, QStringList({"charts", "pointer 11", "pointer 0", "pointer 11", "pointer 0"}));
    EXPECT_TRUE(state.market.TickDays.empty());
}

TEST(LoadGameData, APeriodWithoutTradingDaysIsReportedAndLoadsNothing)
{
    FixtureDb fixture;
    fixture.addDailyClose(kOil, {1995, 6, 1}, 20.0);
    GameState state;
    // A row count left from an earlier game, which the failed load must clear, as checked below.
    state.market.series(Instrument::Oil).RowCount = 3;
    // The only row is in 1995, so the chosen year holds no trading day.
    describeGame(state, fixture, DataKind::Daily, GameLengthOption::OneYear, {1990, 1, 1}, {1991, 1, 1});
    RecordingHooks hooks;
    const GameDataLoad load = LoadGameData(state, hooks);

    EXPECT_EQ(load.outcome, LoadOutcome::NoTradingDays);
    EXPECT_EQ(load.description, QStringLiteral("The price database holds no trading day from 1/1/1990 to "
                                               "1/1/1991. Please choose another period."));
    EXPECT_EQ(state.market.GameCalendar.Count, 0);
    EXPECT_EQ(state.clock.tradeDaysInPeriod, 0);
    EXPECT_EQ(state.market.series(Instrument::Oil).RowCount, 0);
    // The last hook call sets the pointer back to 0, as it does after each failure below.
    EXPECT_EQ(hooks.calls.last(), QStringLiteral("pointer 0"));
}

TEST(LoadGameData, DatabaseFaultsEndTheLoadWithAClearFailure)
{
    struct Case {
        const char *name;
        DataKind kind;
        const char *breakage; // run on the fixture after its rows are in
        LoadOutcome outcome;
        const char *description;
    };
    // Missing tables end in ReadFailed with the general message; a NULL Close or realprice also
    // ends in ReadFailed, but with a message naming the table, instrument, moment and column.
    const Case cases[] = {
        {"daily table missing", DataKind::Daily, "DROP TABLE DailyData", LoadOutcome::ReadFailed,
         "The price database could not be read: "},
        {"tick calendar missing", DataKind::Tick, "DROP TABLE TickTradeDaysResults", LoadOutcome::ReadFailed,
         "The price database could not be read: "},
        {"tick table missing", DataKind::Tick, "DROP TABLE TickData", LoadOutcome::ReadFailed,
         "The price database could not be read: "},
        {"close missing", DataKind::Daily,
         "DROP TABLE DailyData; CREATE TABLE DailyData (CommodityID, [Date], OpenInterest, DayVolume, "
         "[Open], "
         "High, Low, [Close]); INSERT INTO DailyData VALUES (3, 32875, 1, 1, 20, 21, 19, NULL)",
         LoadOutcome::ReadFailed,
         "The price database has a DailyData row of Oil (CommodityID 3) on 1/2/1990 without a valid Close "
         "value."},
        {"tick price missing", DataKind::Tick,
         "DROP TABLE TickData; CREATE TABLE TickData (CommodityID, [DateTime], realprice); "
         "INSERT INTO TickData VALUES (3, 35096.37, NULL)",
         LoadOutcome::ReadFailed,
         "The price database has a TickData row of Oil (CommodityID 3) at 2/1/1996 8:52:48 AM without a "
         "valid "
         "realprice value."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDb fixture;
        fixture.addDailyClose(kOil, {1990, 1, 2}, 20.0);
        // Every case gets both Daily and Tick rows, so each case fails only through its own
        // breakage, which runs after these rows are in.
        addTickDays(fixture, {1996, 2, 5}, 5, 2.0);
        fixture.exec(QString::fromLatin1(c.breakage));
        GameState state;
        pointAt(state, fixture);
        if (c.kind == DataKind::Daily)
            describeGame(state, c.kind, GameLengthOption::OneYear, {1990, 1, 1}, {1991, 1, 1});
        else
            describeTick(state, GameLengthOption::OneMonth, {1996, 2, 1});
        RecordingHooks hooks;
        const GameDataLoad load = LoadGameData(state, hooks);
        EXPECT_EQ(load.outcome, c.outcome);
        // Only the start of the message is compared, so whatever follows the colon of the read
        // failures is not pinned.
        EXPECT_TRUE(load.description.startsWith(QString::fromLatin1(c.description)))
            << load.description.toStdString();
        EXPECT_EQ(hooks.calls.last(), QStringLiteral("pointer 0"));
        EXPECT_FALSE(state.market.Loaded.Complete);
    }

    GameState state;
    // A path that cannot exist fails at opening, not reading, and the handle stays closed.
    state.priceDatabase.DbPath = QStringLiteral("/nonexistent/futures.mdb");
    describeGame(state, DataKind::Daily, GameLengthOption::OneYear, {1990, 1, 1}, {1991, 1, 1});
    RecordingHooks hooks;
    const GameDataLoad load = LoadGameData(state, hooks);
    EXPECT_EQ(load.outcome, LoadOutcome::OpenFailed);
    EXPECT_FALSE(load.description.isEmpty());
    EXPECT_FALSE(state.priceDatabase.DbOpen);
}

TEST(LoadGameData, TickRecordsAreReusedOnlyForTheSamePeriodLoadedLast)
{
    FixtureDb fixture;
    addTickDays(fixture, {1996, 5, 1}, 153, 2.0); // May to September
    fixture.addDailyClose(kOil, {1990, 1, 2}, 20.0);

    // What happens before a step's tick load: nothing, a Daily game loaded, a Daily game loaded
    // and marked played, or a row written into the file.
    enum class Between { Nothing, DailyLoaded, DailyPlayed, FileWritten };
    struct Step {
        const char *name;
        Between before;
        GameLengthOption length;
        Day start;
        bool reused;
    };
    // Ticks are reused only when start and length both match the last tick load. A Daily load in
    // between keeps them, while a played Daily game or a change to the file forces a fresh read.
    // Each step compares with what the step before it loaded, so their order matters.
    const Step steps[] = {
        {"first tick game loads", Between::Nothing, GameLengthOption::OneQuarter, {1996, 7, 1}, false},
        {"same period again", Between::Nothing, GameLengthOption::OneQuarter, {1996, 7, 1}, true},
        {"same start, other length", Between::Nothing, GameLengthOption::OneMonth, {1996, 7, 1}, false},
        {"same month again", Between::Nothing, GameLengthOption::OneMonth, {1996, 7, 1}, true},
        {"same end, other start", Between::Nothing, GameLengthOption::OneQuarter, {1996, 5, 1}, false},
        {"a Daily game set up between",
         Between::DailyLoaded,
         GameLengthOption::OneQuarter,
         {1996, 5, 1},
         true},
        {"a quarter to October", Between::Nothing, GameLengthOption::OneQuarter, {1996, 7, 1}, false},
        {"a month ending with that quarter",
         Between::Nothing,
         GameLengthOption::OneMonth,
         {1996, 9, 1},
         false},
        {"after a Daily game was played",
         Between::DailyPlayed,
         GameLengthOption::OneMonth,
         {1996, 9, 1},
         false},
        {"and again", Between::Nothing, GameLengthOption::OneMonth, {1996, 9, 1}, true},
        {"the file written since", Between::FileWritten, GameLengthOption::OneMonth, {1996, 9, 1}, false},
        {"and again from it", Between::Nothing, GameLengthOption::OneMonth, {1996, 9, 1}, true},
    };
    // One state spans all steps, since reuse depends on what the earlier loads left in it.
    GameState state;
    pointAt(state, fixture);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        RecordingHooks hooks;
        if (s.before == Between::FileWritten) {
            // The file grows: the same file, other contents.
            fixture.exec(QStringLiteral("INSERT INTO OverviewNews VALUES (40000, 9, hex(zeroblob(20000)))"));
        } else if (s.before != Between::Nothing) {
            describeGame(state, DataKind::Daily, GameLengthOption::OneYear, {1990, 1, 1}, {1991, 1, 1});
            ASSERT_TRUE(LoadGameData(state, hooks).ok());
            // Loading a Daily game alone keeps the ticks reusable (the sixth step); only this
            // marking as played ends it.
            if (s.before == Between::DailyPlayed)
                state.market.LoadedDataType = DataKind::Daily; // what its first "&Forward" click leaves
        }
        describeTick(state, s.length, s.start);
        // Filling the news before each load checks that every load, reused or not, empties it.
        state.news.newsItems.resize(600);
        const GameDataLoad load = LoadGameData(state, hooks);
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        EXPECT_EQ(load.reusedTicks, s.reused);
        // The initializing hook appears only when ticks are read from the file, while end ticks is
        // called either way.
        EXPECT_EQ(hooks.called(QStringLiteral("initializing shown")), !s.reused);
        EXPECT_TRUE(hooks.called(QStringLiteral("end ticks")));
        EXPECT_TRUE(state.news.newsItems.empty());
        // TickDays holds one entry per calendar day, and its ends match the calendar's whether
        // reused or read.
        ASSERT_EQ(state.market.TickDays.size(), static_cast<size_t>(state.market.GameCalendar.Count));
        EXPECT_DOUBLE_EQ(state.market.TickDays.front().Date, state.market.GameCalendar.Days.front());
        EXPECT_DOUBLE_EQ(state.market.TickDays.back().Date, state.market.GameCalendar.Days.back());
    }
}

TEST(LoadGameData, AFailedTickLoadIsNeverReused)
{
    FixtureDb fixture;
    addTickDays(fixture, {1996, 2, 1}, 29, 2.0);
    // Renaming the table makes the tick read fail after the initializing hook has run.
    fixture.exec(QStringLiteral("ALTER TABLE TickData RENAME TO Elsewhere"));
    GameState state;
    pointAt(state, fixture);
    describeTick(state, GameLengthOption::OneMonth, {1996, 2, 1});
    RecordingHooks hooks;
    EXPECT_EQ(LoadGameData(state, hooks).outcome, LoadOutcome::ReadFailed);
    EXPECT_TRUE(hooks.called(QStringLiteral("initializing hidden")));
    EXPECT_TRUE(hooks.called(QStringLiteral("end ticks")));

    // With the table back, the same period loads again, and reusedTicks stays false because the
    // failed load left nothing to reuse.
    fixture.exec(QStringLiteral("ALTER TABLE Elsewhere RENAME TO TickData"));
    const GameDataLoad again = LoadGameData(state, hooks);
    ASSERT_TRUE(again.ok()) << again.description.toStdString();
    EXPECT_FALSE(again.reusedTicks);
    // The last trading day's Oil entry is filled from the restored table.
    EXPECT_FLOAT_EQ(state.market.TickDays.back().Blocks[kOil].Slots[6].Price, 20.0f);
}

TEST(LoadGameData, OneDatabaseHandleServesEveryLoad)
{
    FixtureDb fixture;
    fixture.addDailyClose(kOil, {1990, 1, 2}, 20.0);
    GameState state;
    describeGame(state, fixture, DataKind::Daily, GameLengthOption::OneYear, {1990, 1, 1}, {1991, 1, 1});
    // Counting before the loads keeps handles opened elsewhere out of the comparison.
    const int before = db::Database::openConnections();
    RecordingHooks hooks;
    for (int load = 0; load < 3; ++load)
        ASSERT_TRUE(LoadGameData(state, hooks).ok());
    // Three loads through one state open one connection between them, and CloseDatabase releases
    // it.
    EXPECT_EQ(db::Database::openConnections(), before + 1);
    CloseDatabase(state.priceDatabase);
    EXPECT_EQ(db::Database::openConnections(), before);
}
