#include "XClient.h"

#include "platform/forms/XEventSend.h"

#include <xcb/xcbext.h>
#include <xcb/xtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tarvello::realx {

namespace {

template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XReply<Reply> owned(Reply *reply)
{
    return XReply<Reply>(reply, &std::free);
}

// A person's key: held a moment, and a moment before the next, so that no two presses of one key share
// the X server's millisecond (Qt takes a release and a press at the same time for the key's repeat).
constexpr int kKeyHeldMs = 12;
constexpr int kBetweenKeysMs = 25;
// Single clicks a person makes one after the other on one window are further apart than any
// double-click time here (Qt's 400 ms, openbox's 500 ms); and a click on a window manager's frame is
// that far from any click before it (fluxbox takes a click on a title bar within its double-click time
// of a click anywhere for a double click, and rolls the window up).
constexpr int kBetweenClicksMs = 600;
// How long the X server may keep an input queued behind a grab that froze its device, at most: a window
// manager lets it go within milliseconds, unless the machine holds it still.
constexpr int kTakenInBoundMs = 60000;
// How long the other program may take to read what the X server has for it, at most.
constexpr int kCaughtUpBoundMs = 60000;

using Clock = std::chrono::steady_clock;

// Counts the time the machine held the suite still: how much later than asked its thread woke, where
// that was more than a second (a thread that sleeps a few milliseconds is woken within that on a loaded
// machine that runs the suite at all).
class HeldTime {
public:
    HeldTime() : thread_([this] { watch(); }) {}
    ~HeldTime()
    {
        stop_ = true;
        thread_.join();
    }
    HeldTime(const HeldTime &) = delete;
    HeldTime &operator=(const HeldTime &) = delete;
    Clock::duration held() const { return Clock::duration(held_.load()); }

private:
    void watch()
    {
        constexpr auto kTick = std::chrono::milliseconds(5);
        constexpr auto kHeld = std::chrono::seconds(1);
        auto last = Clock::now();
        while (!stop_) {
            std::this_thread::sleep_for(kTick);
            const auto now = Clock::now();
            if (now - last > kHeld)
                held_ += (now - last - kTick).count();
            last = now;
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<Clock::rep> held_{0};
    std::thread thread_; // last: it starts watching once the rest is made
};

Clock::duration heldTime()
{
    static HeldTime watch;
    return watch.held();
}

} // namespace

Bound::Bound(int ms) : start_(Clock::now()), heldAtStart_(heldTime()), length_(ms) {}

bool Bound::passed() const
{
    return Clock::now() - start_ - (heldTime() - heldAtStart_) > length_;
}

XConnection::XConnection()
{
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        throw std::runtime_error(std::string("cannot connect to the X server at DISPLAY=") +
                                 (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)"));
    }
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int n = 0; n < screen && roots.rem; ++n)
        xcb_screen_next(&roots);
    root_ = roots.data->root;
}

XConnection::~XConnection()
{
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_atom_t XConnection::atom(const char *name) const
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : XCB_NONE;
}

void XConnection::sync() const
{
    owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

bool XConnection::awaitWindowManager() const
{
    const xcb_screen_t *screen = nullptr;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_)); roots.rem;
         xcb_screen_next(&roots)) {
        if (roots.data->root == root_)
            screen = roots.data;
    }
    if (!screen)
        return false;
    const xcb_window_t marker = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, marker, root_, 0, 0, 8, 8, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection_, marker);
    xcb_flush(connection_);
    const auto start = std::chrono::steady_clock::now();
    auto asked = start;
    bool shown = false;
    while (!(shown = viewable(marker)) &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        // openbox, still starting, can drop a request to show a window: it is asked again each second.
        if (std::chrono::steady_clock::now() - asked > std::chrono::seconds(1)) {
            xcb_map_window(connection_, marker);
            asked = std::chrono::steady_clock::now();
        }
        pause(5);
    }
    xcb_destroy_window(connection_, marker);
    xcb_flush(connection_);
    return shown;
}

