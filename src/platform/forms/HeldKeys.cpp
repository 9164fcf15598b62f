/*
 * Filters key presses, releases and shortcut overrides at the HeldKeys step of the input route. A
 * fresh press always passes, recording its window and the current focus-change count. A repeat
 * passes only if it reaches that same window with no focus-window change since and the window
 * system says the key is still down; otherwise it is accepted and swallowed. KeyRepeats decides
 * which events count as repeats.
 */
#include "platform/forms/HeldKeys.h"

#include "platform/forms/WindowSystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace tarvello::forms {

namespace {

// The native window an event goes to: the window itself, or the one a widget is drawn in.
QWindow *windowOf(QObject *receiver)
{
    if (auto *window = qobject_cast<QWindow *>(receiver))
        return window;
    if (auto *widget = qobject_cast<QWidget *>(receiver))
        return widget->window()->windowHandle();
    return nullptr;
}

} // namespace

HeldKeys::HeldKeys(QObject *parent) : HeldKeys(nativeWindowSystem(), parent) {}

HeldKeys::HeldKeys(WindowSystem &system, QObject *parent) : QObject(parent), system_(system)
{
    addInputFilter(InputStep::HeldKeys, *this);
    // Counting changes rather than storing the focus window means a window that came up and went
    // again still stops the repeats.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { ++focusChanges_; });
}

HeldKeys::~HeldKeys()
{
    removeInputFilter(InputStep::HeldKeys, *this);
}

bool HeldKeys::filterInput(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QWindow *window = windowOf(watched);
    // operator[] makes a default Key with a null pressedIn for a key never pressed afresh, so its
    // repeats never act.
    Key &state = keys_[key->key()];
    const bool repeat = repeats_.isRepeat(*key);
    if (type == QEvent::KeyRelease) {
        // A release that is not part of a repeat always passes; a repeat's release is swallowed
        // whenever its press would be.
        if (!repeat || state.repeatsMayAct(window, focusChanges_))
            return false;
    } else {
        if (!repeat) {
            state.pressedIn = window;
            state.focusChanges = focusChanges_;
            return false;
        }
        if (state.repeatsMayAct(window, focusChanges_) && system_.keyDownNow(*key))
            return false;
    }
    // Accepted, the repeat's shortcut override also keeps it from the access keys and shortcuts, which
    // Qt tries before it delivers the press.
    key->accept();
    return true;
}

bool KeyRepeats::isRepeat(const QKeyEvent &key)
{
    if (key.type() == QEvent::KeyRelease) {
        // Recorded on every release before the auto-repeat check, so the next press can be matched
        // against it.
        releasedAt_[key.key()] = key.timestamp();
        return key.isAutoRepeat();
    }
    if (key.isAutoRepeat())
        return true;
    const auto released = releasedAt_.find(key.key());
    // Timestamp 0 never matches: a release at 1200 then a press at 1200 is a repeat, while a press
    // at 1201 is fresh.
    return key.timestamp() != 0 && released != releasedAt_.end() && released->second == key.timestamp();
}

bool HeldKeys::Key::repeatsMayAct(const QWindow *window, uint64_t changes) const
{
    // The QPointer goes null once its window is destroyed, so that key's repeats stop acting.
    return pressedIn && pressedIn == window && focusChanges == changes;
}

} // namespace tarvello::forms
