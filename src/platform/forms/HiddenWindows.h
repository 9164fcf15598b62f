#pragma once

#include "platform/forms/WindowSystem.h"

#include <QObject>

#include <memory>

namespace tarvello::forms {

// A window the program has hidden is off the screen under every window manager. On X11 a reparenting
// window manager shows a window only when it handles the request to show it (the MapRequest the X
// server passes it); a hide that reaches the X server first finds nothing shown to take away, and
// xfwm4 and icewm then show the window all the same, though the hide's notice to them (ICCCM's
// synthetic UnmapNotify) came after the request. The window would stand over the program's others,
// taking the clicks meant for them, while Qt counts it hidden. So when the X server reports a window
// of the program's shown (MapNotify) that Qt has hidden, it is taken away again as Qt's hide does:
// unmapped, and the window manager told. Qt takes in the news as usual, and its record of the window
// follows the X server's.
//
// One watcher for the whole program, for as long as it lives: it follows the window system's reports.
class HiddenWindows final : public QObject, private WindowReports {
public:
    explicit HiddenWindows(QObject *parent = nullptr);
    HiddenWindows(WindowSystem &system, QObject *parent = nullptr);
    ~HiddenWindows() override;
    HiddenWindows(const HiddenWindows &) = delete;
    HiddenWindows &operator=(const HiddenWindows &) = delete;

private:
    void mapped(WId window, bool ownReport) override;

    WindowSystem &system_;
    std::unique_ptr<WindowSystem::Watch> watch_;
};

// A window the program took off the screen moments ago may still be one the window manager manages.
// Mapped again before the window manager has withdrawn it (ICCCM 4.1.4), it can stay off the screen
// for good: icewm now and then never shows it again. So a show of such a window first waits here until
// the window manager has withdrawn it (WindowSystem::withdrawalPending), the program's timers and
// repaints running and the player's input kept meanwhile; a window manager that never does (one that
// has gone) holds the show up for two seconds at most.
void awaitWithdrawal(const QWindow &window);

} // namespace tarvello::forms
