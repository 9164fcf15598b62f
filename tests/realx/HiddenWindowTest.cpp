#include "RealXGame.h"
#include "XClient.h"

#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace tarvello::realx {
namespace {

// Runs the program's events until `condition` holds, or the bound passes.
bool whileRunning(const std::function<bool()> &condition, int boundMs)
{
    const Bound bound(boundMs);
    for (;;) {
        QCoreApplication::processEvents();
        if (condition())
            return true;
        if (bound.passed())
            return false;
        pause(10);
    }
}

// A window the program shows and hides at once is off the screen under every window manager, also
// when the window manager takes in the request to show it only once it has been hidden again (a
// reparenting window manager shows a window when it handles that request). The program holds the X
// server while it shows and hides the window, so that the window manager sees both only afterwards,
// in that order, whatever the machine's speed: each window made afresh, and the same window again.
TEST(HiddenWindow, AWindowHiddenBeforeTheWindowManagerShowedItStaysOffTheScreen)
{
    XConnection x;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "the program does not run on X11";
    xcb_connection_t *programs = x11->connection();

    forms::Form owner(QStringLiteral("frmOwner"), 6000, 4000);
    owner.setCaption(QStringLiteral("Owner"));
    owner.setVisible(true);
    const auto ownerId = static_cast<xcb_window_t>(owner.winId());
    ASSERT_TRUE(whileRunning([&] { return x.viewable(ownerId); }, RealXGame::kStepBoundMs))
        << "the owner never showed";

    const auto gameWindow = [] {
        auto window = std::make_unique<forms::Form>(QStringLiteral("frmShownAndHidden"), 4215, 735);
        window->setCaption(QStringLiteral("Shown and hidden"));
        window->setFixedDialogBorder();
        return std::unique_ptr<QWidget>(std::move(window));
    };
    const struct {
        const char *what;
        std::function<std::unique_ptr<QWidget>()> make;
        std::function<void(QWidget &)> show;
    } cases[] = {
        {"a game window shown over its owner, as \"Initializing Data\" is", gameWindow,
         [&owner](QWidget &w) { static_cast<forms::Form &>(w).showModeless(&owner); }},
        {"a game window of its own", gameWindow, [](QWidget &w) { w.setVisible(true); }},
        {"a Qt dialog over its owner",
         [] {
             auto dialog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
             dialog->setWindowTitle(QStringLiteral("Shown and hidden"));
             dialog->resize(280, 50);
             return dialog;
         },
         [&owner](QWidget &w) {
             w.winId();
             w.windowHandle()->setTransientParent(owner.windowHandle());
             w.setVisible(true);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QWidget> window = c.make();
        for (const char *round : {"made afresh", "shown again"}) {
            SCOPED_TRACE(round);
            xcb_grab_server(programs);
            c.show(*window);
            window->setVisible(false);
            xcb_ungrab_server(programs);
            xcb_flush(programs);
            const auto id = static_cast<xcb_window_t>(window->winId());
            const auto onScreen = [&x, id] {
                const xcb_window_t top = x.topLevelOf(id);
                return x.viewable(id) || (top != XCB_NONE && x.viewable(top));
            };
            // The window manager has done what the two requests ask: it has shown the window, if it
            // does so at all.
            ASSERT_TRUE(x.awaitWindowManager());
            EXPECT_TRUE(whileRunning([&] { return !onScreen(); }, RealXGame::kStepBoundMs))
                << "the hidden window stands on the screen";
            // And it stays off, once the window manager has taken in whatever came since.
            ASSERT_TRUE(x.awaitWindowManager());
            QCoreApplication::processEvents();
            ASSERT_TRUE(x.awaitWindowManager());
            EXPECT_FALSE(onScreen()) << "the hidden window came back on the screen";
            EXPECT_FALSE(window->isVisible());
        }
    }
}

} // namespace
} // namespace tarvello::realx
