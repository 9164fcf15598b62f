#pragma once

#include "platform/forms/WindowSystem.h"

#include <QObject>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QWindow;

namespace tarvello::forms {

// A place told to Qt, and where Qt had the window then.
struct PlaceTold {
    QPoint place;
    QPoint qt;
};

// Whether Qt is to be told a window's place: the X server has it at `server`, Qt at `qt` (both in the X
// server's pixels), and `told` is what was told last, since Qt last agreed. Qt is told unless it has the
// window there, or was told that very place when it had the window where it has it now: a difference the
// telling does not mend (a scaled screen's rounding) costs a message or two, never one after the other;
// a window manager's late report of an old place is mended again.
bool placeToTell(QPoint server, QPoint qt, const std::optional<PlaceTold> &told);

// Keeps Qt's record of where each of the program's windows stands in step with the X server's. Qt takes a
// top-level window's place from the window manager's ConfigureNotify (ICCCM 4.1.5), and opens the
// window's lists and menus, and places what is centred on it, from that record. A window manager that
// sends it before it has settled the frame, and nothing once it has (icewm, for a modal window: the
// place the window asked for, below a title bar, though it put the frame elsewhere), would leave Qt
// with a place where the window is not. Whenever the window manager may have settled a window (it
// framed, mapped or reported it, or changed its frame), the X server is asked where the window is; if
// Qt has it elsewhere, the window is sent the ConfigureNotify the window manager should have sent. Made
// by setUpApplication; with a window system that reports nothing (elsewhere than on X11) it does nothing.
class WindowPlaces final : public QObject, private WindowReports {
public:
    explicit WindowPlaces(QObject *parent);
    WindowPlaces(WindowSystem &system, QObject *parent);
    ~WindowPlaces() override;

private:
    struct Told {
        WId window;
        PlaceTold told;
    };
    void mapped(WId window, bool ownReport) override;
    void mayHaveMoved(WId window) override;
    void lookAt(WId window);
    void check();
    void checkWindow(QWindow &window);

    WindowSystem &system_;
    std::vector<WId> due_; // windows to look at once the events taken in have been handled
    std::vector<Told> told_;
    std::unique_ptr<WindowSystem::Watch> watch_;
};

} // namespace tarvello::forms
