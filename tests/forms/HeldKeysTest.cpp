#include "platform/forms/HeldKeys.h"
#include "platform/forms/WindowSystem.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace tarvello::forms {
namespace {

using test::letTimePass;

// A window whose control notes each key that reaches it: "press" or "release", with " repeat" when
// the event is marked as one.
class KeyLog : public QWidget {
public:
    KeyLog()
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(200, 100);
    }
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { note(QStringLiteral("press"), event); }
    void keyReleaseEvent(QKeyEvent *event) override { note(QStringLiteral("release"), event); }

private:
    void note(const QString &what, QKeyEvent *event)
    {
        keys << (event->isAutoRepeat() ? what + QStringLiteral(" repeat") : what);
        event->accept();
    }
};

// One thing that happens while a key is down: an event of the key, sent to window A or B as the window
// system routes it, or the focus moving between the program's windows.
struct Held {
    enum What { Press, Release, FocusAwayAndBack, WindowUpAndGone } what;
    char to = 'A';
    bool repeat = false; // marked as a repeat (QKeyEvent::isAutoRepeat)
    ulong time = 0;      // the window system's time; 0 in an event the program makes
};

Held press(char to, ulong time, bool repeat = false)
{
    return {Held::Press, to, repeat, time};
}
Held release(char to, ulong time, bool repeat = false)
{
    return {Held::Release, to, repeat, time};
}
// The focus goes to window B and back to A.
const Held kFocusAwayAndBack{Held::FocusAwayAndBack};
// A third window comes up over A and goes.
const Held kWindowUpAndGone{Held::WindowUpAndGone};

const QStringList kNothing;

// Two windows shown, A with the focus, and a third that comes up on demand.
class HeldKeyWindows : public ::testing::Test {
protected:
    HeldKeyWindows()
    {
        b.show();
        a.show();
        a.activateWindow();
        letTimePass(20);
    }

    void giveTheFocusTo(QWidget &window)
    {
        window.activateWindow();
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
    }

    // A third window comes up over A, takes the focus and goes; A takes the focus back.
    void windowUpAndGone()
    {
        up.show();
        giveTheFocusTo(up);
        up.hide();
        giveTheFocusTo(a);
    }

    void happen(const Held &step)
    {
        switch (step.what) {
        case Held::FocusAwayAndBack:
            giveTheFocusTo(b);
            giveTheFocusTo(a);
            return;
        case Held::WindowUpAndGone:
            windowUpAndGone();
            return;
        case Held::Press:
        case Held::Release:
            break;
        }
        QKeyEvent event(step.what == Held::Press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return,
                        Qt::NoModifier, QStringLiteral("\r"), step.repeat);
        event.setTimestamp(step.time);
        QCoreApplication::sendEvent((step.to == 'A' ? a : b).windowHandle(), &event);
    }

    KeyLog a;
    KeyLog b;
    KeyLog up;
};

