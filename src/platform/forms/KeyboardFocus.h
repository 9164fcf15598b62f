#pragma once

#include <functional>

class QWidget;

namespace tarvello::forms {

class WindowSystem;

// Whether the keyboard is still the program's, as the window system has it at this moment: one of the
// program's windows has it, or the window manager's own (the frame around one, or the window it keeps
// the keyboard on while it moves it between two clients), or no window has it (hiding the window that
// had it can leave the keyboard with none until the window manager gives it to another). False once
// the player has gone to another program: then the program asks for none of its windows to be
// activated, so that it never takes the keyboard back from the program the player went to.
//
// The window system is asked (WindowSystem::keyboardInProgram; on X11 the X server, which also answers
// for what Qt has not taken in yet: a focus change that waits in the queue behind the procedure that
// runs). Where it cannot tell, it is Qt's application state.
bool keyboardInProgram();

// Tests stand in for the window system's answer to keyboardInProgram with a probe of their own; an
// empty probe gives the window system back.
void setKeyboardProbe(std::function<bool()> probe);

// The window system keyboardInProgram and handKeyboardTo ask: the one the program runs on, unless tests
// put a stand-in in its place; none gives the native one back.
void setKeyboardWindowSystem(WindowSystem *system);

// Hands the keyboard on from a window of the program that has it and is about to go: `back` is asked to
// be activated, and `hide` (which takes the window from the screen) runs once the window system has
// given `back` the keyboard (the window or the frame around it has it, and a window manager that names
// the active window names it). The window manager then has nothing to hand on when the window goes, and
// cannot give the keyboard, by a rule of its own, to another program. Meanwhile the program repaints and
// runs its timers, and the input it receives waits, kept in order (InputGate.h). A window manager
// answers in a few milliseconds; one that never does (that leaves the keyboard to the program) lets the
// window go after a quarter of a second. A window that is not on the screen (minimized) is not activated
// until it shows again, and is not waited for; nor is a window system that cannot tell where the
// keyboard is (WindowSystem::keyboardArrival).
void handKeyboardTo(QWidget &back, const std::function<void()> &hide);

// Asks the window system to activate `window` (shown, on the screen) now, at the window manager's own
// current time (WindowSystem::activateNow): for a window the player opened whose first activation the
// window manager did not carry out.
void activateNow(QWidget &window);

} // namespace tarvello::forms
