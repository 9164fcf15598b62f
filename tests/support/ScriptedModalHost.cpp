/*
 * Shows modal forms for tests without a blocking loop. showModal makes the form visible and
 * records a ModalShow of its caption, owner, colours, twip rectangle and each forms::Control
 * child. It then runs the next queued answer, or the default, on the form, and notes whether the
 * form was still loaded and visible afterwards. click and unload build the common answers.
 */
#include "support/ScriptedModalHost.h"

#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputGate.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace tarvello::test {

QString ModalShow::text(const QString &control) const
{
    const auto it = controls.find(control);
    return it == controls.end() ? QString() : it->second.text;
}

const ShownControl &ModalShow::control(const QString &name) const
{
    // Returned for a missing name after the failed expectation, so callers still get a valid
    // reference.
    static const ShownControl none;
    const auto it = controls.find(name);
    EXPECT_NE(it, controls.end()) << form.toStdString() << " has no control " << name.toStdString();
    return it == controls.end() ? none : it->second;
}

void ScriptedModalHost::showModal(forms::Form &form, forms::Form *owner)
{
    // Becomes null if the answer destroys the form, so the check after the answer never touches a
    // deleted object.
    const QPointer<forms::Form> guard(&form);
    // The answer is the modal window's own input, which the window takes as in a real show's loop.
    forms::ModalLoopInput input;
    const QMetaObject::Connection gone =
        QObject::connect(&form, &forms::Form::hiddenOrUnloaded, [&input] { input.windowGone(); });
    form.setVisible(true);
    // The snapshot is taken after the form is made visible and before the answer runs, so it
    // records the form as first shown.
    ModalShow show;
    show.form = form.objectName();
    show.caption = form.caption();
    show.owner = owner ? owner->objectName() : QString();
    show.backColor = form.backColor();
    show.foreColor = form.foreColor();
    show.rect = {form.twipLeft(), form.twipTop(), form.twipWidth(), form.twipHeight()};
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        if (const auto *control = dynamic_cast<const forms::Control *>(widget)) {
            show.controls[control->name()] = {
                control->kind(),    control->displayText(), control->foreColor(), control->backColor(),
                control->visible(), control->enabled(),     control->twipRect()};
        }
    }
    shows_.push_back(show);
    // Answers are used first in, first out, and the default is used once the queue is empty; an
    // empty Answer leaves the form as shown.
    Answer answer = default_;
    if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    if (answer)
        answer(form);
    shows_.back().shownAfterAnswer = guard && guard->loaded() && guard->visible();
    QObject::disconnect(gone);
}

ScriptedModalHost::Answer ScriptedModalHost::click(const QString &button)
{
    return [button](forms::Form &form) {
        // A button that is not found makes the answer do nothing.
        if (auto *b = form.findChild<forms::CommandButton *>(button))
            b->click();
    };
}

ScriptedModalHost::Answer ScriptedModalHost::unload()
{
    return [](forms::Form &form) { form.unload(); };
}

} // namespace tarvello::test