// A key's repeats act only in the window the key was pressed in, and only while no window came up or
// took the focus since the press; its plain releases always reach the control, so that nothing the
// press began (a button pressed down with Space) is left half done. A repeat is a press marked as one,
// or a press at the window-system time of the key's last release.
TEST_F(HeldKeyWindows, AHeldKeysRepeatsActOnlyWhereItWasPressedWhileNothingCameUp)
{
    const struct {
        const char *what;
        std::vector<Held> steps;
        QStringList inA; // the keys that reach each window's control
        QStringList inB;
    } cases[] = {
        {"held where nothing came up: the marked repeats and their releases act",
         {press('A', 1000), release('A', 1033, true), press('A', 1033, true), release('A', 1050)},
         {"press", "release repeat", "press repeat", "release"},
         kNothing},
        {"held where nothing came up: the unmarked repeats act",
         {press('A', 1000), release('A', 1033), press('A', 1033), release('A', 1050)},
         {"press", "release", "press", "release"},
         kNothing},
        {"the focus went to another window and back: a marked repeat does nothing, the release acts",
         {press('A', 1000), kFocusAwayAndBack, release('A', 1033, true), press('A', 1033, true),
          release('A', 1050)},
         {"press", "release"},
         kNothing},
        {"the focus went to another window and back: a press at its release's time does nothing",
         {press('A', 1000), kFocusAwayAndBack, release('A', 1033), press('A', 1033), release('A', 1050)},
         {"press", "release", "release"},
         kNothing},
        {"a window came up and went: a marked repeat does nothing, the release acts",
         {press('A', 1000), kWindowUpAndGone, release('A', 1033, true), press('A', 1033, true),
          release('A', 1050)},
         {"press", "release"},
         kNothing},
        {"a marked repeat routed to another window does nothing there, the release acts",
         {press('A', 1000), release('B', 1033, true), press('B', 1033, true), release('B', 1050)},
         {"press"},
         {"release"}},
        {"an unmarked repeat routed to another window does nothing there",
         {press('A', 1000), release('B', 1033), press('B', 1033), release('B', 1050)},
         {"press"},
         {"release", "release"}},
        {"a key pressed before the window had the keyboard: its repeats do nothing",
         {release('A', 1033, true), press('A', 1033, true), release('A', 1050)},
         {"release"},
         kNothing},
        {"released and pressed afresh after a window came up, the key and its repeats act",
         {press('A', 1000), release('A', 1020), kWindowUpAndGone, press('A', 1100), release('A', 1133, true),
          press('A', 1133, true), release('A', 1150)},
         {"press", "release", "press", "release repeat", "press repeat", "release"},
         kNothing},
        {"pressed afresh at a later time in the window the key was pressed in, after a window came up",
         {press('A', 1000), kWindowUpAndGone, press('A', 1100), release('A', 1120)},
         {"press", "press", "release"},
         kNothing},
        {"keys the program makes carry no time: each press acts, also after a window came up",
         {press('A', 0), release('A', 0), kWindowUpAndGone, press('A', 0), release('A', 0)},
         {"press", "release", "press", "release"},
         kNothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        giveTheFocusTo(a);
        a.keys.clear();
        b.keys.clear();
        const HeldKeys heldKeys;
        for (const Held &step : c.steps)
            happen(step);
        EXPECT_EQ(a.keys, c.inA);
        EXPECT_EQ(b.keys, c.inB);
    }
}

// Qt offers a press to the access keys and shortcuts, as a shortcut override, before it delivers it.
// A held Alt+letter must not press its button again once a window came up and went while it was held:
// the override of its repeat is kept from the access keys too.
TEST_F(HeldKeyWindows, AHeldAccessKeysRepeatsPressNothingAfterAWindowCameUp)
{
    QLineEdit units(&a);
    QPushButton report(QStringLiteral("&Report"), &a);
    report.move(0, 40);
    units.show();
    report.show();
    int reports = 0;
    QObject::connect(&report, &QPushButton::clicked, [&reports] { ++reports; });
    const struct {
        const char *what;
        bool windowCameUp;
        bool marked; // the repeat marked as one, else known by its time alone
        int reports;
    } cases[] = {
        {"held where nothing came up, marked repeats", false, true, 2},
        {"held where nothing came up, unmarked repeats", false, false, 2},
        {"a window came up and went, marked repeats", true, true, 1},
        {"a window came up and went, unmarked repeats", true, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        giveTheFocusTo(a);
        units.setFocus();
        reports = 0;
        const HeldKeys heldKeys;
        // Sent to the control with the focus, a press goes to the shortcuts first, as one from the
        // window system does. A button pressed by its access key clicks once it has shown itself down.
        const auto send = [&units](const Held &step) {
            QKeyEvent event(step.what == Held::Press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_R,
                            Qt::AltModifier, QStringLiteral("r"), step.repeat);
            event.setTimestamp(step.time);
            QCoreApplication::sendEvent(&units, &event);
            if (step.what == Held::Press)
                letTimePass(150);
        };
        send(press('A', 1000));
        ASSERT_EQ(reports, 1);
        if (c.windowCameUp)
            windowUpAndGone();
        ASSERT_EQ(QApplication::focusWidget(), &units);
        send(release('A', 1033, c.marked));
        send(press('A', 1033, c.marked));
        send(release('A', 1050));
        EXPECT_EQ(reports, c.reports);
    }
}

// The window system's word on whether a key is down now.
class KeyboardNow final : public WindowSystem {
public:
    bool keyDownNow(const QKeyEvent &) override { return down; }
    bool down = true;
};

// Repeats the window system made while the program was busy are taken in only once it is at rest,
// when the player may have let the key go: a repeat of a key no longer down does nothing, its release
// and the key's own release act; while the key is down, its repeats act as before.
TEST_F(HeldKeyWindows, ARepeatTakenInAfterTheKeyWasLetGoDoesNothing)
{
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "the key still down" : "the key let go");
        giveTheFocusTo(a);
        a.keys.clear();
        KeyboardNow keyboard;
        const HeldKeys heldKeys(keyboard);
        happen(press('A', 1000));
        keyboard.down = down;
        for (const Held &step : {release('A', 1033, true), press('A', 1033, true), release('A', 1066, true),
                                 press('A', 1066, true)})
            happen(step);
        keyboard.down = false;
        happen(release('A', 1080));
        EXPECT_EQ(a.keys, down ? QStringList({"press", "release repeat", "press repeat", "release repeat",
                                              "press repeat", "release"})
                               : QStringList({"press", "release repeat", "release repeat", "release"}));
    }
}

} // namespace
} // namespace tarvello::forms
