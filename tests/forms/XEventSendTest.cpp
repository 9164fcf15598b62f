#ifdef TARVELLO_HAVE_XCB
#include "platform/forms/XEventSend.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <new>

namespace tarvello::forms {
namespace {

// Two pages of memory, the second unreadable: an event placed at the very end of the first has nothing
// readable after it, so a send that reads past the event's own bytes ends the test program.
class GuardedPage {
public:
    GuardedPage() : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)))
    {
        void *pages = mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        pages_ = static_cast<char *>(pages);
        mprotect(pages_ + size_, size_, PROT_NONE);
    }
    ~GuardedPage() { munmap(pages_, 2 * size_); }
    GuardedPage(const GuardedPage &) = delete;
    GuardedPage &operator=(const GuardedPage &) = delete;

    template <typename Event> Event &atTheEnd() { return *new (pages_ + size_ - sizeof(Event)) Event{}; }

private:
    std::size_t size_;
    char *pages_ = nullptr;
};

// The events the program sends that are shorter than the 32 bytes a sent event travels as. The
// connection is one that failed (no such display): xcb builds the request, and so reads the event,
// before it finds the connection unusable.
TEST(XEventSend, AnEventShorterThanASentOneIsReadNoFurtherThanItsEnd)
{
    xcb_connection_t *broken = xcb_connect("nowhere:99", nullptr);
    ASSERT_TRUE(xcb_connection_has_error(broken));
    GuardedPage page;

    auto &focus = page.atTheEnd<xcb_focus_in_event_t>();
    focus.response_type = XCB_FOCUS_IN;
    sendEvent(broken, false, 1, XCB_EVENT_MASK_NO_EVENT, focus);

    auto &notice = page.atTheEnd<xcb_configure_notify_event_t>();
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    sendEvent(broken, false, 1, XCB_EVENT_MASK_STRUCTURE_NOTIFY, notice);

    xcb_disconnect(broken);
}

} // namespace
} // namespace tarvello::forms

#endif // TARVELLO_HAVE_XCB
