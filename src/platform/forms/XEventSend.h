#pragma once

// Sending an event of the program's own making to a window through the X server (SendEvent).
#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tarvello::forms {

// An event sent travels as 32 bytes, and xcb_send_event reads that many from what it is given, while
// most of xcb's event structures are shorter (a FocusIn is 12 bytes, a ConfigureNotify 28): each is
// copied into 32 zeroed bytes first, so that nothing past it is read, nor sent.
template <typename Event>
void sendEvent(xcb_connection_t *connection, bool propagate, xcb_window_t destination, uint32_t eventMask,
               const Event &event)
{
    static_assert(std::is_trivially_copyable_v<Event> && sizeof(Event) <= 32,
                  "an X event is at most 32 bytes of plain data");
    char sent[32] = {};
    std::memcpy(sent, &event, sizeof event);
    xcb_send_event(connection, propagate ? 1 : 0, destination, eventMask, sent);
}

} // namespace tarvello::forms
