#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeldKeys.h"
#include "platform/forms/MenuItem.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace tarvello::forms {
namespace {

using test::holdKey;
using test::letTimePass;
using test::postKeyToFocusWindow;
using test::typeIntoWindowNow;

// A window with a text box that has the focus, and a second window shown over it and hidden again,
// as a report or a notice is shown over the main window while the player types a quantity.
class WindowFocus : public ::testing::Test {
protected:
    WindowFocus()
    {
        box.setTwipRect({120, 120, 1200, 315});
        button.setTwipRect({120, 600, 1200, 375});
        okay.setTwipRect({120, 120, 1200, 375});
        owner.showModeless();
        owner.activateWindow();
        letTimePass(20);
        box.setFocus();
    }
    ~WindowFocus() override
    {
        over.setVisible(false);
        owner.setVisible(false);
    }

    // The focus is the owner's and the box's, and a digit the window system delivers lands in the box.
    void expectFocusBackInTheBox()
    {
        letTimePass(20);
        EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
        EXPECT_EQ(QApplication::focusWidget(), &box);
        box.setText(QString());
        postKeyToFocusWindow(Qt::Key_7);
        letTimePass(20);
        EXPECT_EQ(box.text(), QStringLiteral("7"));
    }

    Form owner{QStringLiteral("frmOwner"), 3000, 2000};
    TextBox box{owner.client(), QStringLiteral("txtUnits")};
    CommandButton button{owner.client(), QStringLiteral("cmdReport"), QStringLiteral("&Report")};
    Form over{QStringLiteral("frmOver"), 2000, 1000};
    CommandButton okay{over.client(), QStringLiteral("btnOkay"), QStringLiteral("OK")};
};

TEST_F(WindowFocus, AWindowThatHidesGivesTheFocusBackToTheWindowAndControlThatHadIt)
{
    const struct {
        const char *what;
        bool ownerLocked; // the owner is disabled while the window is up, as around a report
        int upFor;        // milliseconds of events between the show and the hide; 0: hidden at once
    } cases[] = {
        {"hidden once it has the focus", false, 20},
        {"hidden at once, before the window system gave it the focus", false, 0},
        {"hidden over a locked window, once it has the focus", true, 20},
        {"hidden over a locked window at once", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(QApplication::focusWidget(), &box);
        if (c.ownerLocked)
            owner.setEnabled(false);
        over.showModeless();
        if (c.upFor > 0) {
            letTimePass(c.upFor);
            ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        }
        over.setVisible(false);
        letTimePass(20); // the window system's news of the show and hide arrive late
        if (c.ownerLocked)
            owner.setEnabled(true);
        expectFocusBackInTheBox();
    }
}

// The window system routes keys by its own record of the focus window, which can still name a window
// after it hid: the hide came before the window system's news that the window had the keyboard, or
// before its answer to the request to activate the window that had it before. Such keys, access keys
// too, reach the window that took the focus back and its control.
TEST_F(WindowFocus, KeysTheWindowSystemStillDeliversToAHiddenWindowReachTheWindowThatTookTheFocus)
{
    int reports = 0;
    QObject::connect(&button, &QPushButton::clicked, [&reports] { ++reports; });
    const struct {
        const char *what;
        bool ownerLocked;  // the owner is disabled while the window is up, as around a report
        bool focusedFirst; // the window had the focus before it hid
        bool newsTakenIn;  // the news of the focus the window system sent meanwhile has arrived
    } cases[] = {
        {"hidden once it had the focus, before the window system answers", false, true, false},
        {"hidden once it had the focus, over the locked owner", true, true, false},
        {"hidden once it had the focus, the answer taken in", false, true, true},
        {"hidden at once, the late news of its focus taken in", false, false, true},
        {"hidden at once over the locked owner, the late news taken in", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(QApplication::focusWidget(), &box);
        box.setText(QString());
        reports = 0;
        if (c.ownerLocked)
            owner.setEnabled(false);
        over.showModeless();
        if (c.focusedFirst) {
            letTimePass(20);
            ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        }
        over.setVisible(false);
        if (c.ownerLocked)
            owner.setEnabled(true);
        if (c.newsTakenIn)
            QCoreApplication::processEvents();
        QWindow &stillNamed = *over.windowHandle();
        typeIntoWindowNow(stillNamed, Qt::Key_7);
        typeIntoWindowNow(stillNamed, Qt::Key_3);
        typeIntoWindowNow(stillNamed, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(box.text(), QStringLiteral("73"));
        EXPECT_EQ(reports, 1);
        letTimePass(20);
        EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
        EXPECT_EQ(QApplication::focusWidget(), &box);
    }
}

// When the window that had the focus at the show has gone by the time this one hides, the focus
// goes to the owner the window was shown over.
TEST_F(WindowFocus, WithTheWindowThatHadTheFocusGoneItGoesToTheOwner)
{
    const struct {
        const char *what;
        bool deleted;
    } cases[] = {
        {"the window that had it hidden", false},
        {"the window that had it deleted", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto other = std::make_unique<Form>(QStringLiteral("frmOther"), 2000, 1000);
        other->showModeless();
        other->activateWindow();
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), other->windowHandle());
        over.showModeless(&owner);
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        if (c.deleted)
            other.reset();
        else
            other->setVisible(false);
        over.setVisible(false);
        expectFocusBackInTheBox();
    }
}

// The control that had the focus went while the window was up: the focus goes back to the control the
// owner offers, not to the one Qt would pick (the next in the tab order).
TEST_F(WindowFocus, AWindowThatHidesGivesTheFocusToTheOfferedControlWhenTheOneThatHadItWent)
{
    CommandButton offered{owner.client(), QStringLiteral("cmdOffered"), QStringLiteral("&Offered")};
    offered.setTwipRect({1500, 600, 1200, 375});
    offered.setVisible(true);
    owner.setFocusOffer([&offered] { return &offered; });
    over.showModeless();
    letTimePass(20);
    ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
    box.setVisible(false);
    over.setVisible(false);
    EXPECT_EQ(owner.focusWidget(), &offered);
    letTimePass(20);
    EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), &offered);
    owner.setFocusOffer(nullptr);
    box.setVisible(true);
}

TEST_F(WindowFocus, AfterTheLockTheFocusGoesBackOnlyToAControlThatCanStillTakeIt)
{
    const struct {
        const char *what;
        std::function<void()> duringLock;
        bool offersButton; // the window offers the button to take the focus in place of a control gone
        QWidget *focusAfter;
    } cases[] = {
        {"nothing changed", [] {}, false, &box},
        {"the box hidden", [this] { box.setVisible(false); }, false, nullptr},
        {"the box disabled", [this] { box.setEnabled(false); }, false, nullptr},
        {"nothing changed, the button offered", [] {}, true, &box},
        {"the box hidden, the button offered", [this] { box.setVisible(false); }, true, &button},
        {"the box disabled, the button offered", [this] { box.setEnabled(false); }, true, &button},
        {"the box and the button hidden, the button offered",
         [this] {
             box.setVisible(false);
             button.setVisible(false);
         },
         true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        box.setVisible(true);
        box.setEnabled(true);
        button.setVisible(true);
        owner.setFocusOffer(c.offersButton ? Form::FocusOffer([this] { return &button; }) : nullptr);
        box.setFocus();
        ASSERT_EQ(owner.focusWidget(), &box);
        owner.setEnabled(false);
        EXPECT_EQ(owner.focusWidget(), nullptr);
        c.duringLock();
        owner.setEnabled(true);
        EXPECT_EQ(owner.focusWidget(), c.focusAfter);
    }
}

// A notice shown over a report, and both closed before the window system moved its own record of the
// focus: keys it still routes to the notice pass through the report that hid too, to the window under
// both and its control.
TEST_F(WindowFocus, KeysStillDeliveredToTwoWindowsThatHidInARowReachTheWindowUnderBoth)
{
    Form notice{QStringLiteral("frmNotice"), 2000, 800};
    const struct {
        const char *what;
        bool shownOverTheReport; // the notice's owner is the report, as a modal notice's is
    } cases[] = {
        {"the notice took the focus from the report", false},
        {"the notice was shown over the report as its owner", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        box.setText(QString());
        over.showModeless();
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        notice.showModeless(c.shownOverTheReport ? &over : nullptr);
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), notice.windowHandle());
        notice.setVisible(false);
        over.setVisible(false);
        QWindow &stillNamed = *notice.windowHandle();
        typeIntoWindowNow(stillNamed, Qt::Key_7);
        typeIntoWindowNow(stillNamed, Qt::Key_3);
        EXPECT_EQ(box.text(), QStringLiteral("73"));
        letTimePass(20);
        EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
        EXPECT_EQ(QApplication::focusWidget(), &box);
    }
}

// Keys the window system still routes to a hidden window when no window of the program took the focus
// back go nowhere: they never press the hidden window's own buttons.
TEST_F(WindowFocus, KeysReachingAHiddenWindowThatNoWindowTookTheFocusFromRunNothing)
{
    int okays = 0;
    QObject::connect(&okay, &QPushButton::clicked, [&okays] { ++okays; });
    okay.setCaption(QStringLiteral("&OK"));
    over.showModeless();
    letTimePass(20);
    okay.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &okay);
    owner.setVisible(false);
    over.setVisible(false);
    QWindow &stillNamed = *over.windowHandle();
    typeIntoWindowNow(stillNamed, Qt::Key_Space);
    typeIntoWindowNow(stillNamed, Qt::Key_Return);
    typeIntoWindowNow(stillNamed, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(okays, 0);
}

// An access key that the window system still routes to a hidden window, before Qt has the window that
// took the focus back as active, is pressed in that window as the player's Alt+letter: its offered
// button, or else its menu. Not when that window is locked, nor when a modal window stands in front of
// it: input to those is no input.
TEST_F(WindowFocus, AccessKeysPassedOnFromAHiddenWindowPressOnlyWhatThePlayerCouldPress)
{
    int reports = 0;
    QObject::connect(&button, &QPushButton::clicked, [&reports] { ++reports; });
    Form menuOwner{QStringLiteral("frmMenuOwner"), 3000, 2000};
    MenuItem game{&menuOwner, QStringLiteral("mnuGame"), QStringLiteral("&Game")};
    MenuItem start{&menuOwner, QStringLiteral("mnuStart"), QStringLiteral("&Start")};
    game.addItem(&start);
    menuOwner.addMenu(&game);
    Form modal{QStringLiteral("frmModal"), 2000, 800};
    modal.setWindowModality(Qt::ApplicationModal);
    enum class Block { None, Locked, Modal };
    const struct {
        const char *what;
        bool toTheMenu; // the window under the hidden one has a menu titled "&Game" and no button
        Block block;
        bool pressed;
    } cases[] = {
        {"Alt+R: the offered button", false, Block::None, true},
        {"Alt+R: the window locked", false, Block::Locked, false},
        {"Alt+R: a modal window in front", false, Block::Modal, false},
        {"Alt+G: the menu", true, Block::None, true},
        {"Alt+G: the window locked", true, Block::Locked, false},
        {"Alt+G: a modal window in front", true, Block::Modal, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Form &under = c.toTheMenu ? static_cast<Form &>(menuOwner) : owner;
        reports = 0;
        under.showModeless();
        under.activateWindow();
        letTimePass(20);
        over.showModeless();
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        if (c.block == Block::Modal)
            modal.showModeless();
        over.setVisible(false);
        if (c.block == Block::Locked)
            under.setEnabled(false);
        ASSERT_NE(QApplication::activeWindow(), &under);
        typeIntoWindowNow(*over.windowHandle(), c.toTheMenu ? Qt::Key_G : Qt::Key_R, Qt::AltModifier);
        if (c.toTheMenu)
            EXPECT_EQ(menuOwner.menuBar()->activeAction() == &game, c.pressed);
        else
            EXPECT_EQ(reports, c.pressed ? 1 : 0);
        menuOwner.menuBar()->setActiveAction(nullptr);
        modal.setVisible(false);
        under.setEnabled(true);
        menuOwner.setVisible(false);
        letTimePass(20);
    }
}

// The window system routes a key to a shown window that Qt does not have as active (the X server routes
// keys by the pointer once the window with the focus has closed; Qt learns of the focus only later): the
// window's access key presses its button, once, unless a modal window stands in front.
TEST_F(WindowFocus, AnAccessKeyRoutedToAShownWindowNotActiveInQtPressesItsButton)
{
    int reports = 0;
    QObject::connect(&button, &QPushButton::clicked, [&reports] { ++reports; });
    Form modal{QStringLiteral("frmModal"), 2000, 800};
    modal.setWindowModality(Qt::ApplicationModal);
    for (const bool modalInFront : {false, true}) {
        SCOPED_TRACE(modalInFront ? "a modal window in front" : "another window active");
        reports = 0;
        over.showModeless();
        over.activateWindow();
        letTimePass(20);
        if (modalInFront)
            modal.showModeless();
        ASSERT_NE(QApplication::activeWindow(), &owner);
        typeIntoWindowNow(*owner.windowHandle(), Qt::Key_R, Qt::AltModifier);
        letTimePass(20);
        EXPECT_EQ(reports, modalInFront ? 0 : 1);
        modal.setVisible(false);
        over.setVisible(false);
        letTimePass(20);
    }
}

// Enter held on a button that closes its window: the first press closes it, and the repeats that the
// window system goes on sending while the key is held press nothing in the window under it, whichever
// window it routes them to. Held on a button that stays, the repeats press it again, as always.
TEST_F(WindowFocus, AHeldKeysRepeatsPressNothingInTheWindowThatTookTheFocusWhileItWasHeld)
{
    const HeldKeys heldKeys;
    int presses = 0;
    int closes = 0;
    QObject::connect(&button, &QPushButton::clicked, [&presses] { ++presses; });
    QObject::connect(&okay, &QPushButton::clicked, [this, &closes] {
        ++closes;
        over.setVisible(false);
    });
    const struct {
        const char *what;
        bool toTheHiddenWindow; // the window system routes the repeats to the window that hid
        test::RepeatMark mark;
    } cases[] = {
        {"the repeats routed to the window that took the focus back", false, test::RepeatMark::Marked},
        {"the repeats still routed to the window that hid", true, test::RepeatMark::Marked},
        {"the repeats unmarked by Qt, at the time of their release", false, test::RepeatMark::TimeOnly},
        {"the repeats unmarked, still routed to the window that hid", true, test::RepeatMark::TimeOnly},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        presses = 0;
        closes = 0;
        button.setFocus();
        over.showModeless();
        letTimePass(20);
        okay.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &okay);
        QWindow *closing = over.windowHandle();
        bool pressed = false;
        holdKey(
            Qt::Key_Return, 6, 20,
            [&] {
                // The first press goes where the key was pressed; the repeats where the window system
                // routes them.
                QWindow *to = !pressed || c.toTheHiddenWindow ? closing : QGuiApplication::focusWindow();
                pressed = true;
                return to;
            },
            c.mark);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(QApplication::focusWidget(), &button);
    }

    for (test::RepeatMark mark : {test::RepeatMark::Marked, test::RepeatMark::TimeOnly}) {
        presses = 0;
        holdKey(Qt::Key_Return, 6, 20, {}, mark);
        EXPECT_EQ(presses, 7) << "held on a button that stays, each repeat presses it";
    }
    // Pressed afresh, the key acts wherever it is pressed.
    presses = 0;
    over.showModeless();
    letTimePass(20);
    over.setVisible(false);
    letTimePass(20);
    holdKey(Qt::Key_Return, 0, 20);
    EXPECT_EQ(presses, 1);
}

// A window shown again while it is up (Game > "&Restart" chosen again after a click back in the main
// window) comes back in front with the keyboard, restored if the player had minimized it; a window
// hidden while minimized shows again on the screen.
TEST_F(WindowFocus, AWindowShownAgainWhileUpComesBackWithTheKeyboard)
{
    const struct {
        const char *what;
        std::function<void()> before;
    } cases[] = {
        {"left behind the owner", [] {}},
        {"minimized", [this] { over.setWindowState(Qt::WindowMinimized); }},
        {"hidden while minimized",
         [this] {
             over.setWindowState(Qt::WindowMinimized);
             over.setVisible(false);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        over.showModeless(&owner);
        letTimePass(20);
        c.before();
        owner.activateWindow();
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
        over.showModeless(&owner);
        letTimePass(20);
        EXPECT_FALSE(over.windowState() & Qt::WindowMinimized);
        EXPECT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        over.setVisible(false);
        letTimePass(20);
    }
}

} // namespace
} // namespace tarvello::forms
