#include "platform/forms/WindowPlaces.h"

#include <gtest/gtest.h>

namespace tarvello::forms {
namespace {

// Qt is told a window's place when it has the window elsewhere than the X server: again when a window
// manager's late report puts it back where it was, but not over and over where telling does not mend
// the difference (a scaled screen whose rounding differs from Qt's), which would be an endless exchange
// of messages with the X server.
TEST(WindowPlaces, QtIsToldAPlaceItDoesNotHave)
{
    const QPoint server(136, 120);
    const QPoint stale(0, 19); // a report sent before the frame was placed
    const struct {
        const char *what;
        QPoint qt;
        std::optional<PlaceTold> told;
        bool tell;
    } cases[] = {
        {"Qt has it there", server, std::nullopt, false},
        {"Qt has it elsewhere", stale, std::nullopt, true},
        {"elsewhere, an earlier place told", stale, PlaceTold{QPoint(40, 40), stale}, true},
        {"elsewhere, this place told when Qt had it elsewhere again", stale, PlaceTold{server, QPoint(5, 5)},
         true},
        {"elsewhere, this place told when Qt had it just there", QPoint(135, 120),
         PlaceTold{server, QPoint(135, 120)}, false},
        {"there, this place told", server, PlaceTold{server, stale}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeToTell(server, c.qt, c.told), c.tell);
    }
}

} // namespace
} // namespace tarvello::forms
