#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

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
// One watcher for the whole program, for as long as it lives: it filters the X server's events.
class HiddenWindows final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit HiddenWindows(QObject *parent = nullptr);
    ~HiddenWindows() override;
    HiddenWindows(const HiddenWindows &) = delete;
    HiddenWindows &operator=(const HiddenWindows &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

} // namespace tarvello::forms
