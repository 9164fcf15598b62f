#include "TradingWindowFixture.h"

#include "platform/forms/HeldKeys.h"
#include "platform/forms/KeyboardFocus.h"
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

    // A sale of one contract typed at the quantity step: the order is verified, "&Enter Order" has the
    // focus.
    void toVerification()
    {
        toQuantityStep();
        postKeyToFocusWindow(Qt::Key_1);
        postKeyToFocusWindow(Qt::Key_Return);
        letTimePass(kSettle);
        ASSERT_TRUE(w().btnYes->visible());
        ASSERT_EQ(QApplication::focusWidget(), w().btnYes);
    }

    // The quantity box has the focus, and a digit typed at a person's pace lands in it.
    void expectTheDigitInTheBox()
    {
        EXPECT_EQ(QApplication::focusWidget(), w().inputUnits);
        postKeyToFocusWindow(Qt::Key_2);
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
    forms::setKeyboardProbe([&keyboardHere] { return keyboardHere; });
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
    forms::setKeyboardProbe({});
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

// However the player ends an order (the fill's confirmation closed, "&Cancel Order", "&Hold"), the
// focus is then on "&Trade": a second Enter pressed for the closing window, or one pressed too many,
// opens the next order, which "&Hold" takes back, and never moves the market on.
TEST_F(ReportFocus, EnterAfterAnOrderEndsPressesTradeNeverForward)
{
    int forwards = 0;
    w().btnChangePeriod->setClickHandler([&forwards] { ++forwards; });
    const auto closeTheConfirmation = [this](std::function<void(frmTradeConfirmation &)> close) {
        host.answerNext([close = std::move(close)](forms::Form &form) {
            letTimePass(kSettle);
            close(dynamic_cast<frmTradeConfirmation &>(form));
            letTimePass(kSettle);
        });
        postKeyToFocusWindow(Qt::Key_Return); // "&Enter Order"
    };
    const struct {
        const char *what;
        std::function<void()> end; // from the verification of a sale of one contract
    } cases[] = {
        {"the confirmation closed by Enter on its OK",
         [&] { closeTheConfirmation([](frmTradeConfirmation &c) { postKey(c, Qt::Key_Return); }); }},
        // The window is only as high as the line, which the text's upper part holds.
        {"the confirmation closed by a click on its text",
         [&] {
             closeTheConfirmation([](frmTradeConfirmation &c) {
                 postClickAt(*c.lblTradeConfirmation, {40, 4});
             });
         }},
        {"the confirmation closed by its close box",
         [&] { closeTheConfirmation([](frmTradeConfirmation &c) { postCloseBox(c); }); }},
        {"\"&Cancel Order\"", [this] { postClick(*w().btnNo); }},
        {"\"&Hold\"",
         [this] {
             backToRest();
             w().btnTrade->click();
             ASSERT_TRUE(w().btnHold->visible());
             postClick(*w().btnHold);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        forwards = 0;
        toVerification();
        c.end();
        letTimePass(kSettle);
        ASSERT_FALSE(forms.get<frmTradeConfirmation>().visible());
        ASSERT_FALSE(w().btnYes->visible());

        EXPECT_EQ(QApplication::focusWidget(), w().btnTrade);
        postKeyToFocusWindow(Qt::Key_Return);
        letTimePass(kSettle);
        EXPECT_EQ(forwards, 0);
        EXPECT_TRUE(w().btnHold->visible()) << "Enter opened the next order";
        w().btnHold->click();
    }
}

// Enter held down at the end of an order: the window system repeats it while it is held, and the
// repeats press nothing in a window that came up or took the focus back meanwhile. Held from "&Enter
// Order", the order is filled once and the confirmation stays up; held at the confirmation, it closes
// it, and neither "&Trade" nor "&Forward" is pressed after it.
TEST_F(ReportFocus, EnterHeldAtTheEndOfAnOrderFillsItOnceAndMovesNothingOn)
{
    const forms::HeldKeys heldKeys;
    int forwards = 0;
    w().btnChangePeriod->setClickHandler([&forwards] { ++forwards; });
    const auto send = [](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QCoreApplication::sendEvent(QGuiApplication::focusWindow(), &event);
    };
    const auto repeatAndLetGo = [&send] {
        for (int i = 0; i < 8; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
            letTimePass(30);
        }
        send(QEvent::KeyRelease, false);
    };
    const struct {
        const char *what;
        bool heldFromEnterOrder; // pressed on "&Enter Order", else at the confirmation
    } cases[] = {
        {"held at the confirmation", false},
        {"held from \"&Enter Order\"", true},
    };
    size_t confirmations = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        forwards = 0;
        toVerification();
        host.answerNext([&](forms::Form &form) {
            letTimePass(kSettle);
            ASSERT_EQ(QGuiApplication::focusWindow(), form.windowHandle());
            if (c.heldFromEnterOrder) {
                repeatAndLetGo();
                EXPECT_TRUE(form.visible()) << "a repeat closed the confirmation";
                send(QEvent::KeyPress, false);
                send(QEvent::KeyRelease, false);
            } else {
                send(QEvent::KeyPress, false);
            }
            letTimePass(kSettle);
        });
        if (c.heldFromEnterOrder) {
            send(QEvent::KeyPress, false);
        } else {
            postKeyToFocusWindow(Qt::Key_Return);
            letTimePass(kSettle);
            repeatAndLetGo();
        }
        letTimePass(kSettle);
        ASSERT_EQ(showsOf(QStringLiteral("frmTradeConfirmation")).size(), ++confirmations);
        EXPECT_FALSE(forms.get<frmTradeConfirmation>().visible());
        EXPECT_EQ(state.account.totalTrades, static_cast<int>(confirmations));
        EXPECT_EQ(forwards, 0);
        EXPECT_FALSE(w().btnHold->visible()) << "a repeat pressed \"&Trade\"";
        EXPECT_EQ(QApplication::focusWidget(), w().btnTrade);
    }

    // Held on "&Forward" itself, where nothing comes up, each repeat moves the market on as before.
    w().btnChangePeriod->setFocus();
    forwards = 0;
    send(QEvent::KeyPress, false);
    repeatAndLetGo();
    EXPECT_EQ(forwards, 9);
}

// The player closes the news window while the keyboard is in the game; as the window goes, the window
// manager moves the keyboard on, to the program the player used before. That move is not the
// player's: the main window takes the keyboard back, and the digit typed next lands in the box.
TEST_F(ReportFocus, ANewsWindowClosedInTheGameHandsTheKeyboardBackWhereverTheWindowManagerMovesIt)
{
    forms::setKeyboardProbe(
        [this] { return !forms.isLoaded<frmNewsDisplay>() || forms.get<frmNewsDisplay>().isVisible(); });
    toQuantityStep();
    host.answerNext([](forms::Form &form) {
        letTimePass(kSettle);
        ASSERT_EQ(QGuiApplication::focusWindow(), form.windowHandle());
        doubleClickNow(*dynamic_cast<frmNewsDisplay &>(form).txtNewsDisplay);
    });
    postKey(w(), Qt::Key_N, Qt::AltModifier);
    letTimePass(kSettle);
    ASSERT_EQ(showsOf(QStringLiteral("frmNewsDisplay")).size(), 1u);
    EXPECT_EQ(QGuiApplication::focusWindow(), w().windowHandle());
    expectTheDigitInTheBox();
    forms::setKeyboardProbe({});
}

// A control that had the focus and went while the main window was locked gives way to the control the
// order road's step asks the player for.
TEST_F(ReportFocus, TheMainWindowOffersTheFocusToTheControlItsStepAsksFor)
{
    const auto offerTheReport = [this] {
        w().btnTradeHist->setVisible(true);
        w().btnTradeHist->setEnabled(true);
    };
    const struct {
        const char *what;
        std::function<void()> toStep;
        std::function<forms::Control *()> going; // the control with the focus that goes
        std::function<QWidget *()> offered;
    } cases[] = {
        {"the quantity step", [this] { toQuantityStep(); }, [this] { return w().btnTradeHist; },
         [this] { return w().inputUnits; }},
        {"the verification", [this] { toVerification(); }, [this] { return w().btnNo; },
         [this] { return w().btnYes; }},
        {"at rest", offerTheReport, [this] { return w().btnTradeHist; }, [this] { return w().btnTrade; }},
        {"at rest before the first period",
         [this, &offerTheReport] {
             state.clock.tradeDay = 0;
             SetTradeStage(app, TradeStage::ChangePeriod);
             offerTheReport();
         },
         [this] { return w().btnTradeHist; }, [this] { return w().btnChangePeriod; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetTradeStage(app, TradeStage::ChangePeriod);
        c.toStep();
        forms::Control *going = c.going();
        ASSERT_TRUE(going->visible() && going->enabled());
        going->setFocus();
        w().setEnabled(false);
        going->setVisible(false);
        w().setEnabled(true);
        EXPECT_EQ(QApplication::focusWidget(), c.offered());
        going->setVisible(true);
        backToRest();
        state.clock.tradeDay = 3;
    }
}

} // namespace
} // namespace tarvello::test
