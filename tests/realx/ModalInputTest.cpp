// Modal windows and the end-of-game window, answered by the player's keys and clicks through the X
// server: each window that comes takes its input, and the game takes input again once it has gone.
#include "RealXGame.h"

#include "platform/forms/XEventSend.h"
#include "platform/print/WindowPrinter.h"
#include "state/GameState.h"
#include "windows/Halvern.h"
#include "windows/frmEndofGame.h"
#include "windows/frmTimePeriod.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace tarvello::realx {
namespace {

// The print system of a machine with no printer: every print ends in the game's message box.
class NoPrinterSpooler final : public print::PrintSpooler {
public:
    QString defaultPrinter() override { return {}; }
    bool submit(const QString &, const QString &, const QString &) override { return false; }
};

class ModalInput : public RealXGame {
protected:
    ModalInput()
    {
        if (app) // none when the player could not reach the X server: the failure is reported
            app->printer = &printer_;
    }

    // On the game's thread: the print box, while it is up.
    static QMessageBox *printBox()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible())
                return box;
        }
        return nullptr;
    }
    frmEndofGame *endOfGame() { return static_cast<frmEndofGame *>(visibleForm("frmEndofGame")); }
    frmTimePeriod *timePeriod() { return static_cast<frmTimePeriod *>(visibleForm("frmTimePeriod")); }

    // A click on the main window where nothing acts on it: the game's name.
    void clickBackInTheMainWindow()
    {
        clickOn([this]() -> QWidget * { return w().GameName; });
    }

    // The end-of-game window on the screen as the X server has it (mapped, its frame too), taking input
    // and with the keyboard.
    void waitForEndOfGameOnTheScreen()
    {
        waitFor("the end-of-game window up", [this] { return endOfGame() != nullptr; });
        const auto id = static_cast<xcb_window_t>(onGame([this] { return endOfGame()->winId(); }));
        if (!eventuallyHere([this, id] { return x->viewable(id) && x->viewable(x->topLevelOf(id)); }))
            stop("the end-of-game window never came on the screen (" + whereTheKeyboardIs() + ")");
        waitForWindow("frmEndofGame");
    }

    // The main window at rest has the keyboard, and "&Forward" by Alt+F moves exactly one period.
    void forwardByKeys()
    {
        if (!eventuallyHere([this] { return keyboardIn([this]() -> QWidget * { return &w(); }); }))
            stop("the main window never had the keyboard back (" + whereTheKeyboardIs() + ")");
        const int16_t day = onGame([this] { return state.clock.tradeDay; });
        hands->altTap('f');
        settle();
        EXPECT_TRUE(eventually([this, day] { return state.clock.tradeDay == day + 1; }))
            << "Alt+F moved no period " << scene();
        waitForRest("the period after Alt+F");
    }

    // Minimizes a window as a taskbar does for the player (an ICCCM request to the window manager),
    // and waits until it has left the screen; false when the window manager, once it has taken the
    // request in, left it there (icewm minimizes no window owned by another).
    bool minimize(const std::function<QWidget *()> &window)
    {
        const auto id = static_cast<xcb_window_t>(onGame([&window] { return window()->winId(); }));
        xcb_client_message_event_t iconify{};
        iconify.response_type = XCB_CLIENT_MESSAGE;
        iconify.format = 32;
        iconify.window = id;
        iconify.type = x->atom("WM_CHANGE_STATE");
        iconify.data.data32[0] = 3; // IconicState
        forms::sendEvent(x->get(), false, x->root(),
                         XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, iconify);
        if (!x->windowManagerRoundTrip(kStepBoundMs))
            stop("the window manager acted on no request (" + whereTheKeyboardIs() + ")");
        return !x->viewable(id);
    }

private:
    NoPrinterSpooler spooler_;
    print::DefaultPrinter printer_{spooler_};
};

// Help > "&Print Screen" with no printer puts up the game's message box: each way a person answers it
// closes it, and the main window then takes the keys again.
TEST_F(ModalInput, ThePrintBoxAnswersEveryWayAndTheGameTakesInputAfter)
{
    play([this] {
        startGame();
        const auto box = [] { return static_cast<QWidget *>(printBox()); };
        const struct {
            const char *what;
            bool keys;     // waits for the keyboard in the box
            bool closeBox; // needs a window manager's frame
            std::function<void()> answer;
        } cases[] = {
            {"Return", true, false, [this] { hands->tap(keysym::kReturn); }},
            {"Escape", true, false, [this] { hands->tap(keysym::kEscape); }},
            {"a click on OK", false, false,
             [this] {
                 clickOn([]() -> QWidget * {
                     QMessageBox *shown = printBox();
                     return shown ? shown->button(QMessageBox::Ok) : nullptr;
                 });
             }},
            {"its close box", false, true, [this, &box] { hands->clickFrame(closeBoxOf(box)); }},
        };
        for (const auto &c : cases) {
            if (c.closeBox && noWindowManager)
                continue; // nothing draws a close box
            SCOPED_TRACE(c.what);
            chooseMenu(menu(&Halvern::mnuHowtoPlay), menu(&Halvern::mnuPrint));
            waitFor("the print box on the screen, taking input", [] { return takesInput(printBox()); });
            waitForSettled(box);
            EXPECT_EQ(onGame([] { return printBox()->text().toStdString(); }),
                      "The form could not be printed.");
            if (c.keys && !eventuallyHere([this, &box] { return keyboardIn(box); }))
                stop("the print box never had the keyboard (" + whereTheKeyboardIs() + ")");
            c.answer();
            waitFor("the print box closed", [] { return printBox() == nullptr; });
            forwardByKeys();
        }
    });
}

