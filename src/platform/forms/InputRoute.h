#pragma once

class QEvent;
class QObject;

namespace tarvello::forms {

// The steps of the program's input policy that see the input the window system delivers, before any
// window, control, access key or shortcut does. They see each event in this one order, whatever was
// made first (Qt would ask the filter installed last first):
//   KeptInput    input the game cannot take yet is kept, and delivered later in order (InputGate.h);
//   WindowLocks  a window the game has disabled takes no input (Form::setEnabled);
//   HeldKeys     a held key's repeats act only where and while they may (HeldKeys.h).
// So input made while a procedure runs is kept even where that procedure has locked its window, and
// meets the lock as it stands when it is delivered.
enum class InputStep { KeptInput, WindowLocks, HeldKeys };

class InputFilter {
public:
    virtual ~InputFilter() = default;
    // Whether the step takes the event (the later steps, and its receiver, never see it).
    virtual bool filterInput(QObject *watched, QEvent *event) = 0;
};

// Puts a filter at its step, for as long as it is there; one application event filter runs them all.
void addInputFilter(InputStep step, InputFilter &filter);
void removeInputFilter(InputStep step, InputFilter &filter);

} // namespace tarvello::forms
