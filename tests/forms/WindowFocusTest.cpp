#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace tarvello::forms {
namespace {

using test::letTimePass;
using test::postKeyToFocusWindow;
using test::queueFocusChange;
using test::queueTypedKey;
using test::takeInWindowSystemEvents;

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
        postKeyToFocusWindow(Qt::Key_7, QStringLiteral("7"));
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

// The window system may hand the focus to a window that hid before the window manager gave it the
// keyboard, with the keys the player types next queued right behind that news, and the window
// manager may never answer a request to activate the window that still has the keyboard: the keys
// reach the box all the same.
TEST_F(WindowFocus, KeysQueuedBehindTheLateFocusOfAHiddenWindowReachTheBox)
{
    const struct {
        const char *what;
        bool ownerLocked; // the owner is disabled while the window is up, as around a report
    } cases[] = {
        {"over the owner", false},
        {"over the owner, locked", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(QApplication::focusWidget(), &box);
        box.setText(QString());
        if (c.ownerLocked)
            owner.setEnabled(false);
        over.showModeless();
        over.setVisible(false);
        if (c.ownerLocked)
            owner.setEnabled(true);
        queueFocusChange(over.windowHandle());
        queueTypedKey(Qt::Key_7, QStringLiteral("7"));
        queueTypedKey(Qt::Key_3, QStringLiteral("3"));
        takeInWindowSystemEvents();
        EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(box.text(), QStringLiteral("73"));
        letTimePass(20);
    }
}

// When the window that had the focus at the show has gone by the time this one hides, the focus
// goes to the owner the window was shown over, at once.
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
        EXPECT_EQ(QGuiApplication::focusWindow(), owner.windowHandle());
        expectFocusBackInTheBox();
    }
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

} // namespace
} // namespace tarvello::forms
