// The suite's own means, which every real-X test relies on: the barrier that tells when the game has
// taken in the input made, the displays' keyboard, and the log of the keyboard's moves.
#include "RealXGame.h"
#include "XClient.h"

#include "platform/forms/ModalHost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvello::realx {
namespace {

// Lets the program take in events, as its event loop does, until `barrier` counts `mark` taken in or
// the bound passes.
bool takenIn(const InputBarrier &barrier, int mark)
{
    for (int waited = 0; waited < RealXGame::kStepBoundMs && !barrier.takenIn(mark); waited += 2) {
        QCoreApplication::processEvents();
        pause(2);
    }
    return barrier.takenIn(mark);
}

// A barrier counts its own marks only. When an earlier barrier's window goes (as each test's goes at its
// end), the X server tells the program that window's property is deleted; and another barrier's mark is
// a change of the same property on another window. A barrier that counted either would let the player
// go on before the game had taken in the input made just before.
TEST(InputBarrier, AMarkIsTakenInOnlyOnceTheProgramHasReadItsOwnNews)
{
    XConnection player;
    auto earlier = std::make_unique<InputBarrier>(player);
    ASSERT_TRUE(takenIn(*earlier, earlier->mark()));
    const xcb_window_t earlierWindow = earlier->window();
    InputBarrier barrier(player);
    earlier.reset();
    for (int waited = 0; waited < RealXGame::kStepBoundMs && player.topLevelOf(earlierWindow) != XCB_NONE;
         waited += 2) {
        QCoreApplication::processEvents();
        pause(2);
    }
    ASSERT_EQ(player.topLevelOf(earlierWindow), XCB_NONE) << "the earlier barrier's window never went";
    // The X server told of the deleted property before it took this mark: the program has read that too
    // once the mark is taken in.
    InputBarrier other(player);
    ASSERT_TRUE(takenIn(other, other.mark()));

    const int mark = barrier.mark();
    EXPECT_FALSE(barrier.takenIn(mark)) << "counted taken in before the program read a single event";
    EXPECT_TRUE(takenIn(barrier, mark));
    EXPECT_EQ(barrier.marksSeen(), mark);
}

// A window of the program's that counts the pointer's news it is given.
class PointerWatch final : public QWindow {
public:
    int news = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            ++news;
        return QWindow::event(event);
    }
};

// While the program waits for the window system (a window handing the keyboard on), it reads the X
// server's other news but leaves the player's input queued, to take it in after the wait. A mark whose
// news it read meanwhile is no sign that the input made before it was taken in: the player would go on
// (a key's effect looked for, the next key pressed) with that input still to come.
TEST(InputBarrier, InputLeftQueuedThroughAWaitForTheWindowSystemIsTakenInOnlyAfterIt)
{
    XConnection player;
    PlayerHands hands(player);
    InputBarrier barrier(player);
    const auto letRun = [] {
        QCoreApplication::processEvents();
        pause(2);
    };
    PointerWatch window;
    window.setGeometry(200, 200, 400, 300);
    window.show();
    for (int waited = 0; waited < RealXGame::kStepBoundMs && !window.isExposed(); waited += 2)
        letRun();
    ASSERT_TRUE(window.isExposed()) << "the window never showed";
    // The pointer goes by where the X server has the window once the window manager has placed it,
    // whatever the program has yet to read of that.
    ASSERT_TRUE(player.windowManagerRoundTrip(RealXGame::kStepBoundMs));
    const QRect place = player.geometryOnScreen(static_cast<xcb_window_t>(window.winId()));
    ASSERT_FALSE(place.isEmpty()) << "the X server has no place for the window";
    hands.moveTo(place.bottomRight() + QPoint(100, 100));
    ASSERT_TRUE(settleBarrier(barrier, letRun));
    window.news = 0;

    int mark = 0;
    forms::waitForWindowSystem(
        [&] {
            if (mark == 0) {
                hands.moveTo(place.center());
                mark = barrier.mark();
            }
            return barrier.marksSeen() >= mark;
        },
        RealXGame::kStepBoundMs, 2);
    ASSERT_GE(barrier.marksSeen(), mark) << "the program never read the mark's news in the wait";
    ASSERT_EQ(window.news, 0) << "the program took the pointer's move in during the wait";
    EXPECT_FALSE(barrier.takenIn(mark)) << "counted taken in with the pointer's move still queued";
    EXPECT_TRUE(barrier.heldBack(mark));

    ASSERT_TRUE(settleBarrier(barrier, letRun));
    if (window.news == 0) {
        const xcb_window_t top = player.topLevelOf(static_cast<xcb_window_t>(window.winId()));
        const auto pointer =
            xcb_query_pointer_reply(player.get(), xcb_query_pointer(player.get(), player.root()), nullptr);
        ADD_FAILURE() << "settled before the program took the pointer's move in: the window at " << place.x()
                      << "," << place.y() << " " << place.width() << "x" << place.height() << " in 0x"
                      << std::hex << top << ", the pointer over 0x" << (pointer ? pointer->child : 0)
                      << std::dec << "; grabs held: " << player.grabsHeld();
        std::free(pointer);
    }
}

