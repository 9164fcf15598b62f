#pragma once

#include "platform/forms/InputRoute.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <unordered_map>

class QKeyEvent;
class QWindow;

namespace tarvello::forms {

// Tells a held key's repeats from fresh presses. Qt marks a repeat only when the window system's next
// press is already in its queue as it takes in the release; X11 gives the release and the press of a
// repeat one time, so a press at the time of the key's last release is a repeat too. (Events made by
// the program carry no time.)
class KeyRepeats {
public:
    // Takes in a key press, release or shortcut override: whether it belongs to a repeat.
    bool isRepeat(const QKeyEvent &key);

private:
    std::unordered_map<int, uint64_t> releasedAt_; // the window system's time of each key's last release
};

// A held key acts on the window it was pressed in. The window system repeats a key that is held down
// (presses marked as repeats, QKeyEvent::isAutoRepeat); once another window of the program has come
// up or taken the focus back while the key is held, its repeats do nothing, in that window or any
// other: a held Enter that closed a confirmation must not go on to press the buttons of the window
// under it, one period after another. Released and pressed again, the key acts as always; held where
// nothing comes up (Enter on a button that moves on and stays), its repeats press it as before.
//
// A repeat that acts must also be of a key still down: repeats the window system made while the program
// was busy wait in its queue ahead of the key's release, and the program takes them in only once it is
// at rest, after the player has let go; those do nothing, so that a held key acts nothing after its
// release (the window system is asked, `system`).
//
// One watcher for the whole program, for as long as it lives: a step of the input route (InputRoute.h).
class WindowSystem;

class HeldKeys final : public QObject, public InputFilter {
public:
    explicit HeldKeys(QObject *parent = nullptr);
    HeldKeys(WindowSystem &system, QObject *parent = nullptr);
    ~HeldKeys() override;
    HeldKeys(const HeldKeys &) = delete;
    HeldKeys &operator=(const HeldKeys &) = delete;

    bool filterInput(QObject *watched, QEvent *event) override;

private:
    struct Key {
        QPointer<QWindow> pressedIn; // where the key was last pressed afresh
        uint64_t focusChanges = 0;   // the program's changes of focus window before that press
        // Whether a repeat received by `window` acts: the key was pressed there, and no window has come
        // up or taken the focus since.
        bool repeatsMayAct(const QWindow *window, uint64_t changes) const;
    };
    std::unordered_map<int, Key> keys_;
    KeyRepeats repeats_;
    uint64_t focusChanges_ = 0;
    WindowSystem &system_;
};

} // namespace tarvello::forms
