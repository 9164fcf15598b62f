#pragma once

class QWindow;

namespace tarvello::forms {

// Whether the keyboard is still the program's, as the window system has it at this moment: one of the
// program's windows has it, or the window manager's own (the frame around one, or the window it keeps
// the keyboard on while it moves it between two clients), or no window has it (hiding the window that
// had it can leave the keyboard with none until the window manager gives it to another). False once
// the player has gone to another program: then the program asks for none of its windows to be
// activated, so that it never takes the keyboard back from the program the player went to.
//
// On X11 the X server is asked, which also answers for what Qt has not taken in yet (a focus change
// that waits in the queue behind the procedure that runs). Elsewhere it is Qt's application state.
bool keyboardInProgram();

// Waits, for `boundMs` at most, until the window system has given the keyboard to `window` (or to the
// frame around it), which was just asked to be activated. A window that hides while it has the keyboard
// hands it on this way before it goes: the window manager then has nothing to hand on when it goes,
// and cannot give it, by a rule of its own, to another program. On X11 the X server is asked; elsewhere
// the window system's answer is not waited for.
void awaitKeyboardIn(const QWindow &window, int boundMs);

} // namespace tarvello::forms
