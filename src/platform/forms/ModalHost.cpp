#include "platform/forms/ModalHost.h"

#include "platform/forms/Form.h"
#include "platform/forms/InputGate.h"
#include "platform/forms/KeyboardFocus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

namespace tarvello::forms {

void EventLoopModalHost::showModal(Form &form, Form *owner)
{
    const QPointer<Form> guard(&form);
    form.setWindowModality(Qt::ApplicationModal);
    if (owner)
        form.stayAbove(*owner);
    QEventLoop loop;
    // The show returns when the window goes; the loop ends once the events taken in with the close have
    // run. Input the player makes from then on is for the procedure that showed the window, which goes
    // on once the show has returned: the input rule keeps it until then (InputGate.h).
    ModalLoopInput input;
    QObject::connect(&form, &Form::hiddenOrUnloaded, &loop, [&loop, &input] {
        loop.quit();
        input.windowGone();
    });
    form.setVisible(true);
    if (guard && guard->visible() && guard->loaded())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->setWindowModality(Qt::NonModal);
}

int execDialog(QDialog &dialog)
{
    ModalLoopInput input;
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QMetaObject::Connection gone =
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&input, owner] {
            input.windowGone();
            if (owner)
                handingKeyboardTo(*owner);
        });
    const int result = dialog.exec();
    QObject::disconnect(gone);
    // The window the dialog stood over takes the keyboard back: with no window manager nothing else
    // gives it back, and the X server lets it fall to the root as the dialog goes.
    if (owner && owner->isVisible() && keyboardInProgram())
        owner->activateWindow();
    return result;
}

namespace {

int waitsForWindowSystem = 0;

} // namespace

bool waitForWindowSystem(const std::function<bool()> &done, int boundMs, int askEveryMs)
{
    const HandOverInput kept;
    ++waitsForWindowSystem;
    const auto waited = qScopeGuard([] { --waitsForWindowSystem; });
    const QDeadlineTimer deadline(boundMs);
    QTimer ask;
    ask.start(askEveryMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

bool waitingForWindowSystem()
{
    return waitsForWindowSystem > 0;
}

} // namespace tarvello::forms
