#include "TradingWindowFixture.h"

#include "support/WindowInput.h"
#include "windows/NewsWindow.h"
#include "windows/NotificationBox.h"
#include "windows/frmTradeConfirmation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <functional>

namespace tarvello::test {
namespace {

// A while for the window system to show, activate and hide what the game asked for.
constexpr int kSettle = 50;

// The main window on screen at the quantity step of a Daily "&Sell", the box holding the focus; the
// player opens a report from there and the window it shows is closed by events, as the player closes
// it.
class ReportFocus : public TradingWindowTest {
protected:
    ReportFocus()
    {
        startGame(Level::Novice);
        state.settings.dataType = DataKind::Daily;
        w().showModeless();
        w().activateWindow();
        letTimePass(kSettle);
    }
    ~ReportFocus() override { w().setVisible(false); }

    void toQuantityStep()
    {
        chooseOrder(std::nullopt, OrderSide::Sell);
        // Both reports are offered while the quantity is typed.
        w().btnNewsHist->setVisible(true);
        w().btnNewsHist->setEnabled(true);
        ASSERT_TRUE(w().inputUnits->visible());
        ASSERT_TRUE(w().btnTradeHist->visible() && w().btnTradeHist->enabled());
        letTimePass(kSettle);
        ASSERT_EQ(QApplication::focusWidget(), w().inputUnits);
    }

    // The quantity box has the focus, and a digit typed at a person's pace lands in it.
    void expectTheDigitInTheBox()
    {
        EXPECT_EQ(QApplication::focusWidget(), w().inputUnits);
        postKeyToFocusWindow(Qt::Key_2, QStringLiteral("2"));
        letTimePass(kSettle);
        EXPECT_EQ(w().inputUnits->text(), QStringLiteral("2"));
    }

