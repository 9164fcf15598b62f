#include "platform/forms/HiddenWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>

#if QT_CONFIG(xcb) && defined(TARVELLO_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define TARVELLO_ASK_X_SERVER 1
#endif

namespace tarvello::forms {

namespace {

#ifdef TARVELLO_ASK_X_SERVER
// The program's top-level window that the X server knows as `id`, if Qt has it hidden.
QWindow *hiddenWindow(xcb_window_t id)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only a window that has its native window can be the one: asking the others for their id
        // would make theirs.
        if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
            return window->isVisible() ? nullptr : window;
    }
    return nullptr;
}

// Takes a window off the screen as a client withdraws it (ICCCM 4.1.4): unmapped, and a synthetic
// UnmapNotify sent to the root, which tells the window manager even when the window is not shown.
void withdraw(xcb_connection_t *connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!tree)
        return; // gone meanwhile
    xcb_unmap_window(connection, window);
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = tree->root;
    notice.window = window;
    notice.from_configure = 0;
    // An event sent is always 32 bytes long; the notice is shorter.
    char sent[32] = {};
    std::memcpy(sent, &notice, sizeof notice);
    xcb_send_event(connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, sent);
    xcb_flush(connection);
}
#endif

} // namespace

HiddenWindows::HiddenWindows(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HiddenWindows::~HiddenWindows()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool HiddenWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef TARVELLO_ASK_X_SERVER
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    // The news a window gets of its own map; a parent's news of its children's maps is another's.
    const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
    if (map->event != map->window || !hiddenWindow(map->window))
        return false;
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11)
        withdraw(x11->connection(), map->window);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}

} // namespace tarvello::forms
