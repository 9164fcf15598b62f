#include "platform/forms/HeldKeys.h"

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

HeldKeys::HeldKeys(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { ++focusChanges_; });
}

HeldKeys::~HeldKeys()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QWindow *window = windowOf(watched);
    if (!key->isAutoRepeat()) {
        if (type == QEvent::KeyPress)
            held_[key->key()] = {window, focusChanges_};
        else if (type == QEvent::KeyRelease)
            held_.erase(key->key());
        return false;
    }
    const auto press = held_.find(key->key());
    if (press != held_.end() && press->second.window == window && press->second.focusChanges == focusChanges_)
        return false;
    // Accepted, the repeat's shortcut override also keeps it from the access keys and shortcuts, which
    // Qt tries before it delivers the press.
    key->accept();
    return true;
}

} // namespace tarvello::forms
