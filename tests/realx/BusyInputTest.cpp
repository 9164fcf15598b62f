// Keys the player types while the game is busy: each acts once the game can take it, in the order
// typed, where the player then sees it.
#include "RealXGame.h"

#include "platform/forms/InputGate.h"
#include "state/GameState.h"
#include "windows/Halvern.h"

#include <string>

namespace tarvello::realx {
namespace {

constexpr xcb_keysym_t kF4 = 0xffc1;

using BusyInput = RealXGame;

// The game is held busy (as a loaded computer holds it) while the player types, at a person's pace:
// the keys reach it all at once, in the middle of what the first of them starts.
//  - "&Forward" and at once "&Trade" by their access keys: the period moves on, then the order starts.
//  - A quantity the game refuses, its notice closed by Return and the quantity typed again: the digits
//    land in the box the notice gave back.
//  - The news window closed by Alt+F4 (its window manager's close) and a quantity typed: the digits
//    land in the box.
TEST_F(BusyInput, KeysTypedWhileTheGameIsBusyActOnceItCanTakeThem)
{
    const auto boxHolds = [this](const QString &text) {
        EXPECT_TRUE(eventually([this, &text] {
            return !forms::inputKept() && w().inputUnits->text() == text;
        })) << "the box holds \""
            << onGame([this] { return w().inputUnits->text().toStdString(); }) << "\" " << scene();
    };
    play([this, &boxHolds] {
        startGame();
        {
            SCOPED_TRACE("Alt+F, Alt+T");
            const int16_t day = onGame([this] { return state.clock.tradeDay; });
            {
                const BusyGame held;
                hands->altTap('f');
                pause(60);
                hands->altTap('t');
                hands->sync();
            }
            settle();
            EXPECT_FALSE(closeAPopUp()) << "the new period brought a window up";
            EXPECT_TRUE(eventually([this, day] {
                return !forms::inputKept() && state.clock.tradeDay == day + 1 && w().btnGold->visible() &&
                       w().btnGold->enabled() && !w().btnTrade->visible();
            })) << scene();
            backToRest();
        }
        {
            SCOPED_TRACE("a refused quantity's notice closed by Return, then digits");
            toQuantityStep();
            hands->type("x");
            hands->tap(keysym::kReturn);
            waitForWindow("frmPlayerNotification");
            {
                const BusyGame held;
                hands->tap(keysym::kReturn);
                pause(60);
                hands->type("2");
                pause(60);
                hands->type("5");
                hands->sync();
            }
            settle();
            boxHolds(QStringLiteral("25"));
            backToRest();
        }
        if (!noWindowManager) {
            SCOPED_TRACE("the news closed by Alt+F4, then digits");
            toQuantityStep();
            hands->altTap('n');
            waitForWindow("frmNewsDisplay");
            {
                const BusyGame held;
                hands->keyDown(keysym::kAltL);
                hands->tap(kF4);
                hands->keyUp(keysym::kAltL);
                // Alt+F4 is the window manager's: until it has acted on it, the news window is up with the
                // keyboard, and the X server rightly gives it the next key. The digits come once it has.
                if (!x->windowManagerRoundTrip(kStepBoundMs))
                    stop("the window manager acted on no request for " + std::to_string(kStepBoundMs / 1000) +
                         " s");
                pause(60);
                hands->type("7");
                pause(60);
                hands->type("3");
                hands->sync();
            }
            settle();
            boxHolds(QStringLiteral("73"));
            backToRest();
        }
    });
}

// Right after a fill, the player clicks "&Trade", "&Gold" and "&Sell" at a person's pace, each as soon
// as it shows, while the confirmation's window is still going: the quantity box then has the keyboard,
// and the digits typed land in it.
TEST_F(BusyInput, ClicksRightAfterAFillLeaveTheKeyboardInTheQuantityBox)
{
    play([this] {
        startGame();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            toQuantityStep();
            toVerification();
            toConfirmation();
            hands->tap(keysym::kReturn);
            for (forms::CommandButton *Halvern::*button :
                 {&Halvern::btnTrade, &Halvern::btnGold, &Halvern::btnSell}) {
                waitFor("the button shown", [this, button] {
                    const forms::CommandButton *shown = w().*button;
                    return shown->visible() && shown->enabled() && shown->isVisible();
                });
                hands->click(screenPoint([this, button]() -> QWidget * { return w().*button; }));
                pause(400);
            }
            EXPECT_TRUE(eventuallyHere([this] { return keyboardInTheBox(); })) << scene();
            hands->type("2");
            settle();
            EXPECT_TRUE(eventually([this] { return !forms::inputKept() && w().inputUnits->text() == "2"; }))
                << "the box holds \"" << onGame([this] { return w().inputUnits->text().toStdString(); })
                << "\"";
            backToRest();
        }
    });
}

} // namespace
} // namespace tarvello::realx
