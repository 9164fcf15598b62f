#include "platform/forms/KeyboardFocus.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>

#if QT_CONFIG(xcb) && defined(TARVELLO_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define TARVELLO_ASK_X_SERVER 1
#endif

namespace tarvello::forms {

namespace {

#ifdef TARVELLO_ASK_X_SERVER
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The X server's own answer, which a round trip makes current: the events it sent before (a focus
// change the application has not taken in yet) no longer matter. The keyboard is the program's when
// one of its windows has it, or the frame a window manager put around one, and also when no window
// has it: the root, nothing, or whatever window the pointer is in.
std::optional<bool> askXServer()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const XReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus)
        return std::nullopt;
    const xcb_window_t holder = focus->focus;
    if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT)
        return true;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem; xcb_screen_next(&screen)) {
        if (screen.data->root == holder)
            return true;
    }
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->handle())
            continue;
        auto id = static_cast<xcb_window_t>(window->winId());
        if (id == holder)
            return true;
        if (!window->isVisible())
            continue;
        // Up through the frames the window manager put it in, to the root.
        while (id != XCB_NONE) {
            const XReply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &std::free);
            if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE)
                break;
            id = tree->parent;
            if (id == holder)
                return true;
        }
    }
    return false;
}
#endif

} // namespace

bool keyboardInProgram()
{
#ifdef TARVELLO_ASK_X_SERVER
    if (const std::optional<bool> answer = askXServer())
        return *answer;
#endif
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace tarvello::forms
