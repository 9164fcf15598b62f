#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <thread>

namespace tarvello::test {

// Input queued for a shown window as the window system queues it: nothing happens until events run,
// and then the window hands each key or click to what has the focus, or is under the point, at that
// moment (so a control that shows at the point before the click runs takes it). Each event is made
// when it runs: Qt keeps the state of the pointer in the events it makes.
inline void postToWindow(QWidget &window, std::function<void(QWindow &)> deliver)
{
    QPointer<QWindow> handle = window.window()->windowHandle();
    QMetaObject::invokeMethod(
        handle,
        [handle, deliver = std::move(deliver)] {
            if (handle)
                deliver(*handle);
        },
        Qt::QueuedConnection);
}

// A key pressed and released now at `window`, through Qt's own path for the window system's input (the
// shortcut override, modal blocking, the application's filters in their real order): as the window
// system routes keys, to the window its own record names as having the keyboard, which on X11 can still
// be one the program has just hidden. A letter or digit carries its text, also with Alt.
inline void typeIntoWindowNow(QWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt stamps these events with its clock in milliseconds; a person's press never comes in the
    // millisecond its key was released, which is how the window system marks a held key's repeat
    // (HeldKeys.h).
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    QTest::keyClick(&window, key, modifiers);
}

// A key pressed and released, queued; with Qt::AltModifier, an access key.
inline void postKey(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    postToWindow(window, [key, modifiers](QWindow &handle) { typeIntoWindowNow(handle, key, modifiers); });
}

// The window system's close request for a shown window (its close box), delivered at once; Qt hands
// it to the window as a spontaneous close event, as it does not a close by code. Whether the window let
// Qt close it.
inline bool pressCloseBox(QWidget &window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window.window()->windowHandle(), &event);
    return event.isAccepted();
}

// The same request queued, as the window system queues it behind other input.
inline void postCloseBox(QWidget &window)
{
    QPointer<QWidget> target = window.window();
    postToWindow(window, [target](QWindow &) {
        if (target)
            pressCloseBox(*target);
    });
}

// A typed key as the window system delivers it: to the window that has the focus when it runs (none:
// the key is lost), which hands it to its focus control.
inline void postKeyToFocusWindow(Qt::Key key)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [key] {
            if (QWindow *focused = QGuiApplication::focusWindow())
                typeIntoWindowNow(*focused, key);
        },
        Qt::QueuedConnection);
}

// A left click at a point of a widget's place, whether it shows there yet or not.
inline void postClickAt(QWidget &widget, QPoint point)
{
    QWidget *window = widget.window();
    const QPoint at = widget.mapTo(window, point);
    postToWindow(*window, [at](QWindow &handle) { QTest::mouseClick(&handle, Qt::LeftButton, {}, at); });
}

// A left double click at the middle of a control, as the window system delivers it: press, release,
// the second press (which Qt makes a double click) and release.
inline std::function<void(QWindow &)> doubleClickOn(QWidget &control)
{
    const QPoint at = control.mapTo(control.window(), control.rect().center());
    return [at](QWindow &handle) { QTest::mouseDClick(&handle, Qt::LeftButton, {}, at); };
}

// The double click queued, as the player makes it while other events wait.
inline void postDoubleClick(QWidget &control)
{
    postToWindow(*control.window(), doubleClickOn(control));
}

// The double click delivered now, before any waiting event of the window system is taken in.
inline void doubleClickNow(QWidget &control)
{
    if (QWindow *handle = control.window()->windowHandle())
        doubleClickOn(control)(*handle);
}

// A left click at the middle of the place a control has, whether it shows there yet or not.
inline void postClick(QWidget &control)
{
    postClickAt(control, control.rect().center());
}

// Events and timers run for `ms` milliseconds, as while a player looks at the screen.
inline void letTimePass(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// How a repeat of a held key reaches the program: marked as a repeat (Qt marks it when the window
// system's press is already queued as it takes in the release), or unmarked, its release and press
// given the one time of the window system's clock, as X11 gives them.
enum class RepeatMark { Marked, TimeOnly };

// A key held down and repeated by the window system, then let go: the press, `repeats` repeats (a
// release and a press each, as X11 reports them) and the release, each sent to the window that has
// the focus at that moment, as the window system routes it (`to`, when given, names that window
// instead: one the window system still routes to after it hid). Events run for `msBetween` after the
// press and after each repeat, as the program works while the key is held.
inline void holdKey(Qt::Key key, int repeats, int msBetween, std::function<QWindow *()> to = {},
                    RepeatMark mark = RepeatMark::Marked)
{
    ulong time = 1000;
    const auto send = [key, &to, &time, mark](QEvent::Type type, bool repeat) {
        QWindow *window = to ? to() : QGuiApplication::focusWindow();
        if (!window)
            return;
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat && mark == RepeatMark::Marked);
        if (mark == RepeatMark::TimeOnly)
            event.setTimestamp(time);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    letTimePass(msBetween);
    for (int i = 0; i < repeats; ++i) {
        time += 33;
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        letTimePass(msBetween);
    }
    time += 20;
    send(QEvent::KeyRelease, false);
}

} // namespace tarvello::test
