// A game plays from what "&Begin" read: whatever another program does to the price file afterwards (a
// lock, emptying it, copying another price file over it) changes no release, story or price, and
// gives no notice.
#include "AdvanceFixture.h"

#include "news/ui/NewsReports.h"
#include "support/FileTimes.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace tarvello::test {
namespace {

// Three releases on each trading day, one for each news window of the day, and the background story
// of every instrument for the year before the game (1996), each text marked with its file.
void addNews(FixtureDb &db, const QString &file)
{
    const std::vector<QDate> days = weekdays(QDate(1997, 7, 1), 3); // the tick days of the games
    for (size_t n = 0; n < days.size(); ++n) {
        for (const auto &[time, title] : {std::pair{QTime(8, 30), "Jobs"}, std::pair{QTime(10, 0), "Claims"},
                                          std::pair{QTime(14, 30), "Fed"}}) {
            db.addNewsRelease(days[n], time,
                              QStringLiteral("%1 %2 %3").arg(file, QLatin1String(title)).arg(n + 1),
                              QStringLiteral("Story."));
        }
    }
    for (int id = 1; id <= 6; ++id)
        db.addOverviewNews(QDate(1996, 1, 1), id, QStringLiteral("%1 background %2").arg(file).arg(id));
}

// What another program does to the file after period 4.
enum class Change { Nothing, ExclusiveLock, Emptied, OtherFileCopiedOver };

class FileChangesMidGame : public AdvanceTest, public ::testing::WithParamInterface<Change> {
protected:
    // Applies the change to the game's file; `other` is a price file of its own.
    void change(FixtureDb &file, const FixtureDb &other)
    {
        switch (GetParam()) {
        case Change::Nothing:
            break;
        case Change::ExclusiveLock:
            file.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            break;
        case Change::Emptied:
            ASSERT_TRUE(QFile::resize(file.path(), 0));
            break;
        case Change::OtherFileCopiedOver: {
            QFile from(other.path()), to(file.path());
            ASSERT_TRUE(from.open(QIODevice::ReadOnly));
            ASSERT_TRUE(to.open(QIODevice::WriteOnly)); // the same file, its contents replaced
            to.write(from.readAll());
            break;
        }
        }
    }
};

TEST_P(FileChangesMidGame, TheGameShowsWhatItWouldHaveShown)
{
    FixtureDb other; // other releases, other stories, other prices
    addTickDays(other, tickDays(3));
    addNews(other, QStringLiteral("Other"));
    other.exec(QStringLiteral("UPDATE TickData SET realprice = realprice * 2"));
    other.close();

    addNews(fixture, QStringLiteral("First"));
    addTickDays(fixture, tickDays(3));
    answerSummaries(QStringLiteral("btnEnd"));
    beginNewGame({Tick, Month});
    ASSERT_TRUE(state.clock.gameDataLoaded);
    for (int period = 1; period <= 4; ++period)
        forward();

    change(fixture, other);
    w().mnuNews[2]->click(); // the background story
    EXPECT_EQ(state.settings.gameYear, 1996);
    const QString story =
        BackgroundCaption(state) + QStringLiteral(": First background %1").arg(state.chart.selectedCommodity);
    for (int period = 5; period <= 18; ++period) {
        SCOPED_TRACE(period);
        forward();
        EXPECT_EQ(state.book(Instrument::Oil).price, fixturePrice(3, (period - 1) / 6));
    }
    EXPECT_TRUE(w().btnChangePeriod->enabled());
    if (GetParam() == Change::ExclusiveLock)
        fixture.exec(QStringLiteral("ROLLBACK"));

    QStringList wanted;
    for (int day = 1; day <= 3; ++day)
        for (const char *title : {"Jobs", "Claims", "Fed"})
            wanted << QStringLiteral("First %1 %2: Story.").arg(QLatin1String(title)).arg(day);
    wanted.insert(2, story); // the releases of day 1 up to 10:00, then the story asked for
    QStringList shown;
    for (const ModalShow &show : showsOf(QStringLiteral("frmNewsDisplay")))
        shown << show.caption + QStringLiteral(": ") + show.text(QStringLiteral("txtNewsDisplay"));
    EXPECT_EQ(shown, wanted);
    for (const Notice &notice : notices())
        EXPECT_NE(notice.title, QStringLiteral("Tarvello")) << notice.message.toStdString();
    EXPECT_FALSE(programEnd.ended());
}

std::string changeName(const ::testing::TestParamInfo<Change> &info)
{
    static const char *const kNames[] = {"Nothing", "ExclusiveLock", "Emptied", "OtherFileCopiedOver"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AfterBegin, FileChangesMidGame,
                         ::testing::Values(Change::Nothing, Change::ExclusiveLock, Change::Emptied,
                                           Change::OtherFileCopiedOver),
                         changeName);

// How another price file is put in the place of the one "&Begin" read. A copy that keeps the time
// (`cp -p`, `rsync -t --inplace`, an archive unpacked over it) gives the new file the old one's
// modification time to the nanosecond.
enum class Replacement {
    RenamedOver,
    RenamedOverTimeKept,
    CopiedOverLarger,
    CopiedOverSameSize,
    CopiedOverSameSizeTimeKept
};

bool renamed(Replacement r)
{
    return r == Replacement::RenamedOver || r == Replacement::RenamedOverTimeKept;
}

bool timeKept(Replacement r)
{
    return r == Replacement::RenamedOverTimeKept || r == Replacement::CopiedOverSameSizeTimeKept;
}

class FileReplaced : public AdvanceTest, public ::testing::WithParamInterface<Replacement> {};

// "&Play Again" reads the file again once another has been put in its place: the new file's prices play,
// however it came there. The new file doubles every tick price.
TEST_P(FileReplaced, PlayAgainPlaysTheNewFile)
{
    addTickDays(fixture, tickDays(3));
    fixture.close();
    FixtureDb replacement;
    addTickDays(replacement, tickDays(3));
    replacement.exec(QStringLiteral("UPDATE TickData SET realprice = realprice * 2"));
    if (GetParam() == Replacement::CopiedOverLarger)
        replacement.exec(QStringLiteral("INSERT INTO OverviewNews VALUES (40000, 9, hex(zeroblob(20000)))"));
    replacement.close();
    ASSERT_EQ(QFileInfo(replacement.path()).size() == QFileInfo(fixture.path()).size(),
              GetParam() != Replacement::CopiedOverLarger);

    answerSummaries(QStringLiteral("btnPlayAgain"));
    beginNewGame({Tick, Month});
    ASSERT_TRUE(state.clock.gameDataLoaded);
    forward();
    EXPECT_EQ(state.book(Instrument::Oil).price, fixturePrice(3, 0));

    const struct stat played = statOf(fixture.path());
    // A clock coarser than the copy could leave the time as it was: unless it is kept, it is set past it.
    const timespec modified =
        timeKept(GetParam()) ? played.st_mtim : timespec{played.st_mtim.tv_sec + 1, played.st_mtim.tv_nsec};
    if (renamed(GetParam())) {
        setModified(replacement.path(), modified);
        ASSERT_EQ(std::rename(QFile::encodeName(replacement.path()).constData(),
                              QFile::encodeName(fixture.path()).constData()),
                  0);
    } else {
        QFile from(replacement.path()), to(fixture.path());
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        ASSERT_TRUE(to.open(QIODevice::ReadWrite | QIODevice::Truncate)); // the same file, new contents
        ASSERT_EQ(to.write(from.readAll()), from.size());
        to.close();
        setModified(fixture.path(), modified);
    }
    const struct stat replaced = statOf(fixture.path());
    ASSERT_EQ(sameTime(replaced.st_mtim, played.st_mtim), timeKept(GetParam()));
    // No program can set the change time back, but a file system whose clock is coarser than the copy
    // could show the one the game read: the file is touched until its change time moves on.
    while (sameTime(statOf(fixture.path()).st_ctim, played.st_ctim)) {
        QThread::msleep(1);
        ASSERT_EQ(chmod(QFile::encodeName(fixture.path()).constData(), played.st_mode & 07777), 0);
    }

    forwardToTheEnd();
    ASSERT_EQ(state.clock.tradeDay, 0); // played again
    forward();
    EXPECT_EQ(state.book(Instrument::Oil).price, 2 * fixturePrice(3, 0));
    for (const Notice &notice : notices())
        EXPECT_NE(notice.title, QStringLiteral("Tarvello")) << notice.message.toStdString();
}

std::string replacementName(const ::testing::TestParamInfo<Replacement> &info)
{
    static const char *const kNames[] = {"RenamedOver", "RenamedOverTimeKept", "CopiedOverLarger",
                                         "CopiedOverSameSize", "CopiedOverSameSizeTimeKept"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AfterBegin, FileReplaced,
                         ::testing::Values(Replacement::RenamedOver, Replacement::RenamedOverTimeKept,
                                           Replacement::CopiedOverLarger, Replacement::CopiedOverSameSize,
                                           Replacement::CopiedOverSameSizeTimeKept),
                         replacementName);

} // namespace
} // namespace tarvello::test
