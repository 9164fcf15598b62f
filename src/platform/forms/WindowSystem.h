#pragma once

class QKeyEvent;

namespace tarvello::forms {

// What the program asks the window system itself, beside the events Qt delivers: the state of things
// now, where an event tells only what was true when it was made. The game asks the one it runs on
// (nativeWindowSystem); tests put a stand-in in its place.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Whether the key of `key` is down at the window system now; true when that cannot be told.
    virtual bool keyDownNow(const QKeyEvent &key) = 0;
};

// The window system the program runs on: the X server on X11; elsewhere one that can tell nothing.
WindowSystem &nativeWindowSystem();

} // namespace tarvello::forms
