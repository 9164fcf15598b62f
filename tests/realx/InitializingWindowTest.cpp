#include "RealXGame.h"

#include "platform/forms/Form.h"
#include "state/GameState.h"
#include "windows/Halvern.h"
#include "windows/frmEndofGame.h"
#include "windows/frmTimePeriod.h"
#include "windows/frminitialize.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

namespace tarvello::realx {
namespace {

// A window manager slow to take in the request to show "Initializing Data", as on a loaded machine:
// the game holds the X server from the window's show until its hide, so that the window manager gets
// the request to show it only once it has been hidden again. Lives on the game's thread.
class WindowManagerHeldBack final : public QObject {
public:
    WindowManagerHeldBack()
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WindowManagerHeldBack() override { release(); }

    int shows() const { return shows_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends a window its Show before the X server is asked to map it, its Hide after the unmap.
        if (watched->isWidgetType() && watched->objectName() == QLatin1String("frminitialize")) {
            if (event->type() == QEvent::Show) {
                ++shows_;
                if (connection_ && !held_) {
                    xcb_grab_server(connection_);
                    held_ = true;
                }
            } else if (event->type() == QEvent::Hide) {
                release();
            }
        }
        return false;
    }

private:
    void release()
    {
        if (!held_)
            return;
        xcb_ungrab_server(connection_);
        xcb_flush(connection_);
        held_ = false;
    }

    xcb_connection_t *connection_ = nullptr;
    bool held_ = false;
    int shows_ = 0;
};

// Which of the program's windows the mouse presses went to. Lives on the game's thread.
class PressesSeen final : public QObject {
public:
    PressesSeen() { QCoreApplication::instance()->installEventFilter(this); }
    QPointer<QWidget> pressed;
    QPointer<QWidget> window;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The first widget given a press is the one under the pointer; its parents may get it after.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !pressed) {
            pressed = static_cast<QWidget *>(watched);
            window = pressed->window();
        }
        return false;
    }
};

bool usable(const Halvern &m, const forms::Control *control)
{
    return m.enabled() && control->visible() && control->enabled();
}

using InitializingWindow = RealXGame;

// A Tick game begun after a Daily game (two periods, Game > "&Restart", "&Play Again", Game > "Start",
// Tick, "&Begin") shows "Initializing Data" while its ticks load and hides it; with the window manager
// taking in the window's show only after the hide, the window is still gone from the screen, and a
// click where it stood reaches the main window.
TEST_F(InitializingWindow, GoneFromTheScreenAfterATickGameBegunAfterADailyGame)
{
    std::unique_ptr<WindowManagerHeldBack> heldBack;
    std::unique_ptr<PressesSeen> presses;
    play([this, &heldBack, &presses] {
        startGame();
        clickOn([this]() -> QWidget * { return w().btnChangePeriod; });
        waitForRest("the second period");

        chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
        waitForShown("frmEndofGame");
        clickOn([this]() -> QWidget * {
            auto *summary = static_cast<frmEndofGame *>(visibleForm("frmEndofGame"));
            return summary ? summary->btnRestartGame : nullptr;
        });
        waitFor("the game back at its start", [this] {
            return state.clock.tradeDay == 0 && usable(w(), w().btnChangePeriod) &&
                   !visibleForm("frmEndofGame") && !QApplication::activeModalWidget();
        });

        onGame([&heldBack] { heldBack = std::make_unique<WindowManagerHeldBack>(); });
        chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
        waitForShown("frmTimePeriod");
        const auto options = [this] { return static_cast<frmTimePeriod *>(visibleForm("frmTimePeriod")); };
        clickOn([&options]() -> QWidget * { return options() ? options()->OptTick : nullptr; });
        waitFor("Tick chosen", [&options] { return options() && options()->OptTick->value(); });
        clickOn([&options]() -> QWidget * { return options() ? options()->cmdBegin : nullptr; });
        // The Daily game's data counts as loaded until the Tick game's load begins, after "&Begin" has
        // hidden the options: Game > "Start" ends only once the load has.
        waitFor("the tick game's data loaded", [this] {
            return state.clock.gameDataLoaded && state.settings.dataType == DataKind::Tick &&
                   usable(w(), w().btnChangePeriod) && takesInput(&w());
        });
        ASSERT_GE(onGame([&heldBack] { return heldBack->shows(); }), 1)
            << "\"Initializing Data\" never showed";
        onGame([&heldBack] { heldBack.reset(); });

        // The window manager has done what the requests ask (shown the window, if it does so at all),
        // and the game has taken in the news.
        ASSERT_TRUE(x->awaitWindowManager());
        settle();
        const auto [window, covered] = onGame([this] {
            frminitialize &f = forms.get<frminitialize>();
            return std::pair(static_cast<xcb_window_t>(f.winId()), f.frameGeometry());
        });
        EXPECT_FALSE(onGame([this] { return forms.get<frminitialize>().isVisible(); }));
        const auto onScreen = [this, window = window] {
            const xcb_window_t top = x->topLevelOf(window);
            return x->viewable(window) || (top != XCB_NONE && x->viewable(top));
        };
        EXPECT_TRUE(eventuallyHere([&onScreen] { return !onScreen(); }))
            << "\"Initializing Data\" stands on the screen" << screenSaved();

        // A click in the middle of where it stood lands on the main window.
        onGame([&presses] { presses = std::make_unique<PressesSeen>(); });
        hands->click(covered.center());
        settle();
        const auto [name, widget] = onGame([&presses] {
            return std::pair(presses->window ? presses->window->objectName().toStdString() : std::string(),
                             presses->pressed ? presses->pressed->objectName().toStdString() : std::string());
        });
        EXPECT_EQ(name, "Halvern") << "the click where \"Initializing Data\" stood went to " << widget
                                   << screenSaved();
        onGame([&presses] { presses.reset(); });
    });
}

} // namespace
} // namespace tarvello::realx