bool XConnection::windowManagerRoundTrip(int boundMs)
{
    // A window manager redirects the changes asked for every window on the root, and carries out those
    // for a window it does not manage as they come: once the X server tells of a new window's change,
    // the window manager has acted on every request it had before (a move the game asked for among
    // them). A window made while the window manager still sets itself up may never be answered
    // (openbox's), so a new one asks again each second; an answer to any of them will do.
    constexpr int kAskAgainMs = 1000;
    static constexpr uint32_t kWidth = 2;
    std::vector<xcb_window_t> probes;
    const auto ask = [this, &probes] {
        const xcb_window_t probe = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_configure_window(connection_, probe, XCB_CONFIG_WINDOW_WIDTH, &kWidth);
        xcb_flush(connection_);
        probes.push_back(probe);
    };
    const auto answered = [this, &probes] {
        // Nothing else is asked of this connection's events: what else comes is let go.
        bool seen = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
            const auto held = owned(event);
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && configure->width == kWidth &&
                std::find(probes.begin(), probes.end(), configure->window) != probes.end())
                seen = true;
        }
        return seen;
    };
    const Bound bound(boundMs);
    auto askedAt = std::chrono::steady_clock::now();
    ask();
    bool done = false;
    for (;;) {
        done = answered();
        const auto now = std::chrono::steady_clock::now();
        if (done || xcb_connection_has_error(connection_) || bound.passed())
            break;
        if (now - askedAt > std::chrono::milliseconds(kAskAgainMs)) {
            ask();
            askedAt = now;
        }
        pause(1);
    }
    for (const xcb_window_t probe : probes)
        xcb_destroy_window(connection_, probe);
    xcb_flush(connection_);
    return done;
}

xcb_window_t XConnection::inputFocus() const
{
    const auto reply =
        owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply ? reply->focus : XCB_NONE;
}

xcb_window_t XConnection::topLevelOf(xcb_window_t window) const
{
    while (window != XCB_NONE && window != root_) {
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

bool XConnection::viewable(xcb_window_t window) const
{
    const auto attributes = owned(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool XConnection::within(xcb_window_t window, xcb_window_t top) const
{
    while (window != XCB_NONE && window != root_) {
        if (window == top)
            return true;
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return false;
        window = tree->parent;
    }
    return false;
}

QRect XConnection::geometryOnScreen(xcb_window_t window) const
{
    const auto geometry =
        owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const auto at = owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !at)
        return {};
    return {at->dst_x, at->dst_y, geometry->width, geometry->height};
}

std::vector<uint32_t> XConnection::frameExtents(xcb_window_t window) const
{
    const auto reply = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + 4};
}

std::string XConnection::textProperty(xcb_window_t window, xcb_atom_t property) const
{
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!reply || reply->format != 8)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
            static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
}

xcb_window_t XConnection::windowProperty(xcb_window_t window, xcb_atom_t property) const
{
    return windowIn(
        owned(xcb_get_property_reply(connection_, askWindowProperty(window, property), nullptr)).get());
}

xcb_get_property_cookie_t XConnection::askWindowProperty(xcb_window_t window, xcb_atom_t property) const
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection_, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_flush(connection_);
    return cookie;
}

xcb_window_t XConnection::windowIn(const xcb_get_property_reply_t *reply)
{
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) != 4)
        return XCB_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
}