// At Novice before any game, Game > "&End" and "&Play Again" double-clicked bring the Time Period
// dialog up from within the summary's procedure. Its time period chosen by a click and a double click,
// the dialog still takes the keys and clicks that follow: "&Begin" closes it and loads the game.
class ThePlayAgainDialog : public ModalInput, public ::testing::WithParamInterface<bool> {};

TEST_P(ThePlayAgainDialog, TakesInputAfterDoubleClicks)
{
    const bool byKeys = GetParam();
    play([this, byKeys] {
        toTheMainWindow();
        chooseMenu(menu(&Halvern::mnuSettings), [](Halvern &m) { return m.mnuLevel[0]; });
        waitFor("Novice ticked", [this] { return w().mnuLevel[0]->checked(); });
        chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuEnd));
        waitForShown("frmEndofGame");
        hands->doubleClick(screenPoint([this]() -> QWidget * { return endOfGame()->btnRestartGame; }));
        waitForShown("frmTimePeriod");
        clickOn([this]() -> QWidget * { return timePeriod()->optSelect[1]; });
        waitFor("the random time period chosen", [this] { return timePeriod()->optSelect[1]->value(); });
        waitForSettled([this]() -> QWidget * { return timePeriod(); });
        hands->doubleClick(screenPoint([this]() -> QWidget * { return timePeriod()->optSelect[0]; }));
        waitFor("the time period to select offered", [this] {
            const frmTimePeriod *dialog = timePeriod();
            return dialog && dialog->optSelect[0]->value() && dialog->Combo1->visible();
        });
        if (byKeys) {
            if (!eventuallyHere(
                    [this] { return keyboardIn([this]() -> QWidget * { return timePeriod(); }); }))
                stop("the Time Period dialog never had the keyboard (" + whereTheKeyboardIs() + ")");
            hands->tap(0xff09); // Tab
            hands->altTap('b');
        } else {
            clickOn([this]() -> QWidget * { return timePeriod()->cmdBegin; });
        }
        waitFor("the dialog closed and the game loaded", [this] {
            return !visibleForm("frmTimePeriod") && state.clock.gameDataLoaded &&
                   w().btnChangePeriod->enabled();
        });
        EXPECT_EQ(onGame([this] { return state.settings.level; }), Level::Novice);
        clickOn([this]() -> QWidget * { return w().btnChangePeriod; });
        waitForRest("the first period");
    });
}

INSTANTIATE_TEST_SUITE_P(BeginBy, ThePlayAgainDialog, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "TabAndAltB" : "AClick";
                         });

// Game > "&Restart" during a game shows the end-of-game window without waiting. Chosen again while the
// window is up, behind the main window the player clicked or minimized, it brings the window back on
// the screen with the keyboard: Return answers "&Continue", and the game goes on in the same period.
TEST_F(ModalInput, RestartChosenAgainBringsItsWindowBackForReturn)
{
    play([this] {
        startGame();
        const struct {
            const char *what;
            bool minimizes; // needs a window manager to minimize the window
        } cases[] = {{"after a click in the main window", false}, {"minimized", true}};
        for (const auto &c : cases) {
            if (c.minimizes && noWindowManager)
                continue; // nothing minimizes a window
            SCOPED_TRACE(c.what);
            const int16_t day = onGame([this] { return state.clock.tradeDay; });
            chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
            waitForShown("frmEndofGame");
            // openbox minimizes the window's owner with it: the player has no menu to choose then.
            const bool asked = windowManager() != "openbox";
            const bool minimized =
                c.minimizes && asked && minimize([this]() -> QWidget * { return endOfGame(); });
            if (c.minimizes && !minimized) {
                std::printf("%s minimizes no end-of-game window alone\n", windowManager().c_str());
                waitForWindow("frmEndofGame");
                hands->tap(keysym::kReturn); // put away: the player cannot minimize it here
                waitFor("the end-of-game window closed", [this] { return endOfGame() == nullptr; });
                continue;
            }
            if (!c.minimizes)
                clickBackInTheMainWindow();
            chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
            waitForEndOfGameOnTheScreen();
            hands->tap(keysym::kReturn);
            waitFor("the end-of-game window closed", [this] { return endOfGame() == nullptr; });
            waitForRest("the game going on");
            EXPECT_EQ(onGame([this] { return state.clock.tradeDay; }), day) << "a period was played";
        }
    });
}

// Game > "&End" while Game > "&Restart"'s window is up hides that window and shows it again, waiting
// for the answer: it comes on the screen, and Return or a click on "&Continue" answers it.
TEST_F(ModalInput, EndOverRestartShowsItsWindowForTheAnswer)
{
    play([this] {
        startGame();
        const struct {
            const char *what;
            std::function<void()> answer;
        } cases[] = {
            {"Return", [this] { hands->tap(keysym::kReturn); }},
            {"a click on \"&Continue\"",
             [this] { clickOn([this]() -> QWidget * { return endOfGame()->btnContinue; }); }},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
            waitForShown("frmEndofGame");
            clickBackInTheMainWindow();
            chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuEnd));
            waitFor("the End command waiting for its window",
                    [this] { return state.clock.endCommandWaiting; });
            waitForEndOfGameOnTheScreen();
            c.answer();
            waitFor("the end-of-game window closed", [this] { return endOfGame() == nullptr; });
            waitForRest("the game going on");
        }
    });
}

} // namespace
} // namespace tarvello::realx
