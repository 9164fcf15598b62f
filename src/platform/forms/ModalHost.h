#pragma once

#include <functional>

class QDialog;

namespace tarvello::forms {

class Form;

// Every modal show goes through this service. The game uses EventLoopModalHost; tests use a
// scripted host that records the window and answers it without blocking.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    // Shows `form` modally over `owner` (may be null) and returns once the form is hidden or unloaded.
    virtual void showModal(Form &form, Form *owner) = 0;
};

// The real host: shows the window application-modal over its owner and runs a nested event loop
// until the window is hidden or unloaded. The program-end service may end the process from inside it.
class EventLoopModalHost final : public ModalHost {
public:
    void showModal(Form &form, Form *owner) override;
};

// A dialog of Qt's own that the platform layer shows (a message box), run modally here as every nested
// event loop of the program is: as a modal loop of the input rule (InputGate.h), so that the dialog
// takes its input at once though the procedure that showed it waits for its answer. Returns the
// dialog's result.
int execDialog(QDialog &dialog);

// A wait for the window system (the keyboard handed on, a window withdrawn by the window manager), for a
// caller that has found it not done: the program repaints and runs its timers, asking `done` again
// every `askEveryMs` milliseconds, for up to `boundMs`, while the player's input takes no part: it stays
// in the window system's queue and what reaches the program is kept by the input rule (HandOverInput), to
// be delivered in order afterwards. Whether it was done within the bound.
bool waitForWindowSystem(const std::function<bool()> &done, int boundMs, int askEveryMs);
// Whether such a wait runs now, the player's input left in the window system's queue: the real-X suite
// counts its input taken in only by news the program read while it also read input.
bool waitingForWindowSystem();

} // namespace tarvello::forms