std::string XConnection::grabsHeld() const
{
    std::string held;
    const auto pointer = owned(
        xcb_grab_pointer_reply(connection_,
                               xcb_grab_pointer(connection_, 0, root_, 0, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr));
    if (pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    else
        held = "the pointer (" + std::to_string(pointer ? pointer->status : -1) + ")";
    const auto keyboard = owned(xcb_grab_keyboard_reply(
        connection_,
        xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    else
        held += (held.empty() ? "" : ", ") + std::string("the keyboard (") +
                std::to_string(keyboard ? keyboard->status : -1) + ")";
    sync();
    return held.empty() ? "none" : held;
}

bool XConnection::saveScreen(const std::string &path) const
{
    const auto geometry =
        owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    if (!geometry)
        return false;
    const auto image = owned(xcb_get_image_reply(connection_,
                                                 xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                               0, 0, geometry->width, geometry->height, ~0u),
                                                 nullptr));
    // The screens the suite makes are 24 bits deep, 32 bits a pixel.
    if (!image || image->depth != 24 ||
        xcb_get_image_data_length(image.get()) != geometry->width * geometry->height * 4)
        return false;
    const QImage screen(xcb_get_image_data(image.get()), geometry->width, geometry->height,
                        QImage::Format_RGB32);
    return screen.save(QString::fromStdString(path), "PNG");
}

bool XConnection::keyRepeat() const
{
    const auto control =
        owned(xcb_get_keyboard_control_reply(connection_, xcb_get_keyboard_control(connection_), nullptr));
    return control && control->global_auto_repeat == XCB_AUTO_REPEAT_MODE_ON;
}

namespace {

xcb_extension_t xinput = {"XInputExtension", 0};

// One request of the X input extension, its header (opcodes and length) filled in by xcb.
unsigned inputRequest(xcb_connection_t *c, uint8_t minor, std::vector<uint8_t> body, bool reply)
{
    const xcb_protocol_request_t request = {1, &xinput, minor, static_cast<uint8_t>(reply ? 0 : 1)};
    iovec parts[3] = {}; // xcb uses the two before the request's own
    parts[2].iov_base = body.data();
    parts[2].iov_len = body.size();
    return xcb_send_request(c, reply ? 0 : XCB_REQUEST_CHECKED, parts + 2, &request);
}

void put16(std::vector<uint8_t> &to, std::size_t at, uint16_t value)
{
    std::memcpy(to.data() + at, &value, sizeof value);
}

void put32(std::vector<uint8_t> &to, std::size_t at, uint32_t value)
{
    std::memcpy(to.data() + at, &value, sizeof value);
}

} // namespace

uint8_t XConnection::inputExtension() const
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection_, &xinput);
    return extension && extension->present ? extension->major_opcode : 0;
}

bool XConnection::selectRawButtons() const
{
    if (inputExtension() == 0)
        return false;
    // Version 2.2 asked for first: from 2.1 on, the X server sends raw events whatever grab holds the device.
    constexpr uint8_t kQueryVersion = 47, kSelectEvents = 46;
    std::vector<uint8_t> version(8);
    put16(version, 4, 2);
    put16(version, 6, 2);
    std::free(xcb_wait_for_reply(
        connection_, inputRequest(connection_, kQueryVersion, std::move(version), true), nullptr));
    // On the root, for every device (0): RawButtonPress (15) and RawButtonRelease (16).
    std::vector<uint8_t> select(20);
    put32(select, 4, root_);
    put16(select, 8, 1);
    put16(select, 12, 0);
    put16(select, 14, 1);
    put32(select, 16, (1u << 15) | (1u << 16));
    xcb_generic_error_t *error =
        xcb_request_check(connection_, {inputRequest(connection_, kSelectEvents, std::move(select), false)});
    const bool selected = error == nullptr;
    std::free(error);
    return selected;
}

void XConnection::setKeyRepeat(bool on) const
{
    const uint32_t mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(connection_, XCB_KB_AUTO_REPEAT_MODE, &mode);
    sync();
}

PlayerHands::PlayerHands(XConnection &x) : x_(x)
{
    xcb_connection_t *c = x_.get();
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map = owned(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
    if (!map)
        throw std::runtime_error("the X server gave no keyboard mapping");
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int perKey = map->keysyms_per_keycode;
    // The first key of each unshifted symbol, as a person's keyboard has it.
    for (int k = 0; k < count; ++k) {
        const xcb_keysym_t sym = syms[k * perKey];
        if (sym != 0 && !keycodes_.count(sym))
            keycodes_[sym] = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    }
    const auto xtest = owned(xcb_test_get_version_reply(c, xcb_test_get_version(c, 2, 2), nullptr));
    if (!xtest)
        throw std::runtime_error("the X server has no XTest extension");
}

xcb_keycode_t PlayerHands::keycode(xcb_keysym_t key) const
{
    const auto it = keycodes_.find(key);
    if (it == keycodes_.end())
        throw std::runtime_error("no key on the X server's keyboard gives the symbol " + std::to_string(key));
    return it->second;
}

void PlayerHands::send(uint8_t type, uint8_t detail, int16_t x, int16_t y)
{
    xcb_test_fake_input(x_.get(), type, detail, XCB_CURRENT_TIME,
                        type == XCB_MOTION_NOTIFY ? x_.root() : XCB_NONE, x, y, 0);
    xcb_flush(x_.get());
}

void PlayerHands::fake(uint8_t type, uint8_t detail, int16_t x, int16_t y)
{
    send(type, detail, x, y);
    awaitTakenIn(type, detail, x, y);
}

void PlayerHands::awaitTakenIn(uint8_t type, uint8_t detail, int16_t x, int16_t y)
{
    const Bound bound(kTakenInBoundMs);
    while (!takenIn(type, detail, x, y)) {
        if (bound.passed())
            throw std::runtime_error("the X server kept the player's input " + std::to_string(type) + "/" +
                                     std::to_string(detail) + " queued for " +
                                     std::to_string(kTakenInBoundMs / 1000) + " s: a grab holds the device");
        pause(1);
    }
}

// The state the X server keeps of the keyboard and the mouse changes only as it takes an input in, not
// while a frozen device holds it queued. Each question is a round trip.
bool PlayerHands::takenIn(uint8_t type, uint8_t detail, int16_t x, int16_t y) const
{
    xcb_connection_t *c = x_.get();
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto keys = owned(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
        if (!keys)
            throw std::runtime_error("the X server did not answer");
        const bool down = (keys->keys[detail / 8] >> (detail % 8)) & 1;
        return down == (type == XCB_KEY_PRESS);
    }
    const auto pointer = owned(xcb_query_pointer_reply(c, xcb_query_pointer(c, x_.root()), nullptr));
    if (!pointer)
        throw std::runtime_error("the X server did not answer");
    if (type == XCB_MOTION_NOTIFY)
        return pointer->root_x == x && pointer->root_y == y;
    const bool down = pointer->mask & (XCB_BUTTON_MASK_1 << (detail - 1));
    return down == (type == XCB_BUTTON_PRESS);
}

void PlayerHands::keyDown(xcb_keysym_t key)
{
    fake(XCB_KEY_PRESS, keycode(key));
}

void PlayerHands::keyUp(xcb_keysym_t key)
{
    fake(XCB_KEY_RELEASE, keycode(key));
}

void PlayerHands::tap(xcb_keysym_t key)
{
    keyDown(key);
    pause(kKeyHeldMs);
    keyUp(key);
    pause(kBetweenKeysMs);
}

void PlayerHands::altTap(char letter)
{
    keyDown(keysym::kAltL);
    pause(kKeyHeldMs);
    tap(static_cast<xcb_keysym_t>(letter));
    keyUp(keysym::kAltL);
    pause(kBetweenKeysMs);
}

void PlayerHands::type(const std::string &text)
{
    for (const char c : text)
        tap(static_cast<xcb_keysym_t>(c));
}

void PlayerHands::moveTo(QPoint at)
{
    fake(XCB_MOTION_NOTIFY, 0, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()));
}

void PlayerHands::button(bool down)
{
    fake(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1);
    if (!down)
        lastClick_ = std::chrono::steady_clock::now();
}

void PlayerHands::afterLastClick(bool anyWindow)
{
    // The window under the pointer, as the X server has it: the frame a window manager put it in.
    const auto pointer =
        owned(xcb_query_pointer_reply(x_.get(), xcb_query_pointer(x_.get(), x_.root()), nullptr));
    const xcb_window_t under = pointer ? pointer->child : XCB_NONE;
    std::ostringstream seen;
    seen << (pointer ? pointer->root_x : -1) << "," << (pointer ? pointer->root_y : -1) << " on 0x"
         << std::hex << under;
    lastClickSeen_ = seen.str();
    const auto since = std::chrono::steady_clock::now() - lastClick_;
    if ((anyWindow || under == lastClickWindow_) && since < std::chrono::milliseconds(kBetweenClicksMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(kBetweenClicksMs) - since);
    lastClickWindow_ = under;
}

void PlayerHands::click(QPoint at)
{
    moveTo(at);
    afterLastClick(false);
    pressAndRelease();
}

void PlayerHands::clickFrame(QPoint at)
{
    moveTo(at);
    afterLastClick(true);
    pressAndRelease();
}

void PlayerHands::pressAndRelease()
{
    pause(kKeyHeldMs);
    button(true);
    pause(kKeyHeldMs);
    button(false);
    pause(kBetweenKeysMs);
}

void PlayerHands::doubleClick(QPoint at)
{
    moveTo(at);
    afterLastClick(false);
    pause(kKeyHeldMs);
    // The four made in one go, taken in by the X server in one pass, which stamps each as it makes it: the
    // two clicks come within a double click's time of each other whatever holds this thread, the X server
    // or a window manager that holds the mouse at a click on a window until it has passed the click on
    // (openbox, fluxbox; what follows stays queued with its stamp, as a person's would). Made one by one,
    // each awaited from here, or with waits between them that the X server keeps by its own clock, a
    // machine that held this thread or the X server still stretched them into two single clicks.
    xcb_connection_t *c = x_.get();
    for (const uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
        xcb_test_fake_input(c, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
    // A step of the pointer queued behind them is taken in only once they all are: nothing the player
    // does next goes ahead of them (a key would: a grab that holds the mouse leaves the keyboard free).
    // The button's state cannot tell, being up before the first click as after the last.
    fake(XCB_MOTION_NOTIFY, 0, static_cast<int16_t>(at.x() + 1), static_cast<int16_t>(at.y()));
    lastClick_ = std::chrono::steady_clock::now();
}

OtherProgram::OtherProgram(QRect place, bool focusOnClick) : place_(place), focusOnClick_(focusOnClick)
{
    xcb_connection_t *c = x_.get();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window_ = xcb_generate_id(c);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                                                        XCB_EVENT_MASK_EXPOSURE |
                                                        XCB_EVENT_MASK_FOCUS_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x_.root(), static_cast<int16_t>(place.x()),
                      static_cast<int16_t>(place.y()), static_cast<uint16_t>(place.width()),
                      static_cast<uint16_t>(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string title = "Another program";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, x_.atom("_NET_WM_NAME"), x_.atom("UTF8_STRING"), 8,
                        static_cast<uint32_t>(title.size()), title.data());
    const char wmClass[] = "other\0Other";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof wmClass, wmClass);
    // WM_HINTS: the window takes the keyboard when given it (InputHint), shown normally (StateHint).
    const uint32_t hints[9] = {1 | 2, 1, 1, 0, 0, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        hints);
    // WM_NORMAL_HINTS: the place asked for is the user's (USPosition, USSize), which every window manager
    // keeps, so that the window stays clear of the game's.
    uint32_t size[18] = {};
    size[0] = 1 | 2;
    size[1] = static_cast<uint32_t>(place.x());
    size[2] = static_cast<uint32_t>(place.y());
    size[3] = static_cast<uint32_t>(place.width());
    size[4] = static_cast<uint32_t>(place.height());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, 18, size);
    stop_ = x_.atom("_TARVELLO_REALX_STOP");
    mark_ = x_.atom("_TARVELLO_REALX_MARK");
    xcb_map_window(c, window_);
    xcb_flush(c);
    thread_ = std::thread([this] { run(); });
}

OtherProgram::~OtherProgram()
{
    sendToSelf(stop_, 0);
    thread_.join();
    xcb_destroy_window(x_.get(), window_);
    x_.sync();
}

void OtherProgram::sendToSelf(xcb_atom_t type, uint32_t value)
{
    // A message to its own window, which the server gives to the client that made it.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = type;
    message.data.data32[0] = value;
    forms::sendEvent(x_.get(), false, window_, XCB_EVENT_MASK_NO_EVENT, message);
    xcb_flush(x_.get());
}

void OtherProgram::caughtUp()
{
    const uint32_t mark = ++marksSent_;
    sendToSelf(mark_, mark);
    const Bound bound(kCaughtUpBoundMs);
    while (marksRead_ < mark) {
        if (bound.passed())
            throw std::runtime_error("the other program read none of its events for " +
                                     std::to_string(kCaughtUpBoundMs / 1000) + " s");
        pause(1);
    }
}

int OtherProgram::keyPresses()
{
    caughtUp();
    return keyPresses_;
}

void OtherProgram::clearKeys()
{
    caughtUp();
    keyPresses_ = 0;
}

void OtherProgram::askToBeShown()
{
    xcb_map_window(x_.get(), window_);
    xcb_flush(x_.get());
}

QPoint OtherProgram::centre() const
{
    return x_.geometryOnScreen(window_).center();
}

void OtherProgram::run()
{
    xcb_connection_t *c = x_.get();
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const auto held = owned(event);
        switch (event->response_type & 0x7f) {
        case XCB_EXPOSE:
            exposed_ = true;
            break;
        case XCB_KEY_PRESS:
            ++keyPresses_;
            break;
        case XCB_BUTTON_PRESS:
            if (focusOnClick_) {
                const auto *press = reinterpret_cast<const xcb_button_press_event_t *>(event);
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window_, press->time);
                xcb_flush(c);
            }
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->type == stop_)
                return;
            if (message->type == mark_)
                marksRead_ = message->data.data32[0];
            break;
        }
        default:
            break;
        }
    }
}

ActivationRequests::ActivationRequests() : active_(x_.atom("_NET_ACTIVE_WINDOW"))
{
    // A client asks through the root with one of these two in the mask (EWMH; Qt names the first).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_.get(), x_.root(), XCB_CW_EVENT_MASK, &mask);
    x_.sync();
}

std::vector<xcb_window_t> ActivationRequests::take()
{
    x_.sync();
    std::vector<xcb_window_t> asked;
    while (xcb_generic_event_t *event = xcb_poll_for_queued_event(x_.get())) {
        const XReply<xcb_generic_event_t> own(event, &std::free);
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == active_ &&
            message->format == 32)
            asked.push_back(message->window);
    }
    return asked;
}

} // namespace tarvello::realx
