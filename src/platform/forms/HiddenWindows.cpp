#include "platform/forms/HiddenWindows.h"

#include "platform/forms/XServer.h"

#include <QCoreApplication>

#include <cstring>

namespace tarvello::forms {

HiddenWindows::HiddenWindows(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HiddenWindows::~HiddenWindows()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

#ifdef TARVELLO_ASK_X_SERVER

namespace {

// Whether `id` is the X server's name of a top-level window of the program's that Qt has hidden.
bool hiddenByQt(xcb_window_t id)
{
    const QWindow *window = xserver::programWindow(id);
    return window && !window->isVisible();
}

// Takes a window off the screen as a client withdraws it (ICCCM 4.1.4): unmapped, and a synthetic
// UnmapNotify sent to the root, which tells the window manager even of a window it has not shown.
void withdraw(xcb_connection_t *connection, xcb_window_t window)
{
    const auto tree =
        xserver::own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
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

} // namespace

bool HiddenWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    // The news a window gets of its own map; a parent's news of a child's map is the parent's.
    const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
    if (map->event != map->window || !hiddenByQt(map->window))
        return false;
    if (xcb_connection_t *connection = xserver::connection())
        withdraw(connection, map->window);
    // Qt takes in the map, and the unmap after it, as it takes in any: its record follows the X server's.
    return false;
}

#else

bool HiddenWindows::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

#endif

} // namespace tarvello::forms
