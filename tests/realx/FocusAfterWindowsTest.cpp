#include "RealXGame.h"

#include "platform/forms/WindowSystem.h"
#include "platform/help/HelpViewer.h"
#include "windows/Halvern.h"
#include "windows/NewsWindow.h"
#include "windows/frmTradeConfirmation.h"

#include <QApplication>
#include <QMenuBar>
#include <QTextBrowser>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <sys/types.h>

namespace tarvello::realx {
namespace {

using FocusAfterWindows = RealXGame;

bool stopped(pid_t pid)
{
    return processState(pid) == 'T';
}

// The window manager held up, as a loaded machine holds it when it gives it no time: stopped until the
// end of the scope, however the test leaves it.
class WindowManagerHeldUp {
public:
    explicit WindowManagerHeldUp(pid_t pid) : pid_(pid) { ::kill(pid_, SIGSTOP); }
    ~WindowManagerHeldUp() { ::kill(pid_, SIGCONT); }
    WindowManagerHeldUp(const WindowManagerHeldUp &) = delete;
    WindowManagerHeldUp &operator=(const WindowManagerHeldUp &) = delete;

private:
    pid_t pid_;
};

// The player closes the news window with a double click and types a quantity at once, before the window
// manager has moved the keyboard: the X server still sends the keys to the news window, and they land
// in the quantity box all the same; also when the game is busy and takes in the close and the digits
// together, while the report that showed the news still holds the main window; and when the machine holds
// the window manager still for longer than a double click takes, while it holds the clicks on a window
// until it has passed them on (openbox and fluxbox do): the two clicks still reach the game as one double
// click, as a person's do.
TEST_F(FocusAfterWindows, DigitsTypedAsTheNewsWindowClosesLandInTheBox)
{
    enum class While { AtOnce, GameBusy, WindowManagerHeldUp };
    const pid_t manager = windowManagerProcess();
    play([this, manager] {
        startGame();
        for (const While how : {While::AtOnce, While::GameBusy, While::WindowManagerHeldUp}) {
            if (how == While::WindowManagerHeldUp && (noWindowManager || manager <= 0))
                continue;
            SCOPED_TRACE(how == While::AtOnce     ? "at once"
                         : how == While::GameBusy ? "the game busy as the player closes and types"
                                                  : "the window manager held up through the double click");
            toQuantityStep();
            hands->altTap('n');
            waitForWindow("frmNewsDisplay");
            const QPoint text = newsText();
            {
                std::optional<BusyGame> busy;
                std::optional<WindowManagerHeldUp> held;
                std::jthread letGo;
                if (how == While::GameBusy)
                    busy.emplace();
                if (how == While::WindowManagerHeldUp) {
                    held.emplace(manager);
                    waitFor("the window manager stopped", [manager] { return stopped(manager); });
                    // Longer than any double-click time here (Qt's 400 ms, openbox's 500 ms), from before
                    // the first click.
                    letGo = std::jthread([manager] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                        ::kill(manager, SIGCONT);
                    });
                }
                hands->doubleClick(text);
                hands->type("73");
                hands->sync();
            }
            settle();
            EXPECT_TRUE(eventually([this] { return w().inputUnits->text() == QStringLiteral("73"); }))
                << "the box holds \"" << onGame([this] { return w().inputUnits->text().toStdString(); })
                << "\"";
            EXPECT_TRUE(eventuallyHere([this] { return keyboardInTheBox(); })) << scene();
            backToRest();
        }
    });
}

// Each window the player closes at the quantity step, or on the way to it, leaves the keyboard in the
// quantity box: the main window is the active one, to Qt and to the X server, and a digit typed lands
// in the box. After a fill the main window has the keyboard back at once, and the next order is opened
// by the keyboard.
TEST_F(FocusAfterWindows, TheQuantityBoxHasTheKeyboardAfterAWindowCloses)
{
    const auto confirmation = [this]() -> frmTradeConfirmation * {
        return static_cast<frmTradeConfirmation *>(visibleForm("frmTradeConfirmation"));
    };
    // A fill whose confirmation the player closes by `close`, and the next order up to its quantity.
    const auto fillThenNextOrder = [this, &confirmation](const std::function<void()> &close) {
        toQuantityStep();
        toVerification();
        toConfirmation();
        close();
        waitFor("the confirmation closed", [&confirmation] { return confirmation() == nullptr; });
        waitForRest("the end of the order");
        EXPECT_TRUE(eventuallyHere([this] {
            return keyboardIn([this]() -> QWidget * { return &w(); }) &&
                   onGame([] { return QApplication::focusWidget() != nullptr; });
        })) << "after the fill: "
            << scene();
        toQuantityStep();
    };
    play([this, &confirmation, &fillThenNextOrder] {
        startGame();
        const struct {
            const char *what;
            bool closeBox;               // needs a window manager's frame
            std::function<void()> steps; // from rest to the quantity step, with the window shown and closed
        } cases[] = {
            {"News History closed by a double click", false,
             [this] {
                 toQuantityStep();
                 hands->altTap('n');
                 waitForWindow("frmNewsDisplay");
                 closeNewsByDoubleClick();
                 waitFor("the news window closed", [this] { return !visibleForm("frmNewsDisplay"); });
             }},
            {"Trade History with no trades: its notice closed by Return", false,
             [this] {
                 toQuantityStep();
                 hands->altTap('r');
                 waitForWindow("frmPlayerNotification");
                 hands->tap(keysym::kReturn);
                 waitFor("the notice closed", [this] { return !visibleForm("frmPlayerNotification"); });
             }},
            {"a fill confirmed by Return", false,
             [this, &fillThenNextOrder] { fillThenNextOrder([this] { hands->tap(keysym::kReturn); }); }},
            {"a fill confirmed by a click on its text", false,
             [this, &fillThenNextOrder, &confirmation] {
                 fillThenNextOrder([this, &confirmation] {
                     clickOn([&confirmation]() -> QWidget * { return confirmation()->lblTradeConfirmation; },
                             kConfirmationText);
                 });
             }},
            {"a fill confirmed by its close box", true,
             [this, &fillThenNextOrder, &confirmation] {
                 fillThenNextOrder([this, &confirmation] { hands->clickFrame(closeBoxOf(confirmation)); });
             }},
            {"Trade History listing the fills, closed by \"&Close Trade Report\"", false,
             [this] {
                 toQuantityStep();
                 hands->altTap('r');
                 waitFor("the trade report offering \"&Close Trade Report\"", [this] {
                     return w().TradeGrid->visible() && takesInput(&w()) &&
                            w().btnCloseTradeHistory->visible() && w().btnCloseTradeHistory->enabled();
                 });
                 hands->altTap('c');
                 waitFor("the trade report closed", [this] { return !w().TradeGrid->visible(); });
             }},
        };
        for (const auto &c : cases) {
            if (c.closeBox && noWindowManager)
                continue; // nothing draws a close box
            SCOPED_TRACE(c.what);
            c.steps();
            EXPECT_TRUE(eventuallyHere([this] { return keyboardInTheBox(); })) << scene();
            hands->type("1");
            settle();
            EXPECT_TRUE(eventually([this] { return w().inputUnits->text() == QStringLiteral("1"); }))
                << "the box holds \"" << onGame([this] { return w().inputUnits->text().toStdString(); })
                << "\"";
            backToRest();
        }
    });
}

// How many times each window of AKeyTypedJustAfterAWindowClosesActs is closed: TARVELLO_REALX_ROUNDS, or
// two. A key lost after a close is a rare race, which a soak run (many rounds) looks for.
int closeRounds()
{
    const char *named = std::getenv("TARVELLO_REALX_ROUNDS");
    const int rounds = named && *named ? std::atoi(named) : 0;
    return rounds > 0 ? rounds : 2;
}

// The player closes a window and, a moment later (before the window manager has moved the keyboard, or
// while it does; after a close box, once the window manager has taken in the click), presses the next key:
// it acts, once. After a fill's confirmation or a help page, Alt+F moves the market one period; after the
// news, a digit lands in the quantity box. Also when the game is busy as the player closes and types: the
// X server gave the key to the window that had the keyboard, which the game takes away before it takes
// the key in.
TEST_F(FocusAfterWindows, AKeyTypedJustAfterAWindowClosesActs)
{
    const auto helpPage = [this]() -> QWidget * {
        QTextBrowser *browser = help->browser();
        return browser && browser->isVisible() ? browser : nullptr;
    };
    QPoint at; // where the close is clicked, found while the game answers
    const struct {
        const char *what;
        bool closeBox;               // needs a window manager's frame
        bool forward;                // Alt+F at rest after the close; else a digit at the quantity
        std::function<void()> show;  // the window on the screen, with the keyboard
        std::function<void()> close; // by the player's hands alone: the game may be busy
    } cases[] = {
        {"a fill's confirmation closed by Return", false, true,
         [this] {
             toQuantityStep();
             toVerification();
             toConfirmation();
         },
         [this] { hands->tap(keysym::kReturn); }},
        {"a fill's confirmation closed by its close box", true, true,
         [this, &at] {
             toQuantityStep();
             toVerification();
             toConfirmation();
             at = closeBoxOf([this] { return static_cast<QWidget *>(visibleForm("frmTradeConfirmation")); });
         },
         [this, &at] { hands->clickFrame(at); }},
        {"a help page closed by its close box", true, true,
         [this, &helpPage, &at] {
             chooseMenu(menu(&Halvern::mnuHowtoPlay), menu(&Halvern::mnuInstructions));
             waitFor("the help page", [&helpPage] { return helpPage() != nullptr; });
             if (!eventuallyHere([this, &helpPage] { return keyboardIn(helpPage); }))
                 stop("the help page never had the keyboard (" + whereTheKeyboardIs() + ")");
             at = closeBoxOf(helpPage);
         },
         [this, &at] { hands->clickFrame(at); }},
        {"the news closed by a double click", false, false,
         [this, &at] {
             toQuantityStep();
             hands->altTap('n');
             waitForWindow("frmNewsDisplay");
             at = newsText();
         },
         [this, &at] { hands->doubleClick(at); }},
    };
    play([this, &cases] {
        startGame();
        for (int round = 1; round <= closeRounds(); ++round) {
            for (const bool busy : {false, true}) {
                for (const auto &c : cases) {
                    if (c.closeBox && noWindowManager)
                        continue; // nothing draws a close box
                    SCOPED_TRACE(std::string(c.what) + (busy ? ", the game busy" : "") + ", round " +
                                 std::to_string(round));
                    const int16_t day = onGame([this] { return state.clock.tradeDay; });
                    c.show();
                    {
                        std::optional<BusyGame> held;
                        if (busy)
                            held.emplace();
                        c.close();
                        // A close box is the window manager's: until it has taken in the click, the window
                        // is still up with the keyboard, and the X server rightly gives it the next key.
                        // The player's next key comes once the window manager has acted on the click.
                        if (c.closeBox && !x->windowManagerRoundTrip(kStepBoundMs))
                            stop("the window manager acted on no request for " +
                                 std::to_string(kStepBoundMs / 1000) + " s");
                        pause(50);
                        if (c.forward)
                            hands->altTap('f');
                        else
                            hands->type("6");
                        hands->sync();
                    }
                    settle();
                    if (c.forward) {
                        waitForRest("the period after the Forward");
                        EXPECT_EQ(onGame([this] { return state.clock.tradeDay; }), day + 1) << scene();
                    } else {
                        EXPECT_TRUE(eventually([this] {
                            return w().inputUnits->text() == QStringLiteral("6");
                        })) << "the box holds \""
                            << onGame([this] { return w().inputUnits->text().toStdString(); }) << "\" "
                            << scene();
                    }
                    backToRest();
                }
            }
        }
    });
}

// The player closes a fill's confirmation while the window manager is held up, as a loaded machine holds
// it when it gives it no time:
//  - until the game has come to rest: the confirmation goes without the window manager (it stays on the
//    screen while it hands the keyboard back, for as long as the game waits for that);
//  - until the game has given the main window the X focus: the keyboard does not count as back in the main
//    window while the window manager still names the confirmation active, so the confirmation stays on
//    the screen until the window manager names the main window (or the hand-over's bound passes). icewm
//    names the main window active some milliseconds after the X focus, and until then would give the
//    keyboard, by its own rule, to the other program if the window it names active went. Asked of the
//    hand-over's own rule, not of the confirmation's state at some moment: how soon this test looks
//    depends on the machine, and at the bound the game closes the confirmation anyway.
// Once the window manager goes on, the main window has the keyboard and the next order's quantity lands
// in the box.
TEST_F(FocusAfterWindows, AFillClosedWhileTheWindowManagerIsHeldUpGivesTheKeyboardBack)
{
    const pid_t manager = windowManagerProcess();
    if (noWindowManager || manager <= 0)
        GTEST_SKIP() << "no window manager to hold up";
    const struct {
        const char *what;
        std::function<void()> whileHeld; // after the Return that closes the confirmation
    } cases[] = {
        {"held until the game comes to rest",
         [this] {
             waitFor("the confirmation closed", [this] { return !visibleForm("frmTradeConfirmation"); });
             waitForRest("the end of the order, the window manager held up");
         }},
        {"held until the main window has the X focus",
         [this] {
             const auto mainWindow = static_cast<xcb_window_t>(onGame([this] { return w().winId(); }));
             if (!eventuallyHere([this, mainWindow] { return x->within(x->inputFocus(), mainWindow); }))
                 stop("the main window never had the X focus (" + whereTheKeyboardIs() + ")");
             EXPECT_FALSE(onGame([this] {
                 const std::unique_ptr<forms::KeyboardArrival> arrival =
                     forms::nativeWindowSystem().keyboardArrival(*w().windowHandle());
                 return !arrival || arrival->arrived();
             })) << "the keyboard counted as back in the main window while the window manager named another "
                    "window active: "
                 << whereTheKeyboardIs();
         }},
    };
    play([this, manager, &cases] {
        startGame();
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            toQuantityStep();
            toVerification();
            toConfirmation();
            {
                const WindowManagerHeldUp held(manager);
                waitFor("the window manager stopped", [manager] { return stopped(manager); });
                hands->tap(keysym::kReturn);
                c.whileHeld();
            }
            waitFor("the confirmation closed", [this] { return !visibleForm("frmTradeConfirmation"); });
            waitForRest("the end of the order");
            EXPECT_TRUE(eventuallyHere([this] { return keyboardIn([this]() -> QWidget * { return &w(); }); }))
                << "after the window manager went on: " << scene();
            other->clearKeys();
            toQuantityStep();
            hands->type("1");
            settle();
            EXPECT_TRUE(eventually([this] { return w().inputUnits->text() == QStringLiteral("1"); }))
                << "the box holds \"" << onGame([this] { return w().inputUnits->text().toStdString(); })
                << "\"";
            EXPECT_EQ(other->keyPresses(), 0) << "the other program had the keyboard";
            backToRest();
        }
    });
}

