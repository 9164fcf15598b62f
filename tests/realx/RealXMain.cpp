#include "RealXGame.h"
#include "XClient.h"

#include "platform/forms/ApplicationSetup.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <thread>

namespace {

using tarvello::realx::Bound;
using tarvello::realx::RealXGame;
using tarvello::realx::XConnection;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The window manager the run is meant for has taken the screen: it names itself (EWMH's
// _NET_SUPPORTING_WM_CHECK window and its _NET_WM_NAME), which each of these does once it manages the
// screen, and answers requests. With none meant, none may be there. A window manager that dies, or
// never comes, fails the run.
bool windowManagerReady(const std::string &expected)
{
    XConnection x;
    const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t name = x.atom("_NET_WM_NAME");
    const Bound bound(RealXGame::kStepBoundMs);
    std::string found;
    for (;;) {
        const xcb_window_t checkWindow = x.windowProperty(x.root(), check);
        found = checkWindow != XCB_NONE ? x.textProperty(checkWindow, name) : std::string();
        if (expected == "none" ? found.empty() : lower(found).find(expected) != std::string::npos)
            break;
        if (expected == "none") {
            std::cerr << "test_realx: the window manager on the screen is \"" << found << "\", not none\n";
            return false;
        }
        if (tarvello::realx::windowManagerDied()) {
            std::cerr << "test_realx: " << tarvello::realx::windowManagerDiedNote() << "\n";
            return false;
        }
        // Its process's state tells a window manager the machine left no time to start (R, runnable)
        // from one that waits for something that never comes.
        if (bound.passed()) {
            std::cerr << "test_realx: " << expected << " has not named itself on the screen in "
                      << RealXGame::kStepBoundMs / 1000 << " s (the name there is \"" << found
                      << "\"; its process is in state "
                      << tarvello::realx::processState(tarvello::realx::windowManagerProcess()) << ")\n";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // It names itself before it has set itself up: the first windows wait for it to answer.
    if (expected != "none" && !x.windowManagerRoundTrip(RealXGame::kStepBoundMs)) {
        std::cerr << "test_realx: the window manager " << found << " answered no request for "
                  << RealXGame::kStepBoundMs / 1000 << " s\n";
        return false;
    }
    std::cout << "test_realx: under " << (found.empty() ? std::string("no window manager") : found) << "\n";
    return true;
}

} // namespace

// The game's windows on a real X server, which the wrapper (run-under-x.sh) started with the window
// manager named in TARVELLO_REALX_WM; the US conventions pinned, as in every test program.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    try {
        if (!windowManagerReady(tarvello::realx::windowManager()))
            return 1;
        // The display repeats no key: a player's thread the machine holds still between a press and its
        // release would type the key again. A test holding a key on purpose switches it on meanwhile.
        XConnection().setKeyRepeat(false);
    } catch (const std::exception &e) {
        std::cerr << "test_realx: " << e.what() << "\n";
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tarvello::forms::GameApplication app(argc, argv);
    tarvello::forms::setUpApplication();
    return RUN_ALL_TESTS();
}
