#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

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

// A key pressed and released now, delivered to `window` as the window system routes keys: to the
// window its own record names as having the keyboard, which on X11 can still be one the program has
// just hidden. A letter or digit carries its text, alone (by which an open menu finds its item) and
// with Alt, as the X11 window system sends it.
inline void typeIntoWindowNow(QWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const bool typed = (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier) &&
                       ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9));
    const QString text = typed ? QString(QChar(key)).toLower() : QString();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(&window, &event);
    }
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
inline void postKeyToFocusWindow(Qt::Key key, const QString &text)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [key, text] {
            QWindow *focused = QGuiApplication::focusWindow();
            if (!focused)
                return;
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::NoModifier, text);
                QCoreApplication::sendEvent(focused, &event);
            }
        },
        Qt::QueuedConnection);
}

// A left click at a point of a widget's place, whether it shows there yet or not.
inline void postClickAt(QWidget &widget, QPoint point)
{
    QWidget *window = widget.window();
    const QPointF at = widget.mapTo(window, QPointF(point));
    const QPointF global = window->mapToGlobal(at);
    postToWindow(*window, [at, global](QWindow &handle) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&handle, &event);
        }
    });
}

// A left double click at the middle of a control, as the window system delivers it: press, release,
// the second press as a double click, release.
inline std::function<void(QWindow &)> doubleClickOn(QWidget &control)
{
    QWidget *window = control.window();
    const QPointF at = control.mapTo(window, QPointF(control.rect().center()));
    const QPointF global = window->mapToGlobal(at);
    return [at, global](QWindow &handle) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&handle, &event);
        }
    };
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
