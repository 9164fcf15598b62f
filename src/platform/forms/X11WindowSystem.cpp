#include "platform/forms/WindowSystem.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

// The program's own connection to the X server, for what Qt's public interface does not tell: where the
// keyboard is, where a window stands, whether it is on the screen; and for the few requests Qt does not
// make. Where the program runs on X11 with xcb at hand this is the window system; elsewhere there is none.
#if QT_CONFIG(xcb) && defined(TARVELLO_HAVE_XCB)
#include "platform/forms/XEventSend.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tarvello::forms {

namespace {

// A reply of the X server's, which xcb allocates and the caller frees.
template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XReply<Reply> own(Reply *reply)
{
    return XReply<Reply>(reply, &std::free);
}

// Qt's connection; none when the program does not run on X11.
xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t xWindow(const QWindow &window)
{
    return static_cast<xcb_window_t>(window.winId());
}

// A window a root names in a property of its own: the window manager's (_NET_SUPPORTING_WM_CHECK) or
// the active window (_NET_ACTIVE_WINDOW); none when the property is not there, as when no window manager
// that publishes it runs.
std::optional<xcb_window_t> windowProperty(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t name)
{
    const auto property = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, name, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!property || property->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(property.get()) < 4)
        return std::nullopt;
    xcb_window_t window = XCB_NONE;
    std::memcpy(&window, xcb_get_property_value(property.get()), sizeof window);
    return window;
}

// The root of a window, asked of the X server; none when the window has gone.
std::optional<xcb_window_t> rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return std::nullopt;
    return tree->root;
}

// An atom the X server knows by `name`; with `onlyIfThere`, none when no client has named it yet.
xcb_atom_t atom(xcb_connection_t *connection, const char *name, bool onlyIfThere)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, onlyIfThere ? 1 : 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// While the window that goes is still on the screen, a modal one, Qt takes the focus the window manager
// gives the window taking it back as a click past a modal window, and hands it straight back to the
// modal one. That focus is held here, and given to Qt once the window has gone: as the X server's
// own event, sent to the program alone (an empty event mask sends it to the window's maker).
class HeldFocus final : public QAbstractNativeEventFilter {
public:
    HeldFocus(xcb_connection_t *connection, xcb_window_t window) : connection_(connection), window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~HeldFocus() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (held_) {
            sendEvent(connection_, false, window_, XCB_EVENT_MASK_NO_EVENT, *held_);
            xcb_flush(connection_);
        }
    }
    HeldFocus(const HeldFocus &) = delete;
    HeldFocus &operator=(const HeldFocus &) = delete;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
        if (focus->event != window_ || focus->detail == XCB_NOTIFY_DETAIL_POINTER)
            return false;
        held_ = *focus;
        return true;
    }

private:
    xcb_connection_t *connection_;
    xcb_window_t window_;
    std::optional<xcb_focus_in_event_t> held_;
};

// The X server has the keyboard in the window or a frame around it (the frames are those around it as
// the watch begins), and the window manager, if it publishes _NET_ACTIVE_WINDOW, names the window.
class XKeyboardArrival final : public KeyboardArrival {
public:
    XKeyboardArrival(xcb_connection_t *connection, const QWindow &window)
        : connection_(connection), window_(xWindow(window)),
          activeAtom_(atom(connection, "_NET_ACTIVE_WINDOW", true))
    {
        for (xcb_window_t id = window_; id != XCB_NONE;) {
            holders_.push_back(id);
            const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
            if (!tree)
                break;
            root_ = tree->root;
            if (tree->parent == tree->root)
                break;
            id = tree->parent;
        }
    }

    bool arrived() override
    {
        const auto focus =
            own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        if (!focus)
            return true; // the server is gone: nothing to wait for
        if (std::find(holders_.begin(), holders_.end(), focus->focus) == holders_.end())
            return false;
        if (activeAtom_ == XCB_ATOM_NONE || root_ == XCB_NONE)
            return true;
        const std::optional<xcb_window_t> active = windowProperty(connection_, root_, activeAtom_);
        return !active || *active == window_;
    }

    void holdFocusIn() override
    {
        if (!held_)
            held_.emplace(connection_, window_);
    }

