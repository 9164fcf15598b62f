#include "platform/forms/ModalHost.h"

#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace tarvello::forms {

namespace {

// The show returns when the window goes, but its loop ends only once the events taken in with the close
// have run: keys the player typed right after the close would reach the window under it while the
// procedure that showed this one still holds that window locked, and be refused. Such keys are posted
// again, so that they run once the show has returned, as if its loop had ended at the close.
class KeysAfterTheClose final : public QObject {
public:
    KeysAfterTheClose() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeysAfterTheClose() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(this);
    }
    KeysAfterTheClose(const KeysAfterTheClose &) = delete;
    KeysAfterTheClose &operator=(const KeysAfterTheClose &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window system delivers a key to a window, which hands it to its controls: it is taken there.
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !qobject_cast<QWindow *>(watched))
            return false;
        QCoreApplication::postEvent(watched, static_cast<QKeyEvent *>(event)->clone());
        return true;
    }
};

} // namespace

void EventLoopModalHost::showModal(Form &form, Form *owner)
{
    const QPointer<Form> guard(&form);
    form.setWindowModality(Qt::ApplicationModal);
    if (owner)
        form.stayAbove(*owner);
    QEventLoop loop;
    std::unique_ptr<KeysAfterTheClose> keysAfterTheClose;
    QObject::connect(&form, &Form::hiddenOrUnloaded, &loop, [&loop, &keysAfterTheClose] {
        loop.quit();
        if (!keysAfterTheClose)
            keysAfterTheClose = std::make_unique<KeysAfterTheClose>();
    });
    form.setVisible(true);
    if (guard && guard->visible() && guard->loaded())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->setWindowModality(Qt::NonModal);
}

} // namespace tarvello::forms
