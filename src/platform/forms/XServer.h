#pragma once

// The program's own connection to the X server, for what Qt's public interface does not tell: where the
// keyboard is, where a window stands, whether it is on the screen. TARVELLO_ASK_X_SERVER is defined
// where the program runs on X11 with xcb at hand; elsewhere nothing here exists.

#include <QGuiApplication>
#include <QWindow>

#if QT_CONFIG(xcb) && defined(TARVELLO_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#define TARVELLO_ASK_X_SERVER 1

namespace tarvello::forms::xserver {

// A reply of the X server's, which xcb allocates and the caller frees.
template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XReply<Reply> own(Reply *reply)
{
    return XReply<Reply>(reply, &std::free);
}

// Qt's connection; none when the program does not run on X11.
inline xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The program's top-level window the X server names `id`. Only a window that has its native window can
// be the one: asking the others for their id would make theirs.
inline QWindow *programWindow(xcb_window_t id)
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
            return window;
    }
    return nullptr;
}

} // namespace tarvello::forms::xserver

#endif
