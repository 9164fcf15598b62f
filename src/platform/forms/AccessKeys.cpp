/*
 * Finds the one command button that an access key shared with a menu title should press, and lets
 * the menu bar hand such a key to that button.
 */
#include "platform/forms/AccessKeys.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>

namespace tarvello::forms {

CommandButton *offeredButtonFor(const QWidget &window, const QKeySequence &key)
{
    CommandButton *found = nullptr;
    for (CommandButton *button : window.findChildren<CommandButton *>()) {
        if (!button->visible() || !button->isVisible() || !takesInput(*button) ||
            QKeySequence::mnemonic(button->caption()) != key)
            continue;
        // A second match means two buttons share the key; returning null leaves them to Qt's focus
        // cycling.
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

bool isAccessKeyPress(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !text.isEmpty() &&
           text.front().isPrint();
}

bool pressButtonForMenuKey(const QWidget &window, const QShortcutEvent &event)
{
    // A key that is not ambiguous has already reached its single target through Qt; only a clash
    // is handled here.
    if (!event.isAmbiguous())
        return false;
    CommandButton *button = offeredButtonFor(window, event.key());
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace tarvello::forms
