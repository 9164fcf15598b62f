#include "RealXGame.h"

#include "windows/Halvern.h"
#include "windows/frmEndofGame.h"

#include <functional>

namespace tarvello::realx {
namespace {

using OtherProgramOnTheScreen = RealXGame;

// A while for a window manager to have acted on anything the game asked of it.
constexpr int kWindowManagerAnswerMs = 300;

// While the game is busy the player closes the news window, goes to the other program and types there:
// the game handles the close after the player has left, and takes nothing from the other program. Back
// in the game (a click on its window), the player finds the keyboard in the quantity box.
TEST_F(OtherProgramOnTheScreen, AProgramClickedWhileTheGameIsBusyKeepsTheKeys)
{
    play([this] {
        startGame();
        toQuantityStep();
        hands->altTap('n');
        waitForWindow("frmNewsDisplay");
        const QPoint text = newsText();

        // The game's thread is held, as by a long procedure, until the player has typed in the other
        // program; the input for the game waits for it in the X server's queue.
        BusyGame busy;
        hands->doubleClick(text);
        hands->click(other->centre());
        const bool reached =
            eventuallyHere([this] { return x->within(x->inputFocus(), x->topLevelOf(other->window())); });
        hands->type("xyz");
        hands->sync();
        busy.release();
        if (!reached)
            stop("the other program never had the keyboard (" + whereTheKeyboardIs() + ")");

        waitFor("the news window closed", [this] { return !visibleForm("frmNewsDisplay"); });
        settle();
        pause(kWindowManagerAnswerMs);
        hands->type("q");
        settle();
        EXPECT_EQ(other->keyPresses(), 4)
            << "the keys typed in the other program went elsewhere (" << whereTheKeyboardIs() << ")";
        EXPECT_EQ(onGame([this] { return w().inputUnits->text().toStdString(); }), "");

        comeBackToTheGame();
        EXPECT_TRUE(eventuallyHere([this] { return keyboardInTheBox(); })) << scene();
        hands->type("4");
        settle();
        EXPECT_TRUE(eventually([this] { return w().inputUnits->text() == QStringLiteral("4"); }))
            << "the box holds \"" << onGame([this] { return w().inputUnits->text().toStdString(); }) << "\"";
        EXPECT_EQ(other->keyPresses(), 4);
        backToRest();
    });
}

// Game > "&Restart" during a game shows the end-of-game window without waiting. The player visits the
// other program and types there, comes back by a click on that window's title bar and closes it: the
// player's keys then go to the game, not to the program visited before.
TEST_F(OtherProgramOnTheScreen, ARestartWindowClosedAfterAVisitElsewhereGivesTheKeysToTheGame)
{
    const auto endOfGame = [this]() -> frmEndofGame * {
        return static_cast<frmEndofGame *>(visibleForm("frmEndofGame"));
    };
    play([this, &endOfGame] {
        startGame();
        const struct {
            const char *what;
            bool closeBox; // needs a window manager's frame
            std::function<void()> close;
        } cases[] = {
            {"a click on \"&Continue\"", false,
             [this, &endOfGame] {
                 clickOn([&endOfGame]() -> QWidget * { return endOfGame()->btnContinue; });
             }},
            {"its close box", true,
             [this, &endOfGame] {
                 hands->clickFrame(closeBoxOf([&endOfGame]() -> QWidget * { return endOfGame(); }));
             }},
            {"Return", false, [this] { hands->tap(keysym::kReturn); }},
            {"Alt+C", false, [this] { hands->altTap('c'); }},
        };
        for (const auto &c : cases) {
            if (c.closeBox && noWindowManager)
                continue; // nothing draws a close box
            SCOPED_TRACE(c.what);
            chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
            waitForShown("frmEndofGame");

            other->clearKeys();
            hands->click(other->centre());
            if (!eventuallyHere(
                    [this] { return x->within(x->inputFocus(), x->topLevelOf(other->window())); }))
                stop("the other program never had the keyboard (" + whereTheKeyboardIs() + ")");
            hands->type("abc");
            hands->clickFrame(titleBarOf([&endOfGame]() -> QWidget * { return endOfGame(); }));
            if (!eventuallyHere(
                    [this, &endOfGame] { return keyboardIn([&endOfGame] { return endOfGame(); }); }))
                stop("the end-of-game window never had the keyboard back (" + whereTheKeyboardIs() + ")");

            c.close();
            waitFor("the end-of-game window closed", [&endOfGame] { return endOfGame() == nullptr; });
            EXPECT_TRUE(eventuallyHere([this] { return keyboardIn([this]() -> QWidget * { return &w(); }); }))
                << scene();
            pause(kWindowManagerAnswerMs);
            hands->type("x");
            settle();
            EXPECT_EQ(other->keyPresses(), 3) << "a key meant for the game reached the other program";
            waitForRest("the game going on");
        }
    });
}

} // namespace
} // namespace tarvello::realx
