#include "platform/forms/KeyboardFocus.h"

#include "platform/forms/InputGate.h"
#include "platform/forms/XServer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarvello::forms {

namespace {

#ifdef TARVELLO_ASK_X_SERVER
using xserver::own;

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

xcb_window_t windowManagerCheck(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t check)
{
    return windowProperty(connection, root, check).value_or(XCB_NONE);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window system has given the keyboard to `window`: the X server has it in the window or a
// frame around it, and the window manager, if it names the active window, names this one (icewm gives
// the X focus before it takes the window as its active one, and until then would still hand the
// keyboard on by its own rule as the hiding window goes).
class KeyboardArrival {
public:
    KeyboardArrival(xcb_connection_t *connection, const QWindow &window)
        : connection_(connection), window_(static_cast<xcb_window_t>(window.winId())),
          activeAtom_(atom(connection, "_NET_ACTIVE_WINDOW"))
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

    bool arrived() const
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

private:
    xcb_connection_t *connection_;
    xcb_window_t window_;
    xcb_atom_t activeAtom_;
    xcb_window_t root_ = XCB_NONE;
    std::vector<xcb_window_t> holders_; // the window and the frames around it, up to the root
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

// The X server's own answer, which a round trip makes current: the events it sent before (a focus
// change the application has not taken in yet) no longer matter. The keyboard is the program's when a
// window of its own connection has it, hidden ones included; when the window manager's client has it
// (the frame around one of the program's windows, or the window it parks the keyboard on while it moves
// it from one client to the next), unless that window is the frame around another program's; and when
// no window has it: the root, nothing, or whatever window the pointer is in.
std::optional<bool> askXServer()
{
    xcb_connection_t *connection = xserver::connection();
    if (!connection)
        return std::nullopt;
    static constexpr char kCheckName[] = "_NET_SUPPORTING_WM_CHECK";
    const xcb_intern_atom_cookie_t checkCookie =
        xcb_intern_atom(connection, 1, sizeof kCheckName - 1, kCheckName);
    const auto focus = own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const auto checkAtom = own(xcb_intern_atom_reply(connection, checkCookie, nullptr));
    if (!focus)
        return std::nullopt;
    const xcb_window_t holder = focus->focus;
    if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT)
        return true;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const Clients clients{setup->resource_id_mask};
    const uint32_t program = clients.of(setup->resource_id_base);
    if (clients.of(holder) == program)
        return true;
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        const xcb_window_t root = screen.data->root;
        if (holder == root)
            return true;
        if (checkAtom && checkAtom->atom != XCB_ATOM_NONE) {
            const xcb_window_t manager = windowManagerCheck(connection, root, checkAtom->atom);
            if (manager != XCB_NONE && clients.of(manager) == clients.of(holder))
                return !holdsAnotherClientsWindow(connection, holder, clients, program, clients.of(manager),
                                                  3);
        }
    }
    return false;
}

#endif

std::function<bool()> &keyboardProbe()
{
    static std::function<bool()> probe;
    return probe;
}

#ifdef TARVELLO_ASK_X_SERVER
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
            xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&*held_));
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
#endif

} // namespace

void setKeyboardProbe(std::function<bool()> probe)
{
    keyboardProbe() = std::move(probe);
}

void handKeyboardTo(QWidget &back, const std::function<void()> &hide)
{
    handingKeyboardTo(back);
    back.activateWindow();
#ifdef TARVELLO_ASK_X_SERVER
    const QWindow *window = back.windowHandle();
    xcb_connection_t *connection = xserver::connection();
    if (connection && window && window->handle() && window->isExposed()) {
        const KeyboardArrival arrival(connection, *window);
        if (!arrival.arrived()) {
            // The program goes on meanwhile: it repaints and runs its timers (woken every few
            // milliseconds to ask again), while the player's input waits in the window system's queue
            // and in the input rule's, in order.
            constexpr int kBoundMs = 250;
            constexpr int kAskEveryMs = 2;
            const HandOverInput handOver;
            const HeldFocus focus(connection, static_cast<xcb_window_t>(window->winId()));
            const QDeadlineTimer deadline(kBoundMs);
            QTimer ask;
            ask.start(kAskEveryMs);
            do {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                                QEventLoop::WaitForMoreEvents);
            } while (!deadline.hasExpired() && !arrival.arrived());
            if (hide)
                hide();
            return;
        }
    }
#endif
    if (hide)
        hide();
}

bool keyboardInProgram()
{
    if (const std::function<bool()> &probe = keyboardProbe())
        return probe();
#ifdef TARVELLO_ASK_X_SERVER
    if (const std::optional<bool> answer = askXServer())
        return *answer;
#endif
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace tarvello::forms
