/*
 * Drives the trading window through its test fixture to check the trade confirmation that a filled
 * order brings up: its caption, text, colours and layout, each way of dismissing it, and where it
 * is placed. Each test starts a game and places or enters an order. It then reads back either what
 * the scripted modal host recorded for the shown window (showsOf) or the loaded form itself
 * (forms.get). Answers are queued with host.answerNext before the click on btnYes that brings the
 * window up.
 */
#include "TradingWindowFixture.h"

#include "orders/ui/TradeConfirmation.h"
#include "support/WindowInput.h"
#include "windows/frmTradeConfirmation.h"


namespace tarvello::test {
namespace {

using TradeConfirmation = TradingWindowTest;
using Answer = ScriptedModalHost::Answer;

frmTradeConfirmation &confirmation(forms::Form &window)
{
    // The cast holds only for the form the host hands to an answer while the confirmation is
    // shown, and the answers below use it on nothing else.
    return static_cast<frmTradeConfirmation &>(window);
}

TEST_F(TradeConfirmation, TheWindowAsDesigned)
{
    startGame(Level::Novice);
    // With no instrument given the order is for Oil, as the expected text shows, and exactly one
    // confirmation must have been shown for it.
    placeOrder(std::nullopt, OrderSide::Buy, QStringLiteral("4"));
    const auto shows = showsOf("frmTradeConfirmation");
    ASSERT_EQ(shows.size(), 1u);
    const ModalShow &shown = shows[0];
    EXPECT_EQ(shown.caption, "Electronic Mail:  Trade Confirmation");
    // The two spaces after the @ are part of the expected text.
    EXPECT_EQ(shown.text("lblTradeConfirmation"), "Transaction Order Filled: 4 Oil Bought @  $18.25");
    EXPECT_EQ(shown.backColor, 0xFF00FFu);
    EXPECT_EQ(shown.foreColor, 0x00FFFFu);

    const frmTradeConfirmation &window = forms.get<frmTradeConfirmation>();
    EXPECT_EQ(window.scaleWidth(), 5640);
    EXPECT_EQ(window.scaleHeight(), 480);
    EXPECT_EQ(window.fontSpec(), (forms::FontSpec{QStringLiteral("MS Sans Serif"), 8.25f, true}));
    EXPECT_EQ(window.lblTradeConfirmation->twipRect(), (forms::TwipRect{0, 120, 5532, 732}));
    EXPECT_EQ(window.Command1->twipRect(), (forms::TwipRect{5760, 0, 255, 495}));
    EXPECT_EQ(window.Command1->caption(), "OK");
    // OK lies beyond the visible area, yet it has the focus, so Enter and Space dismiss the window.
    EXPECT_GE(window.Command1->twipLeft(), window.scaleWidth());
    EXPECT_EQ(window.focusProxy(), window.Command1);
}

TEST_F(TradeConfirmation, EachWayOfDismissingIt)
{
    // Each way pairs a scripted answer with whether the label keeps its text: only the OK button's
    // two ways, a click and Enter, leave it empty.
    const struct {
        const char *name;
        Answer answer;
        bool textKept;
    } ways[] = {
        {"OK", ScriptedModalHost::click(QStringLiteral("Command1")), false},
        {"Enter on OK",
         [](forms::Form &window) {
             // Return is sent straight to Command1 as a key press, so this way passes only if the
             // button itself acts on Return.
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QCoreApplication::sendEvent(confirmation(window).Command1, &enter);
         },
         false},
        {"a click on the text",
         [](forms::Form &window) { confirmation(window).lblTradeConfirmation->click(); }, true},
        {"a click on the window", [](forms::Form &window) { window.click(); }, true},
        {"the close box",
         [](forms::Form &window) { pressCloseBox(window); },
         true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Each way gets a fresh game, so the Oil position starts at 0 and selling 1 leaves it at
        // -1 however the window is dismissed.
        startGame(Level::Novice);
        chooseOrder(std::nullopt, OrderSide::Sell);
        enterQuantity(QStringLiteral("1"));
        host.answerNext(way.answer);
        w().btnYes->click();
        // However it was dismissed, the window must not come up again after the answer.
        ASSERT_FALSE(showsOf("frmTradeConfirmation").back().shownAfterAnswer);
        // The window stays loaded for the whole run; OK alone empties its text.
        ASSERT_TRUE(forms.isLoaded<frmTradeConfirmation>());
        EXPECT_EQ(forms.get<frmTradeConfirmation>().lblTradeConfirmation->caption(),
                  way.textKept ? "Transaction Order Filled: 1 Oil Sold @  $18.25" : "");
        EXPECT_EQ(w().lblOilPos->caption(), "-1");
    }
}

TEST_F(TradeConfirmation, CentredOverTheMainWindowOnceOnly)
{
    startGame(Level::Novice);
    w().setTwipLeft(1200);
    w().setTwipTop(900);
    placeOrder(std::nullopt, OrderSide::Buy, QStringLiteral("1"));
    const frmTradeConfirmation &window = forms.get<frmTradeConfirmation>();
    // The main window is 9,540 x 7,220 twips outside, the confirmation 5,730 x 855.
    EXPECT_EQ(w().twipWidth(), 9540);
    EXPECT_EQ(w().twipHeight(), 7220);
    // 1200 + (9540 - 5730) / 2 = 1200 + 1905 = 3105, so the window is centred across with the main
    // window's left edge as its offset.
    EXPECT_EQ(window.twipLeft(), 1200 + (9540 - 5730) / 2);
    EXPECT_EQ(window.twipTop(), 4083); // 900 + 3,182.5, to the nearest twip

    // It was loaded once, so it comes back where it was first placed.
    w().setTwipLeft(0);
    w().setTwipTop(0);
    placeOrder(std::nullopt, OrderSide::Buy, QStringLiteral("1"));
    // 3105 and 4083 are the first placement, not 0 + 1905 and 0 + 3182.5 from the moved main
    // window.
    EXPECT_EQ(window.twipLeft(), 3105);
    EXPECT_EQ(window.twipTop(), 4083);
}

} // namespace
} // namespace tarvello::test