    void takeKeyboard() override
    {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t *connection_;
    xcb_window_t window_;
    xcb_atom_t activeAtom_;
    xcb_window_t root_ = XCB_NONE;
    std::vector<xcb_window_t> holders_; // the window and the frames around it, up to the root
    std::optional<HeldFocus> held_;
};

// The X server hands every client its resource ids from a base of its own (the connection setup's base
// and mask), so the client that made a window is known from the window's id alone.
struct Clients {
    uint32_t mask;
    uint32_t of(xcb_window_t window) const { return window & ~mask; }
};

// Whether a window holds, a few levels down, a window of a client other than the two named: the frame a
// window manager drew around another program's window holds that program's window.
bool holdsAnotherClientsWindow(xcb_connection_t *connection, xcb_window_t window, Clients clients,
                               uint32_t program, uint32_t manager, int depth)
{
    const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const uint32_t owner = clients.of(children[i]);
        if (owner != program && owner != manager)
            return true;
        if (owner == manager && depth > 1 &&
            holdsAnotherClientsWindow(connection, children[i], clients, program, manager, depth - 1))
            return true;
    }
    return false;
}

// The X server's reports the program's watchers follow, from the events Qt takes in; Qt handles each
// event as it would without the watch.
class XReports final : public QAbstractNativeEventFilter, public WindowSystem::Watch {
public:
    XReports(WindowReports &reports, xcb_atom_t frameExtents) : reports_(reports), frameExtents_(frameExtents)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XReports() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    XReports(const XReports &) = delete;
    XReports &operator=(const XReports &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const bool sent = event->response_type & 0x80;
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            reports_.mapped(map->window, map->event == map->window);
            break;
        }
        case XCB_REPARENT_NOTIFY:
            reports_.mayHaveMoved(reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window);
            break;
        case XCB_CONFIGURE_NOTIFY:
            // Qt asks the X server itself where a window is when the X server reports a change; it takes
            // the window manager's word for it.
            if (sent)
                reports_.mayHaveMoved(reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->atom == frameExtents_)
                reports_.mayHaveMoved(property->window);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    WindowReports &reports_;
    xcb_atom_t frameExtents_;
};