    // Back to the rest stage for the next case.
    void backToRest()
    {
        enterQuantity(QString(), Qt::Key_Escape);
        w().inputUnits->setText(QString());
        SetTradeStage(app, TradeStage::ChangePeriod);
    }
};

TEST_F(ReportFocus, TheDigitTypedAfterAReportClosesFromTheQuantityPromptLandsInTheBox)
{
    const struct {
        const char *what;
        Qt::Key accessKey;
        const char *window;
        bool atOnce; // closed before the window system has given the shown window the focus
    } cases[] = {
        {"T&rade History with no trades: the notice, closed by OK", Qt::Key_R, "frmPlayerNotification",
         false},
        {"T&rade History with no trades: the notice, closed at once", Qt::Key_R, "frmPlayerNotification",
         true},
        {"&News History: the news window, closed by a double click", Qt::Key_N, "frmNewsDisplay", false},
        {"&News History: the news window, closed by a double click at once", Qt::Key_N, "frmNewsDisplay",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        toQuantityStep();
        const size_t shown = showsOf(QString::fromLatin1(c.window)).size();
        host.answerNext([&c](forms::Form &form) {
            if (!c.atOnce)
                letTimePass(kSettle);
            if (auto *box = dynamic_cast<frmPlayerNotification *>(&form))
                postClick(*box->btnOkay);
            else if (auto *news = dynamic_cast<frmNewsDisplay *>(&form))
                postDoubleClick(*news->txtNewsDisplay);
            // The close is the window system's next input; the modal show returns when it has run.
            letTimePass(kSettle);
        });
        postKey(w(), c.accessKey, Qt::AltModifier);
        letTimePass(kSettle);
        ASSERT_EQ(showsOf(QString::fromLatin1(c.window)).size(), shown + 1);
        ASSERT_FALSE(host.shows().back().shownAfterAnswer);

        EXPECT_EQ(QGuiApplication::focusWindow(), w().windowHandle());
        expectTheDigitInTheBox();
        backToRest();
    }
}

// The window system may hand the focus to the news window after it has closed (a close that came
// before the window manager gave it the keyboard) and route the digits the player types next to it:
// they land in the quantity box, without waiting for the window manager.
TEST_F(ReportFocus, DigitsTheWindowSystemStillRoutesToTheClosedNewsWindowLandInTheBox)
{
    toQuantityStep();
    host.answerNext([](forms::Form &form) {
        auto &news = dynamic_cast<frmNewsDisplay &>(form);
        doubleClickNow(*news.txtNewsDisplay);
        ASSERT_FALSE(news.visible());
    });
    postKey(w(), Qt::Key_N, Qt::AltModifier);
    letTimePass(kSettle);
    ASSERT_EQ(showsOf(QStringLiteral("frmNewsDisplay")).size(), 1u);
    QWindow &news = *forms.get<frmNewsDisplay>().windowHandle();
    typeIntoWindowNow(news, Qt::Key_2);
    typeIntoWindowNow(news, Qt::Key_5);

    EXPECT_EQ(QGuiApplication::focusWindow(), w().windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), w().inputUnits);
    EXPECT_EQ(w().inputUnits->text(), QStringLiteral("25"));
}

// The player closes the news window and at once goes to another program, before the game has handled
// the close: the game asks for none of its windows to be activated, so the keyboard stays with that
// program; back in the game, the quantity box has the focus.
TEST_F(ReportFocus, ANewsWindowClosedWhileThePlayerIsInAnotherProgramActivatesNothing)
{
    bool keyboardHere = true;
    forms.setKeyboardProbe([&keyboardHere] { return keyboardHere; });
    toQuantityStep();
    host.answerNext([&keyboardHere](forms::Form &form) {
        letTimePass(kSettle);
        ASSERT_EQ(QGuiApplication::focusWindow(), form.windowHandle());
        keyboardHere = false;
        doubleClickNow(*dynamic_cast<frmNewsDisplay &>(form).txtNewsDisplay);
    });
    postKey(w(), Qt::Key_N, Qt::AltModifier);
    letTimePass(kSettle);
    ASSERT_EQ(showsOf(QStringLiteral("frmNewsDisplay")).size(), 1u);
    EXPECT_NE(QGuiApplication::focusWindow(), w().windowHandle());
    EXPECT_EQ(w().focusWidget(), w().inputUnits);

    keyboardHere = true;
    w().activateWindow(); // the player clicks the main window
    letTimePass(kSettle);
    expectTheDigitInTheBox();
    forms.setKeyboardProbe({});
}

// The Trade History report, listing a trade, opened and closed at the quantity step by the mouse or by
// the access keys: the digit typed next lands in the quantity box, whichever control the clicks took
// the focus to.
TEST_F(ReportFocus, TheDigitTypedAfterTheTradeReportClosesLandsInTheBox)
{
    state.account.totalTrades = 1;
    const struct {
        const char *what;
        bool byMouse;
    } cases[] = {
        {"opened and closed by clicks", true},
        {"opened by Alt+R and closed by Alt+C", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto press = [this, &c](QWidget &button, Qt::Key accessKey) {
            if (c.byMouse)
                postClick(button);
            else
                postKey(w(), accessKey, Qt::AltModifier);
            letTimePass(kSettle);
        };
        toQuantityStep();
        press(*w().btnTradeHist, Qt::Key_R);
        ASSERT_TRUE(w().TradeGrid->visible());
        press(*w().btnCloseTradeHistory, Qt::Key_C);
        ASSERT_FALSE(w().TradeGrid->visible());
        expectTheDigitInTheBox();
        backToRest();
    }
}

// However the player closes the trade confirmation, the focus is then on "&Forward", the control the
// main window offers at rest: Enter moves the market on, as after every period.
TEST_F(ReportFocus, EnterAfterTheTradeConfirmationClosesPressesForward)
{
    int forwards = 0;
    w().btnChangePeriod->setClickHandler([&forwards] { ++forwards; });
    const struct {
        const char *what;
        std::function<void(frmTradeConfirmation &)> close;
    } cases[] = {
        {"Enter on its OK button", [](frmTradeConfirmation &c) { postKey(c, Qt::Key_Return); }},
        // The window is only as high as the line, which the text's upper part holds.
        {"a click on its text", [](frmTradeConfirmation &c) { postClickAt(*c.lblTradeConfirmation, {40, 4}); }},
        {"its close box", [](frmTradeConfirmation &c) { postCloseBox(c); }},
    };
    size_t confirmations = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        forwards = 0;
        toQuantityStep();
        postKeyToFocusWindow(Qt::Key_1, QStringLiteral("1"));
        postKeyToFocusWindow(Qt::Key_Return, QString());
        letTimePass(kSettle);
        ASSERT_TRUE(w().btnYes->visible());
        ASSERT_EQ(QApplication::focusWidget(), w().btnYes);
        host.answerNext([&c](forms::Form &form) {
            letTimePass(kSettle);
            c.close(dynamic_cast<frmTradeConfirmation &>(form));
            letTimePass(kSettle);
        });
        postKeyToFocusWindow(Qt::Key_Return, QString()); // "&Enter Order"
        letTimePass(kSettle);
        ASSERT_EQ(showsOf(QStringLiteral("frmTradeConfirmation")).size(), ++confirmations);
        ASSERT_FALSE(forms.get<frmTradeConfirmation>().visible());

        EXPECT_EQ(QApplication::focusWidget(), w().btnChangePeriod);
        postKeyToFocusWindow(Qt::Key_Return, QString());
        letTimePass(kSettle);
        EXPECT_EQ(forwards, 1);
    }
}

} // namespace
} // namespace tarvello::test