// The game slow to put up a menu, as on a busy machine: it takes the click on a menu's title in, and shows
// the menu only after longer than Qt waits for the keyboard to come back to one of its windows (100 ms).
class SlowToOpenMenus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return QObject::eventFilter(watched, event);
    }
};

// The keyboard leaves the game (to PointerRoot, as fluxbox sends it when a window is minimized) while the
// game is busy, and the player opens a menu of the main window, which the game is slow to put up: the menu
// stays open, and its item is chosen.
TEST_F(FocusAfterWindows, AMenuOpenedJustAfterTheKeyboardLeftTheGameStaysOpen)
{
    if (noWindowManager)
        GTEST_SKIP() << "with no window manager nothing gives the game the keyboard, which it could lose";
    play([this] {
        toTheMainWindow();
        const MenuPick settings = menu(&Halvern::mnuSettings);
        onGame([this] { w().menuBar()->installEventFilter(new SlowToOpenMenus(w().menuBar())); });
        const QPoint title = menuTitleAt(settings);
        {
            const BusyGame busy;
            xcb_set_input_focus(x->get(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                                XCB_CURRENT_TIME);
            hands->click(title);
        }
        waitForMenuOpen(settings);
        hands->click(menuItemAt(settings, [](Halvern &m) { return m.mnuLevel[0]; }));
        waitFor("Novice ticked", [this] { return w().mnuLevel[0]->checked(); });
    });
}

// A menu open when the keyboard goes to another program is shut, the game slow to put it up or not.
TEST_F(FocusAfterWindows, AMenuOpenWhenTheKeyboardGoesToAnotherProgramShuts)
{
    if (noWindowManager)
        GTEST_SKIP() << "with no window manager nothing gives the game the keyboard, which it could lose";
    play([this] {
        toTheMainWindow();
        const MenuPick settings = menu(&Halvern::mnuSettings);
        for (const bool slow : {false, true}) {
            SCOPED_TRACE(slow ? "the game slow to put the menu up" : "at once");
            if (slow)
                onGame([this] { w().menuBar()->installEventFilter(new SlowToOpenMenus(w().menuBar())); });
            waitFor("the main window active", [this] { return QApplication::activeWindow() == &w(); });
            hands->click(menuTitleAt(settings));
            waitForMenuOpen(settings);
            xcb_set_input_focus(x->get(), XCB_INPUT_FOCUS_POINTER_ROOT, other->window(), XCB_CURRENT_TIME);
            x->sync();
            waitFor("the menu shut", [this, &settings] { return !menuOpen(settings); });
            // Back to the game, as a person clicks its window's title.
            hands->clickFrame(titleBarOf([this]() -> QWidget * { return &w(); }));
        }
    });
}

} // namespace
} // namespace tarvello::realx
