#pragma once

#include <QPoint>
#include <QSize>
#include <qwindowdefs.h>

#include <memory>
#include <optional>

class QKeyEvent;
class QWindow;

namespace tarvello::forms {

// Where the window system has a window: its place on the screen, in the window system's pixels, and the
// size and border that a report of the place carries along.
struct WindowPlace {
    QPoint at;
    QSize size;
    int border = 0;
};

// The window system's reports on windows, as it makes them, to whoever watches (WindowSystem::watch).
// Windows are named by the window system's ids (QWindow::winId); any window may be named, not only the
// program's.
class WindowReports {
public:
    virtual ~WindowReports() = default;
    // The window system has put `window` on the screen; `ownReport` when the report is the window's own,
    // not its parent's of a child.
    virtual void mapped(WId window, bool ownReport);
    // The window manager may have settled where `window` stands: it framed it, reported its place or
    // changed its frame.
    virtual void mayHaveMoved(WId window);
};

// The keyboard on its way to a window of the program's, as a hand-over of the keyboard watches it. The
// focus it holds goes to the program when this goes.
class KeyboardArrival {
public:
    virtual ~KeyboardArrival() = default;
    // Whether the window system has given the keyboard to the window: it has it, or a frame around it
    // has, and a window manager that names the active window names it (icewm gives the keyboard before
    // it takes the window as active, and until then would hand it on by its own rule).
    virtual bool arrived() = 0;
    // From now on, the focus the window system gives the window is held back from Qt (which hands a
    // focus given past a modal window straight back to the modal one), and given to it once this goes.
    virtual void holdFocusIn() = 0;
    // The window system has not given the window the keyboard in time: the program gives it the keyboard
    // itself, as far as the window system lets a program (X: the input focus, which the window manager
    // sets again once it acts on the activation asked for).
    virtual void takeKeyboard() = 0;
};

// What the program asks the window system itself, beside the events Qt delivers: the state of things
// now, where an event tells only what was true when it was made, and the few requests Qt's public
// interface does not make. The game asks the one it runs on (nativeWindowSystem); tests put a stand-in
// in its place. Each answer here is that of a window system that can tell nothing.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Whether the key of `key` is down at the window system now; true when that cannot be told.
    virtual bool keyDownNow(const QKeyEvent &key);
    // Whether the keyboard is the program's at this moment (KeyboardFocus.h); none when that cannot be told.
    virtual std::optional<bool> keyboardInProgram();
    // A watch over the keyboard's way to `window`, which the program has asked to be activated; none when
    // the window system cannot tell where the keyboard is.
    virtual std::unique_ptr<KeyboardArrival> keyboardArrival(const QWindow &window);

    // A watch over the window system's reports; it ends when the returned watch goes. None: no reports.
    class Watch {
    public:
        virtual ~Watch() = default;
    };
    virtual std::unique_ptr<Watch> watch(WindowReports &reports);
    // Where the window system has `window` now; none when that cannot be told.
    virtual std::optional<WindowPlace> placeOf(const QWindow &window);
    // Tells Qt that `window` stands at `place`, as the window manager tells a window it moved.
    virtual void tellPlace(const QWindow &window, const WindowPlace &place);
    // Asks the window manager to activate `window`, a window of the program on the screen, now: at its
    // own current time, not at the time of the player's last input that the program took in (which a
    // window manager may take for an older request than its own last focus change, and drop).
    virtual void activateNow(QWindow &window);
    // Takes `window` off the screen as a client withdraws it, telling the window manager, which may not
    // have shown it yet.
    virtual void withdraw(const QWindow &window);
    // Whether the window manager still holds `window`, which the program has taken off the screen, as a
    // window it manages: it has not yet withdrawn it (ICCCM 4.1.4: WM_STATE not yet Withdrawn, nor
    // removed). False when that cannot be told, as with no window manager.
    virtual bool withdrawalPending(const QWindow &window);
};

// The window system the program runs on: the X server on X11 (X11WindowSystem.cpp); elsewhere one that
// can tell nothing.
WindowSystem &nativeWindowSystem();

// The program's top-level window the window system names `id`; none when it is no window of the
// program's. Only a window that has its native window can be the one: asking the others for their id
// would make theirs.
QWindow *programWindow(WId id);

} // namespace tarvello::forms
