#include "platform/forms/KeyboardFocus.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#if QT_CONFIG(xcb) && defined(TARVELLO_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define TARVELLO_ASK_X_SERVER 1
#endif

namespace tarvello::forms {

namespace {

#ifdef TARVELLO_ASK_X_SERVER
template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XReply<Reply> own(Reply *reply)
{
    return XReply<Reply>(reply, &std::free);
}

xcb_connection_t *xConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window the window manager names as its own on a root (_NET_SUPPORTING_WM_CHECK); none when no
// window manager that says so runs there.
xcb_window_t windowManagerCheck(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t check)
{
    const auto property = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!property || property->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(property.get()) < 4)
        return XCB_NONE;
    xcb_window_t window = XCB_NONE;
    std::memcpy(&window, xcb_get_property_value(property.get()), sizeof window);
    return window;
}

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
    xcb_connection_t *connection = xConnection();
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

} // namespace

void awaitKeyboardIn(const QWindow &window, int boundMs)
{
#ifdef TARVELLO_ASK_X_SERVER
    xcb_connection_t *connection = xConnection();
    if (!connection || !window.handle())
        return;
    // The window and the frames around it, up to the root: the window manager gives the keyboard to one
    // of them.
    std::vector<xcb_window_t> holders;
    for (auto id = static_cast<xcb_window_t>(window.winId()); id != XCB_NONE;) {
        holders.push_back(id);
        const auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
        if (!tree || tree->parent == tree->root)
            break;
        id = tree->parent;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
        const auto focus =
            own(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        if (!focus || std::find(holders.begin(), holders.end(), focus->focus) != holders.end() ||
            std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    (void)window;
    (void)boundMs;
#endif
}

bool keyboardInProgram()
{
#ifdef TARVELLO_ASK_X_SERVER
    if (const std::optional<bool> answer = askXServer())
        return *answer;
#endif
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace tarvello::forms
