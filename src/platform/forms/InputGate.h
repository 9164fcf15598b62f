#pragma once

#include <functional>

class QWidget;

namespace tarvello::forms {

class Form;
class MenuItem;

// The one rule for every event procedure that input from the window system starts: a click, a key, a
// pick of an option, a check box or a list item, a menu command, a window's own click, its close box
// (the window system's close request). The procedure runs only if, at that moment, what the input is
// for is shown and takes input, no modal window stands in front of its window and no other procedure
// that input started on the same window is running; while it runs, its window takes no other.
//
// Input the game cannot take yet is kept, never dropped: the keys, clicks and close requests the window
// system delivers to the program's windows while a procedure runs or lets events run, while a modal
// show is returning (its window gone, the procedure that showed it not yet on), or while a hiding window
// hands the keyboard on, wait, and are delivered once none of these holds, in the order they were made;
// input that comes while any waits joins them behind it. A modal window's own loop is no procedure: the
// modal window, and one shown from its close, take their input at once, while input kept before the
// window came waits for the procedure that showed it. Each kept input waits only for its own
// procedure: input kept for a procedure outside the innermost modal loop holds up nothing of that
// loop's own, which goes past it in order. Each kept input is delivered
// once: a key to the window that has the focus then (through a window that has hidden, to the window
// that took the focus back from it, or nowhere; in front of a modal window, to that window), and there
// to its focus control; a click to the window it was made in, only if the control it was made on is
// still the one at that place and still shown and enabled, and it was enabled when the click was made;
// a close request to its window, if still shown. There each meets this rule as it then stands: input to
// a control hidden or disabled since, or behind a window shown since, does nothing. A held key's
// repeats are never kept: a repeat that cannot act at once does nothing (HeldKeys.h).
//
// A procedure that ends by an exception has ended: its window takes input again.
//
// Only input comes here: a procedure that calls another directly, code that sets a value whose change
// runs a procedure, and code that closes a window, run at once.
//
// Each returns whether the input was taken, whether or not there was a procedure to run.

// Input to a control: "shown" is the control's own Visible flag, "takes input" Qt's enabling with the
// window's own Enabled flag (takesInput).
bool runInput(const QWidget &control, const std::function<void()> &procedure);
// A menu command, or the opening of a menu: the item and every menu above it are shown and enabled.
bool runInput(const MenuItem &item, const std::function<void()> &procedure);
// A click on the window itself, or its close box: the window is shown and enabled.
bool runInput(const Form &window, const std::function<void()> &procedure);

// A modal show's nested event loop, for as long as it runs: the window it shows takes input though the
// procedure that showed it still runs. Once the window has gone (windowGone) until the loop has
// returned, input is kept for the procedure that goes on.
class ModalLoopInput {
public:
    ModalLoopInput();
    ~ModalLoopInput();
    ModalLoopInput(const ModalLoopInput &) = delete;
    ModalLoopInput &operator=(const ModalLoopInput &) = delete;
    void windowGone();

private:
    int depth_;
};

// A hiding window handing the keyboard on (KeyboardFocus.h): input is kept meanwhile.
class HandOverInput {
public:
    HandOverInput();
    ~HandOverInput();
    HandOverInput(const HandOverInput &) = delete;
    HandOverInput &operator=(const HandOverInput &) = delete;
};

// A window that goes hands the keyboard back to `back`: a kept key that comes before the window system
// has said where the keyboard went goes there.
void handingKeyboardTo(const QWidget &back);

// Whether input is kept now, and how much waits: for tests and the real-X suite.
bool inputKept();
int keptInputCount();

} // namespace tarvello::forms