class X11WindowSystem final : public WindowSystem {
public:
    bool keyDownNow(const QKeyEvent &key) override
    {
        // On X11 a key event's native scan code is the X server's key code; the keymap has a bit for each.
        xcb_connection_t *x = connection();
        const quint32 code = key.nativeScanCode();
        if (!x || code == 0 || code > 255)
            return true;
        const auto keymap = own(xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr));
        if (!keymap)
            return true;
        return (keymap->keys[code / 8] >> (code % 8)) & 1;
    }

    // The X server's own answer, which a round trip makes current: the events it sent before (a focus
    // change the application has not taken in yet) no longer matter. The keyboard is the program's when a
    // window of its own connection has it, hidden ones included; when the window manager's client has it
    // (the frame around one of the program's windows, or the window it parks the keyboard on while it
    // moves it from one client to the next), unless that window is the frame around another program's;
    // and when no window has it: the root, nothing, or whatever window the pointer is in.
    std::optional<bool> keyboardInProgram() override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return std::nullopt;
        static constexpr char kCheckName[] = "_NET_SUPPORTING_WM_CHECK";
        const xcb_intern_atom_cookie_t checkCookie = xcb_intern_atom(x, 1, sizeof kCheckName - 1, kCheckName);
        const auto focus = own(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
        const auto checkAtom = own(xcb_intern_atom_reply(x, checkCookie, nullptr));
        if (!focus)
            return std::nullopt;
        const xcb_window_t holder = focus->focus;
        if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT)
            return true;
        const xcb_setup_t *setup = xcb_get_setup(x);
        const Clients clients{setup->resource_id_mask};
        const uint32_t program = clients.of(setup->resource_id_base);
        if (clients.of(holder) == program)
            return true;
        for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
            const xcb_window_t root = screen.data->root;
            if (holder == root)
                return true;
            if (checkAtom && checkAtom->atom != XCB_ATOM_NONE) {
                const xcb_window_t manager = windowProperty(x, root, checkAtom->atom).value_or(XCB_NONE);
                if (manager != XCB_NONE && clients.of(manager) == clients.of(holder))
                    return !holdsAnotherClientsWindow(x, holder, clients, program, clients.of(manager), 3);
            }
        }
        return false;
    }

    std::unique_ptr<KeyboardArrival> keyboardArrival(const QWindow &window) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return nullptr;
        return std::make_unique<XKeyboardArrival>(x, window);
    }

    std::unique_ptr<Watch> watch(WindowReports &reports) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return nullptr;
        if (frameExtents_ == XCB_ATOM_NONE)
            frameExtents_ = atom(x, "_NET_FRAME_EXTENTS", false);
        return std::make_unique<XReports>(reports, frameExtents_);
    }

    std::optional<WindowPlace> placeOf(const QWindow &window) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return std::nullopt;
        const xcb_window_t id = xWindow(window);
        const auto geometry = own(xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr));
        if (!geometry)
            return std::nullopt;
        const auto at = own(xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, id, geometry->root, 0, 0), nullptr));
        if (!at)
            return std::nullopt;
        return WindowPlace{QPoint(at->dst_x, at->dst_y), QSize(geometry->width, geometry->height),
                           geometry->border_width};
    }

    // What the window manager tells a window it moved without resizing it: its place on the root.
    void tellPlace(const QWindow &window, const WindowPlace &place) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return;
        const xcb_window_t id = xWindow(window);
        xcb_configure_notify_event_t notice{};
        notice.response_type = XCB_CONFIGURE_NOTIFY;
        notice.event = id;
        notice.window = id;
        notice.above_sibling = XCB_NONE;
        notice.x = static_cast<int16_t>(place.at.x());
        notice.y = static_cast<int16_t>(place.at.y());
        notice.width = static_cast<uint16_t>(place.size.width());
        notice.height = static_cast<uint16_t>(place.size.height());
        notice.border_width = static_cast<uint16_t>(place.border);
        notice.override_redirect = 0;
        sendEvent(x, false, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, notice);
        xcb_flush(x);
    }

    // The request of EWMH (_NET_ACTIVE_WINDOW from an application), with no time of its own: the window
    // manager acts at its current time. With no window manager that takes the request, the X focus.
    void activateNow(QWindow &window) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return;
        const xcb_window_t id = xWindow(window);
        const std::optional<xcb_window_t> root = rootOf(x, id);
        if (!root)
            return; // gone meanwhile
        const xcb_atom_t active = atom(x, "_NET_ACTIVE_WINDOW", true);
        if (active == XCB_ATOM_NONE || !windowProperty(x, *root, active)) {
            xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
            xcb_flush(x);
            return;
        }
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = id;
        request.type = active;
        request.data.data32[0] = 1; // from an application
        request.data.data32[1] = XCB_CURRENT_TIME;
        const QWindow *focus = QGuiApplication::focusWindow();
        request.data.data32[2] = focus ? xWindow(*focus) : XCB_NONE;
        sendEvent(x, false, *root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                  request);
        xcb_flush(x);
    }

    // As a client withdraws a window (ICCCM 4.1.4): unmapped, and a synthetic UnmapNotify sent to the
    // root, which tells the window manager even of a window it has not shown.
    void withdraw(const QWindow &window) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return;
        const xcb_window_t id = xWindow(window);
        const std::optional<xcb_window_t> root = rootOf(x, id);
        if (!root)
            return; // gone meanwhile
        xcb_unmap_window(x, id);
        xcb_unmap_notify_event_t notice{};
        notice.response_type = XCB_UNMAP_NOTIFY;
        notice.event = *root;
        notice.window = id;
        notice.from_configure = 0;
        sendEvent(x, false, *root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                  notice);
        xcb_flush(x);
    }

    bool withdrawalPending(const QWindow &window) override
    {
        xcb_connection_t *x = connection();
        if (!x)
            return false;
        if (wmState_ == XCB_ATOM_NONE)
            wmState_ = atom(x, "WM_STATE", false);
        const auto property = own(xcb_get_property_reply(
            x, xcb_get_property(x, 0, xWindow(window), wmState_, wmState_, 0, 1), nullptr));
        if (!property || property->type != wmState_ || xcb_get_property_value_length(property.get()) < 4)
            return false;
        uint32_t state = 0; // WithdrawnState
        std::memcpy(&state, xcb_get_property_value(property.get()), sizeof state);
        return state != 0;
    }

private:
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
};

} // namespace

WindowSystem &nativeWindowSystem()
{
    static X11WindowSystem system;
    return system;
}

} // namespace tarvello::forms

#else

namespace tarvello::forms {

WindowSystem &nativeWindowSystem()
{
    static WindowSystem system;
    return system;
}

} // namespace tarvello::forms

#endif
