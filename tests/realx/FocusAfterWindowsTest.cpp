#include "RealXGame.h"

#include "windows/Halvern.h"
#include "windows/NewsWindow.h"
#include "windows/frmTradeConfirmation.h"

#include <QApplication>

#include <functional>
#include <optional>

namespace tarvello::realx {
namespace {

using FocusAfterWindows = RealXGame;

// The player closes the news window with a double click and types a quantity at once, before the window
// manager has moved the keyboard: the X server still sends the keys to the news window, and they land
// in the quantity box all the same; also when the game is busy and takes in the close and the digits
// together, while the report that showed the news still holds the main window.
TEST_F(FocusAfterWindows, DigitsTypedAsTheNewsWindowClosesLandInTheBox)
{
    play([this] {
        startGame();
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(busy ? "the game busy as the player closes and types" : "at once");
            toQuantityStep();
            hands->altTap('n');
            waitForWindow("frmNewsDisplay");
            const QPoint text = newsText();
            {
                std::optional<BusyGame> held;
                if (busy)
                    held.emplace();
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

} // namespace
} // namespace tarvello::realx
