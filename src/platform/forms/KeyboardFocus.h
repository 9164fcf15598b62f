#pragma once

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

} // namespace tarvello::forms
