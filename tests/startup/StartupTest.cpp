/*
 * Tests the program's start-up by queuing answers for its opening windows and then letting w() or
 * startUp run the load, which shows those windows modally. Each test then checks which forms were
 * shown, in what order and over which owner, and the state the load left behind. Agreeing leaves
 * the main window idle with the price database open. Refusing, closing the Disclaimer by its close
 * box, a database that cannot be opened, or one without a disclaimer each end the program, as
 * counted by programEnd. Two parameterized suites cover the failure kinds, with each case named by
 * its name field.
 */
#include "StartupFixture.h"

#include "common/VbDate.h"
#include "flow/ui/Startup.h"
#include "news/ui/NotificationBox.h"
#include "shell/ui/About.h"
#include "shell/ui/Disclaimer.h"
#include "support/WindowInput.h"
#include "windows/AboutWindow.h"
#include "windows/DisclaimerWindow.h"
#include "windows/NotificationBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace tarvello::test {
namespace {

using Strings = std::vector<QString>;
// Object names the modal host records the shown forms under, compared with shownForms();
// kDisclaimer, used below, is the disclaimer's text rather than a form name.
const QString kAbout = QStringLiteral("frmAboutHalvern");
const QString kDisclaimerForm = QStringLiteral("frmDisclaimer");

TEST_F(StartupTest, AgreeingLeavesTheMainWindowWaitingForAGame)
{
    // Each flag starts at the opposite of what is expected, so the checks below pass only if its
    // answer actually ran and read the database state.
    bool openDuringAbout = true;
    bool openDuringDisclaimer = false;
    // Answers are taken in show order, the first by the About window and the second by the
    // Disclaimer, and must be queued before w() starts the load that shows them.
    host.answerNext([&](forms::Form &about) {
        openDuringAbout = state.priceDatabase.DbOpen;
        ScriptedModalHost::click(QStringLiteral("cmdOK"))(about);
    });
    host.answerNext([&](forms::Form &disclaimer) {
        openDuringDisclaimer = state.priceDatabase.DbOpen;
        ScriptedModalHost::click(QStringLiteral("btnClose"))(disclaimer);
    });
    Halvern &main = w();

    // The About window opens before the database, the Disclaimer after it, both over the main window.
    ASSERT_EQ(shownForms(), (Strings{kAbout, kDisclaimerForm}));
    EXPECT_FALSE(openDuringAbout);
    EXPECT_TRUE(openDuringDisclaimer);
    EXPECT_EQ(host.shows()[0].owner, "Halvern");
    EXPECT_EQ(host.shows()[1].owner, "Halvern");
    EXPECT_EQ(host.shows()[1].text(QStringLiteral("txtNewsDisplay")), kDisclaimer);
    // Both opening windows are unloaded once answered, not just hidden.
    EXPECT_FALSE(forms.isLoaded<frmAboutHalvern>());
    EXPECT_FALSE(forms.isLoaded<frmDisclaimer>());

    // Idle: the main window up and usable, the database open, no game, the Game menu offering "&Start".
    EXPECT_FALSE(programEnd.ended());
    EXPECT_TRUE(main.visible());
    EXPECT_TRUE(main.enabled());
    EXPECT_TRUE(state.priceDatabase.DbOpen);
    EXPECT_EQ(state.priceDatabase.DbOpenFailed, 0);
    EXPECT_EQ(state.priceDatabase.DbPath, fixture.path());
    // Day 0 means no trading period has been played yet.
    EXPECT_EQ(state.clock.tradeDay, 0);
    EXPECT_EQ(main.mnuNewGame->caption(), "&Start");
    EXPECT_EQ(state.settings.level, Level::Expert);
    EXPECT_FALSE(state.settings.gameStarted);
    EXPECT_EQ(state.settings.optionsChosen, 0);
    EXPECT_EQ(state.settings.levelChosenFromMenu, 0);
    EXPECT_EQ(state.order.securitySelected, 0);
    // vb::toSerial gives the date as the serial number the settings keep.
    EXPECT_EQ(state.settings.startDate, vb::toSerial(1990, 12, 15));
    EXPECT_EQ(app.helpFile, "zelk.hlp");

    // Title, fixed size and place, whatever the screen.
    EXPECT_EQ(main.caption(), "Morvaine");
    EXPECT_EQ(main.GameName->caption(), "Tarvello");
    EXPECT_EQ(main.twipLeft(), 0);
    EXPECT_EQ(main.twipTop(), 0);
    EXPECT_EQ(main.twipWidth(), 9540);
    EXPECT_EQ(main.twipHeight(), 7220);

    // The charts' defaults: Oil charted with the moving average of 5 periods and its mean line.
    ASSERT_EQ(main.cboCommodity->listCount(), 6);
    const char *keys[] = {"Cattle", "Gold", "Oil", "SP500", "Soybean", "TBond"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(main.cboCommodity->list(i), keys[i]);
    // The combo's list index and the chart state's number differ: Oil sits at index 2 while
    // selectedCommodity holds 3.
    EXPECT_EQ(main.cboCommodity->listIndex(), 2);
    EXPECT_EQ(main.cboCommodity->text(), "Oil");
    EXPECT_EQ(state.chart.selectedCommodity, 3);
    // Only the first Graph menu entry is checked.
    for (const auto &[index, item] : main.mnuGraph)
        EXPECT_EQ(item->checked(), index == 0) << index;
    EXPECT_EQ(state.chart.graphType, "MovingAverage");
    EXPECT_EQ(state.chart.movingAveragePeriod, 5);
    EXPECT_TRUE(main.mnuMoving[0]->checked());
}

// The About window comes first, alone, then the Disclaimer: the main window is not on the screen behind
// them and shows only once both are answered, as the last step of its load.
TEST_F(StartupTest, TheMainWindowShowsOnlyAfterTheOpeningWindows)
{
    // One entry per answered window, recording whether the main window was on screen by either its
    // form flag or Qt's own visibility.
    std::vector<bool> mainOnScreen;
    const auto answer = [&](const QString &button) {
        return [&, button](forms::Form &form) {
            const Halvern &main = forms.get<Halvern>();
            mainOnScreen.push_back(main.visible() || main.isVisible());
            ScriptedModalHost::click(button)(form);
        };
    };
    host.answerNext(answer(QStringLiteral("cmdOK")));
    host.answerNext(answer(QStringLiteral("btnClose")));
    Halvern &main = w();
    ASSERT_EQ(shownForms(), (Strings{kAbout, kDisclaimerForm}));
    EXPECT_EQ(mainOnScreen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(main.visible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(forms.activeForm(), &main);
    // The tooltip is filled in by the main window's Activate, so a non-empty one shows that
    // Activate ran when the window appeared.
    EXPECT_FALSE(main.btnChangePeriod->toolTipText().isEmpty()) << "its Activate ran when it showed";
    main.setVisible(false);
}

TEST_F(StartupTest, DisagreeingEndsTheProgram)
{
    // The Disclaimer is answered with btnExit, its refusal.
    startUp(QStringLiteral("btnExit"));

    EXPECT_EQ(shownForms(), (Strings{kAbout, kDisclaimerForm}));
    EXPECT_EQ(programEnd.calls(), 1);
    EXPECT_EQ(programEnd.code(), 0);
    // After the refusal ran, the Disclaimer was no longer loaded and visible.
    EXPECT_FALSE(host.shows().back().shownAfterAnswer);
}

TEST_F(StartupTest, ClosingTheDisclaimerIsNoConsent)
{
    host.answerNext(ScriptedModalHost::click(QStringLiteral("cmdOK")));
    // The close box reaches the form as a spontaneous close event rather than a close by code; it
    // still counts as refusal, so programEnd is called once.
    host.answerNext([](forms::Form &disclaimer) { pressCloseBox(disclaimer); });
    w();

    EXPECT_EQ(shownForms(), (Strings{kAbout, kDisclaimerForm}));
    EXPECT_EQ(programEnd.calls(), 1);
}

TEST_F(StartupTest, ExitGameClosesTheDatabaseAndEnds)
{
    startUp();
    // Counted after start-up, so the drop by exactly one shows that ExitGame closed the connection
    // start-up opened.
    const int connections = db::Database::openConnections();

    ExitGame(app);

    EXPECT_EQ(programEnd.calls(), 1);
    EXPECT_EQ(programEnd.code(), 0);
    EXPECT_FALSE(state.priceDatabase.DbOpen);
    EXPECT_EQ(db::Database::openConnections(), connections - 1);

    // Again, with the database closed and no help ever opened: it simply ends.
    ExitGame(app);
    // programEnd records calls instead of leaving the test, so a second ExitGame with nothing open
    // still reaches it and the count becomes 2.
    EXPECT_EQ(programEnd.calls(), 2);
}

// A price database start-up cannot open: the About window still comes first, then the notice with
// the failure, in the box's taller layout, and the program ends without a Disclaimer.
struct OpenFailure {
    // Suffix of the test's name.
    const char *name;
    // Given the fixture and an empty temporary directory, prepares and returns the directory
    // start-up looks for the database in.
    std::function<QString(FixtureDb &fixture, QTemporaryDir &elsewhere)> programDirectory;
    // Fragment the notice's Label1 text must contain.
    const char *description;
};

class FailedOpen : public StartupTest, public testing::WithParamInterface<OpenFailure> {};

TEST_P(FailedOpen, IsReportedAndEndsTheProgram)
{
    QTemporaryDir elsewhere;
    // Set before start-up, so the database is looked for in the case's directory.
    app.programDirectory = GetParam().programDirectory(fixture, elsewhere);
    const ModalShow *notice = startUpToTheEndingNotice();
    ASSERT_NE(notice, nullptr);

    EXPECT_TRUE(notice->text(QStringLiteral("Label1")).contains(QString::fromLatin1(GetParam().description)))
        << notice->text(QStringLiteral("Label1")).toStdString();
    // The taller layout: 1620 twips here, against 1400 for the missing-disclaimer notice.
    EXPECT_EQ(notice->rect.height, 1620);
    EXPECT_EQ(notice->control(QStringLiteral("btnOkay")).rect.top, 870);
    EXPECT_EQ(notice->backColor, 0xFF0000u);
    EXPECT_EQ(state.priceDatabase.DbOpenFailed, 1);
    EXPECT_FALSE(forms.isLoaded<frmDisclaimer>());
    EXPECT_FALSE(w().visible() || w().isVisible()) << "the program ended before its main window showed";
}

INSTANTIATE_TEST_SUITE_P(
    StartupTest, FailedOpen,
    testing::Values(OpenFailure{"MissingFile", [](FixtureDb &, QTemporaryDir &empty) { return empty.path(); },
                                "Could not find the price database"},
                    OpenFailure{"CorruptFile",
                                [](FixtureDb &, QTemporaryDir &dir) {
                                    // A file with the database's name whose 4096 bytes are one
                                    // repeated byte, so it exists but is not a price database.
                                    QFile file(dir.filePath(QStringLiteral("futures.mdb")));
                                    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                                    file.write(QByteArray(4096, '\x5a'));
                                    return dir.path();
                                },
                                "is not a price database"},
                    OpenFailure{"WrongPassword",
                                [](FixtureDb &fixture, QTemporaryDir &) {
                                    // Changes the fixture's Password entry, so the password the
                                    // game opens with no longer matches; the fixture's own
                                    // directory is returned unchanged.
                                    fixture.setInfo(QStringLiteral("Password"),
                                                    QStringLiteral("not the game's"));
                                    return fixture.directory();
                                },
                                "Not a valid password"}),
    [](const testing::TestParamInfo<OpenFailure> &info) { return std::string(info.param.name); });

// A database without a disclaimer to show: the player is told so and the program ends, the database
// closed; no blank disclaimer is offered.
struct MissingDisclaimer {
    const char *name;
    const char *sql;
    QString message;
};

class NoDisclaimer : public StartupTest, public testing::WithParamInterface<MissingDisclaimer> {};

TEST_P(NoDisclaimer, IsReportedAndEndsTheProgram)
{
    // Run on the fixture database before start-up, removing, blanking or dropping the disclaimer's
    // OverviewNews data.
    fixture.exec(QString::fromLatin1(GetParam().sql));
    const ModalShow *notice = startUpToTheEndingNotice();
    ASSERT_NE(notice, nullptr);

    EXPECT_TRUE(notice->text(QStringLiteral("Label1")).startsWith(GetParam().message))
        << notice->text(QStringLiteral("Label1")).toStdString();
    // The shorter layout, compared with 1620 for the open failures.
    EXPECT_EQ(notice->rect.height, 1400);
}

INSTANTIATE_TEST_SUITE_P(
    StartupTest, NoDisclaimer,
    testing::Values(
        MissingDisclaimer{"NoRow", "DELETE FROM OverviewNews", disclaimer::missingMessage()},
        MissingDisclaimer{"BlankRow", "UPDATE OverviewNews SET News = '  '", disclaimer::missingMessage()},
        MissingDisclaimer{"QueryFails", "DROP TABLE OverviewNews", disclaimer::unreadableMessage(QString())}),
    [](const testing::TestParamInfo<MissingDisclaimer> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvello::test
