#include "RealXGame.h"
#include "XClient.h"

#include "platform/forms/KeyboardFocus.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace tarvello::realx {
namespace {

// Whether the program counts the keyboard as its own wherever the X server has put it: its own windows
// and the frame a window manager drew around one, the window manager's own window (openbox parks the
// keyboard there between two clients), the root, PointerRoot and no window are the program's; another
// program's window, and the frame around it, are not.
TEST(KeyboardCheck, OnlyAnotherProgramsWindowsTakeTheKeyboardFromTheProgram)
{
    XConnection x;
    OtherProgram other(kOtherProgramPlace, windowManager() == "none");
    QWidget window;
    window.resize(300, 200);
    window.show();
    const xcb_window_t mine = window.winId();
    for (int waited = 0; waited < 20000 && !(other.exposed() && x.viewable(mine)); waited += 10) {
        QCoreApplication::processEvents();
        pause(10);
    }
    ASSERT_TRUE(other.exposed() && x.viewable(mine)) << "the two windows never showed";
    struct Case {
        const char *what;
        xcb_window_t holder;
        bool programs;
    };
    std::vector<Case> cases = {
        {"the program's window", mine, true},
        {"the root", x.root(), true},
        {"PointerRoot", XCB_INPUT_FOCUS_POINTER_ROOT, true},
        {"no window", XCB_NONE, true},
        {"another program's window", other.window(), false},
    };
    // A window manager's frames, and its own window where it keeps one on the screen (only a window on
    // the screen can be given the keyboard).
    if (const xcb_window_t frame = x.topLevelOf(mine); frame != mine)
        cases.push_back({"the frame around the program's window", frame, true});
    if (const xcb_window_t frame = x.topLevelOf(other.window()); frame != other.window())
        cases.push_back({"the frame around another program's window", frame, false});
    const xcb_window_t manager = x.windowProperty(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"));
    if (manager != XCB_NONE && x.viewable(manager))
        cases.push_back({"the window manager's own window", manager, true});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The window manager may move the keyboard on by itself; the answer counts when the X server
        // had the keyboard where the case put it both before and after the program asked.
        bool answered = false;
        for (int attempt = 0; attempt < 20 && !answered; ++attempt) {
            xcb_set_input_focus(x.get(), XCB_INPUT_FOCUS_POINTER_ROOT, c.holder, XCB_CURRENT_TIME);
            x.sync();
            if (x.inputFocus() != c.holder)
                continue;
            const bool answer = forms::keyboardInProgram();
            if (x.inputFocus() != c.holder)
                continue;
            EXPECT_EQ(answer, c.programs);
            answered = true;
        }
        // A window manager may take the keyboard from where it was put at once, every time (openbox
        // from PointerRoot and no window, most from a frame to the window in it): that case then never
        // arises under it. With none, nothing moves the keyboard.
        if (!answered && windowManager() == "none")
            ADD_FAILURE() << "the keyboard never stayed there";
        if (!answered)
            std::cout << "KeyboardCheck: under " << windowManager() << " the keyboard never stays on "
                      << c.what << "\n";
    }
}

} // namespace
} // namespace tarvello::realx
