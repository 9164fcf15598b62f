#include "platform/forms/WindowPlaces.h"

#include "platform/forms/XServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace tarvello::forms {

bool placeToTell(QPoint server, QPoint qt, const std::optional<PlaceTold> &told)
{
    return server != qt && !(told && told->place == server && told->qt == qt);
}

#ifdef TARVELLO_ASK_X_SERVER

namespace {

using xserver::own;

} // namespace

WindowPlaces::WindowPlaces(QObject *parent) : QObject(parent)
{
    xcb_connection_t *connection = xserver::connection();
    if (!connection)
        return;
    static constexpr char kFrameExtents[] = "_NET_FRAME_EXTENTS";
    const auto atom = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kFrameExtents - 1, kFrameExtents), nullptr));
    frameExtentsAtom_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowPlaces::~WindowPlaces()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool WindowPlaces::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const bool sent = event->response_type & 0x80;
    switch (event->response_type & 0x7f) {
    case XCB_REPARENT_NOTIFY:
        lookAt(reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window);
        break;
    case XCB_MAP_NOTIFY: {
        // Mapped anew, a window is framed and placed anew: any place may need telling again.
        const xcb_window_t window = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
        std::erase_if(told_, [window](const Told &t) { return t.window == window; });
        lookAt(window);
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
        // Qt asks the X server itself where a window is when the X server reports a change; it takes the
        // window manager's word for it.
        if (sent)
            lookAt(reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window);
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->atom == frameExtentsAtom_)
            lookAt(property->window);
        break;
    }
    default:
        break;
    }
    return false;
}

// Looked at once Qt has handled the event, and the others taken in with it.
void WindowPlaces::lookAt(std::uint32_t window)
{
    if (std::find(due_.begin(), due_.end(), window) != due_.end())
        return;
    due_.push_back(window);
    if (due_.size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { check(); }, Qt::QueuedConnection);
}

void WindowPlaces::check()
{
    const std::vector<std::uint32_t> due = std::exchange(due_, {});
    for (const std::uint32_t id : due) {
        if (QWindow *window = xserver::programWindow(id); window && window->isVisible())
            checkWindow(*window);
    }
}

void WindowPlaces::checkWindow(QWindow &window)
{
    xcb_connection_t *connection = xserver::connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry = own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return;
    const auto at = own(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr));
    if (!at)
        return;
    const QPoint server(at->dst_x, at->dst_y);
    const qreal ratio = window.devicePixelRatio();
    const QPoint qt(static_cast<int>(std::lround(window.x() * ratio)),
                    static_cast<int>(std::lround(window.y() * ratio)));
    const auto told =
        std::find_if(told_.begin(), told_.end(), [id](const Told &t) { return t.window == id; });
    if (server == qt) {
        if (told != told_.end())
            told_.erase(told);
        return;
    }
    if (!placeToTell(server, qt, told != told_.end() ? std::optional(told->told) : std::nullopt))
        return;
    if (told == told_.end())
        told_.push_back({id, {server, qt}});
    else
        told->told = {server, qt};
    // What the window manager tells a window it moved without resizing it: its place on the root.
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = id;
    notice.window = id;
    notice.above_sibling = XCB_NONE;
    notice.x = server.x();
    notice.y = server.y();
    notice.width = geometry->width;
    notice.height = geometry->height;
    notice.border_width = geometry->border_width;
    notice.override_redirect = 0;
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&notice));
    xcb_flush(connection);
}

#else

WindowPlaces::WindowPlaces(QObject *parent) : QObject(parent) {}

WindowPlaces::~WindowPlaces() = default;

bool WindowPlaces::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

void WindowPlaces::lookAt(std::uint32_t) {}
void WindowPlaces::check() {}
void WindowPlaces::checkWindow(QWindow &) {}

#endif

} // namespace tarvello::forms