// The suite's displays repeat no key: a key the player holds down, as when the machine holds the
// player's thread still between a press and its release, reaches a program once. (A test that holds a
// key on purpose has the X server repeat it for as long as it does.)
TEST(Display, AKeyHeldDownReachesAProgramOnce)
{
    // Longer than the X server waits before it repeats a key held down (660 ms unless told).
    constexpr int kHeldMs = 1000;
    XConnection x;
    PlayerHands hands(x);
    OtherProgram other(kOtherProgramPlace, windowManager() == "none");
    for (int waited = 0; waited < RealXGame::kStepBoundMs && !other.exposed(); waited += 10)
        pause(10);
    ASSERT_TRUE(other.exposed()) << "the other program's window never showed";
    hands.click(other.centre());
    for (int waited = 0;
         waited < RealXGame::kStepBoundMs && !x.within(x.inputFocus(), x.topLevelOf(other.window()));
         waited += 10)
        pause(10);
    ASSERT_TRUE(x.within(x.inputFocus(), x.topLevelOf(other.window())))
        << "the other program never had the keyboard";
    other.clearKeys();
    hands.keyDown('4');
    pause(kHeldMs);
    hands.keyUp('4');
    EXPECT_EQ(other.keyPresses(), 1);
    EXPECT_FALSE(x.keyRepeat());
}

// The keyboard's log reads the window manager's news on the game's thread. Should it wait there for an
// answer of the X server's, a client holding the server would stall the game for as long; and where the
// game itself holds it (as a test holding the window manager back does, until a window of the game's
// goes), the game would never let it go.
TEST(FocusLog, ReadsTheWindowManagersNewsWhileTheProgramHoldsTheServer)
{
    FocusLog log;
    XConnection player;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t *program = x11->connection();
    const xcb_atom_t active = player.atom("_NET_ACTIVE_WINDOW");
    const xcb_window_t activeWindow = player.windowProperty(player.root(), active);

    // The news a window manager's activation brings, made by the program itself, which alone the X
    // server heeds while it holds it; a round trip, and the news is on its way to the log.
    xcb_grab_server(program);
    xcb_change_property(program, XCB_PROP_MODE_REPLACE, player.root(), active, XCB_ATOM_WINDOW, 32, 1,
                        &activeWindow);
    std::free(xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));

    // A last resort, so that the test ends should the program stall: the server is let go from here.
    std::mutex guard;
    std::condition_variable done;
    bool released = false, stalled = false;
    std::thread rescue([&] {
        std::unique_lock lock(guard);
        if (!done.wait_for(lock, std::chrono::milliseconds(RealXGame::kStepBoundMs),
                           [&] { return released; })) {
            stalled = true;
            xcb_ungrab_server(program);
            xcb_flush(program);
        }
    });
    const auto logged = [&log](const char *what) { return log.lastEvents().find(what) != std::string::npos; };
    for (int waited = 0; waited < RealXGame::kStepBoundMs && !logged("active"); waited += 2) {
        QCoreApplication::processEvents();
        pause(2);
    }
    {
        const std::lock_guard lock(guard);
        released = true;
    }
    done.notify_all();
    rescue.join();
    if (!stalled) {
        xcb_ungrab_server(program);
        xcb_flush(program);
    }
    EXPECT_FALSE(stalled) << "the program stopped, reading the news, until the server was let go: "
                          << log.lastEvents();
    EXPECT_TRUE(logged("active changed")) << log.lastEvents();

    // The window made active is named once the server answers.
    for (int waited = 0; waited < RealXGame::kStepBoundMs && !logged("active now"); waited += 2) {
        QCoreApplication::processEvents();
        pause(2);
    }
    EXPECT_TRUE(logged("active now")) << log.lastEvents();
}

} // namespace
} // namespace tarvello::realx
