#include "RealXGame.h"

#include "state/GameState.h"
#include "windows/Halvern.h"

#include <chrono>
#include <functional>
#include <thread>
#include <tuple>

namespace tarvello::realx {
namespace {

using EnterAtOrderEnd = RealXGame;

// A key held down for a second, the X server repeating it meanwhile as it does a person's finger (the
// suite's displays repeat no key otherwise).
constexpr int kHeldMs = 1000;

// Keys pressed at the end of an order as players press them: one press meant for the confirmation and a
// second one right behind it, or Enter held down. The order is filled once, and the period stays: a
// period moves on only by a press the player made on "&Forward", and a lost period cannot be taken back.
TEST_F(EnterAtOrderEnd, ADoubleOrHeldKeyAtTheFillAdvancesNoPeriod)
{
    play([this] {
        startGame();
        const struct {
            const char *what;
            bool atConfirmation; // else at "&Enter Order"
            std::function<void()> keys;
        } cases[] = {
            {"Return twice, 100 ms apart, at the confirmation", true,
             [this] {
                 hands->tap(keysym::kReturn);
                 pause(100);
                 hands->tap(keysym::kReturn);
             }},
            {"Space twice, 50 ms apart, at the confirmation", true,
             [this] {
                 hands->tap(keysym::kSpace);
                 pause(50);
                 hands->tap(keysym::kSpace);
             }},
            {"Return held for a second at the confirmation", true,
             [this] {
                 const KeyRepeat repeat(*x, true);
                 hands->keyDown(keysym::kReturn);
                 pause(kHeldMs);
                 hands->keyUp(keysym::kReturn);
             }},
            {"Return held for a second at \"&Enter Order\"", false,
             [this] {
                 const KeyRepeat repeat(*x, true);
                 hands->keyDown(keysym::kReturn);
                 pause(kHeldMs);
                 hands->keyUp(keysym::kReturn);
             }},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            toQuantityStep();
            toVerification();
            const auto [day, date, trades] = onGame([this] {
                return std::tuple(state.clock.tradeDay, w().LabelDay->caption().toStdString(),
                                  state.account.totalTrades);
            });
            if (c.atConfirmation)
                toConfirmation();
            c.keys();
            settle();
            // Whatever the keys started has run: what the game showed for them is closed, as a player
            // closes it, and the order is left.
            backToRest();
            const auto [dayAfter, dateAfter, tradesAfter] = onGame([this] {
                return std::tuple(state.clock.tradeDay, w().LabelDay->caption().toStdString(),
                                  state.account.totalTrades);
            });
            EXPECT_EQ(dayAfter, day) << "the period moved on";
            EXPECT_EQ(dateAfter, date);
            EXPECT_EQ(tradesAfter, trades + 1) << "the order was not filled exactly once";
        }
    });
}

} // namespace
} // namespace tarvello::realx
