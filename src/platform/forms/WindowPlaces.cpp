/*
 * Follows the window system's reports on windows and compares where the X server has each visible
 * window of the program with where Qt has it. A report only queues the window's id in due_. A
 * queued call to check then asks the place of each. Where the two differ, Qt is told the place,
 * and told_ records the pair so that the same difference is not told twice in a row.
 */
#include "platform/forms/WindowPlaces.h"

#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvello::forms {

bool placeToTell(QPoint server, QPoint qt, const std::optional<PlaceTold> &told)
{
    // E.g. server (100,130) and Qt (100,100) with nothing told: told. The same pair again: not
    // told. Qt then at (100,129): told again.
    return server != qt && !(told && told->place == server && told->qt == qt);
}

WindowPlaces::WindowPlaces(QObject *parent) : WindowPlaces(nativeWindowSystem(), parent) {}

WindowPlaces::WindowPlaces(WindowSystem &system, QObject *parent)
    : QObject(parent), system_(system), watch_(system.watch(*this))
{}

WindowPlaces::~WindowPlaces() = default;

// Mapped anew, a window is framed and placed anew: any place may need telling again.
void WindowPlaces::mapped(WId window, bool)
{
    std::erase_if(told_, [window](const Told &t) { return t.window == window; });
    lookAt(window);
}

void WindowPlaces::mayHaveMoved(WId window)
{
    lookAt(window);
}

// Looked at once Qt has handled the report, and the others taken in with it.
void WindowPlaces::lookAt(WId window)
{
    if (std::find(due_.begin(), due_.end(), window) != due_.end())
        return;
    due_.push_back(window);
    // Only the first window due posts a check; any others reported before it runs join that same
    // pass.
    if (due_.size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { check(); }, Qt::QueuedConnection);
}

void WindowPlaces::check()
{
    // due_ is emptied before the pass, so a report made during it queues a pass of its own.
    const std::vector<WId> due = std::exchange(due_, {});
    for (const WId id : due) {
        if (QWindow *window = programWindow(id); window && window->isVisible())
            checkWindow(*window);
    }
}

void WindowPlaces::checkWindow(QWindow &window)
{
    const std::optional<WindowPlace> place = system_.placeOf(window);
    if (!place)
        return;
    const WId id = window.winId();
    const QPoint server = place->at;
    const qreal ratio = window.devicePixelRatio();
    // Qt's place is in its own pixels; e.g. x 101 at ratio 1.5 gives 151.5, rounded to 152.
    const QPoint qt(static_cast<int>(std::lround(window.x() * ratio)),
                    static_cast<int>(std::lround(window.y() * ratio)));
    const auto told =
        std::find_if(told_.begin(), told_.end(), [id](const Told &t) { return t.window == id; });
    // Agreement drops the record, so a later difference is told even if it repeats an earlier one.
    if (server == qt) {
        if (told != told_.end())
            told_.erase(told);
        return;
    }
    if (!placeToTell(server, qt, told != told_.end() ? std::optional(told->told) : std::nullopt))
        return;
    if (told == told_.end())
        told_.push_back({id, {server, qt}});
    else
        told->told = {server, qt};
    system_.tellPlace(window, *place);
}

} // namespace tarvello::forms
