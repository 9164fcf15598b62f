#include "platform/forms/WindowSystem.h"

#include "platform/forms/XServer.h"

#include <QKeyEvent>

namespace tarvello::forms {

namespace {

class NativeWindowSystem final : public WindowSystem {
public:
    bool keyDownNow(const QKeyEvent &key) override
    {
#ifdef TARVELLO_ASK_X_SERVER
        // On X11 a key event's native scan code is the X server's key code; the keymap has a bit for each.
        xcb_connection_t *x = xserver::connection();
        const quint32 code = key.nativeScanCode();
        if (!x || code == 0 || code > 255)
            return true;
        const auto keymap = xserver::own(xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr));
        if (!keymap)
            return true;
        return (keymap->keys[code / 8] >> (code % 8)) & 1;
#else
        (void)key;
        return true;
#endif
    }
};

} // namespace

WindowSystem &nativeWindowSystem()
{
    static NativeWindowSystem system;
    return system;
}

} // namespace tarvello::forms
