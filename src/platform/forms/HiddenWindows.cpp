#include "platform/forms/HiddenWindows.h"

#include "platform/forms/ModalHost.h"

#include <QPointer>
#include <QWindow>

namespace tarvello::forms {

HiddenWindows::HiddenWindows(QObject *parent) : HiddenWindows(nativeWindowSystem(), parent) {}

HiddenWindows::HiddenWindows(WindowSystem &system, QObject *parent)
    : QObject(parent), system_(system), watch_(system.watch(*this))
{}

HiddenWindows::~HiddenWindows() = default;

// The news a window gets of its own map; a parent's news of a child's map is the parent's. Qt takes in
// the map, and the unmap after it, as it takes in any: its record follows the window system's.
void HiddenWindows::mapped(WId window, bool ownReport)
{
    if (!ownReport)
        return;
    if (const QWindow *hidden = programWindow(window); hidden && !hidden->isVisible())
        system_.withdraw(*hidden);
}

void awaitWithdrawal(const QWindow &window)
{
    WindowSystem &system = nativeWindowSystem();
    if (!system.withdrawalPending(window))
        return;
    const QPointer<const QWindow> guard(&window);
    constexpr int kBoundMs = 2000;
    constexpr int kAskEveryMs = 5;
    waitForWindowSystem([&] { return !guard || !system.withdrawalPending(window); }, kBoundMs, kAskEveryMs);
}

} // namespace tarvello::forms
