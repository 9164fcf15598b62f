#pragma once

#include <xcb/xcb.h>

#include <QPoint>
#include <QRect>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvello::realx {

// A pause of the player's (or of a helper's thread): a person's pace, never a bound on the game.
inline void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A bound on a wait, a last resort against a sight that never comes, which counts only the time the
// machine ran the suite: a host that holds the whole machine still (a virtual machine not given its
// processors for a minute) holds the wait with it, and never fails it. A watcher thread of the suite's
// that wakes every few milliseconds tells how long the machine held it: a wake later than a second
// counts as held time.
class Bound {
public:
    explicit Bound(int ms);
    bool passed() const;

private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::duration heldAtStart_;
    std::chrono::milliseconds length_;
};

// The key symbols the player uses (the X protocol's own numbers; letters and digits are their ASCII).
namespace keysym {
constexpr xcb_keysym_t kReturn = 0xff0d;
constexpr xcb_keysym_t kSpace = 0x0020;
constexpr xcb_keysym_t kBackSpace = 0xff08;
constexpr xcb_keysym_t kAltL = 0xffe9;
constexpr xcb_keysym_t kEscape = 0xff1b;
} // namespace keysym

// A connection of its own to the X server named by DISPLAY: another client than the game, as the
// player's keyboard and mouse, and every other program on the screen, are.
class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    xcb_connection_t *get() const { return connection_; }
    xcb_window_t root() const { return root_; }
    xcb_atom_t atom(const char *name) const;
    // A round trip: the server has handled every request sent before it returns.
    void sync() const;
    // Returns once the window manager has taken in every request the X server handled before: it shows a
    // window of this connection's and waits until that window is on the screen (a window manager handles
    // the requests to show windows in the order they came), then takes it away. False when it never showed.
    bool awaitWindowManager() const;
    // A round trip through the window manager, if one runs: a change asked for a window of this
    // connection's, which the window manager carries out after every request it had before. False when
    // no answer came within the bound.
    bool windowManagerRoundTrip(int boundMs);

    // The window the X server gives the keyboard to now (a window, XCB_NONE or PointerRoot).
    xcb_window_t inputFocus() const;
    // The window below the root that holds `window`: the frame a window manager put it in, or the window
    // itself; XCB_NONE when it is gone.
    xcb_window_t topLevelOf(xcb_window_t window) const;
    // Whether `window` is mapped and all its ancestors are: only such a window can have the keyboard.
    bool viewable(xcb_window_t window) const;
    // Whether `window` is `top`, or lies within it.
    bool within(xcb_window_t window, xcb_window_t top) const;
    // A window's place on the screen, in the root's coordinates.
    QRect geometryOnScreen(xcb_window_t window) const;
    // The frame a window manager drew around `window` (left, right, top, bottom), from the EWMH property
    // _NET_FRAME_EXTENTS; none with no window manager.
    std::vector<uint32_t> frameExtents(xcb_window_t window) const;
    // A text property (UTF-8 or Latin-1), empty when it is not set.
    std::string textProperty(xcb_window_t window, xcb_atom_t property) const;
    // A WINDOW property's first value, XCB_NONE when it is not set.
    xcb_window_t windowProperty(xcb_window_t window, xcb_atom_t property) const;
    // The same in two halves, for a caller that must not wait for the answer: the question, sent at once,
    // and the value its answer holds (XCB_NONE for none, or an error).
    xcb_get_property_cookie_t askWindowProperty(xcb_window_t window, xcb_atom_t property) const;
    static xcb_window_t windowIn(const xcb_get_property_reply_t *reply);
    // Which of the pointer and the keyboard another client holds grabbed now, in words ("none" when
    // neither). Asked by grabbing each a moment: for a failure's report only.
    std::string grabsHeld() const;
    // The whole screen as a PNG file; false when it could not be read or written.
    bool saveScreen(const std::string &path) const;
    // The major opcode of the X input extension, which its events carry; 0 where the X server has none.
    uint8_t inputExtension() const;
    // Asks for the input extension's raw button events on the root: each press and release as the X server
    // takes it in from a device, before any grab or window has it. False where the X server has none.
    bool selectRawButtons() const;
    // Whether the X server repeats a key held down (auto-repeat, for all keys), and the switch.
    bool keyRepeat() const;
    void setKeyRepeat(bool on) const;

private:
    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
};

// The X server's auto-repeat switched on or off for a scope, and back to what it was after it.
class KeyRepeat {
public:
    KeyRepeat(const XConnection &x, bool on) : x_(x), was_(x.keyRepeat()) { x_.setKeyRepeat(on); }
    ~KeyRepeat() { x_.setKeyRepeat(was_); }
    KeyRepeat(const KeyRepeat &) = delete;
    KeyRepeat &operator=(const KeyRepeat &) = delete;

private:
    const XConnection &x_;
    bool was_;
};

// The player's keyboard and mouse: input made by the X server itself (the XTest extension), which
// routes it as it routes a person's, to the window it gives the keyboard to, or under the pointer.
//
// Each press, release and move is taken in by the X server before the next is made, as a person's
// hand makes one after the other: a client holding a grab that freezes the mouse (a window manager's
// click to focus) or the keyboard keeps that device's input queued meanwhile, and a key made at once
// would overtake the click still queued before it.
class PlayerHands {
public:
    explicit PlayerHands(XConnection &x);

    void keyDown(xcb_keysym_t key);
    void keyUp(xcb_keysym_t key);
    // Pressed and released.
    void tap(xcb_keysym_t key);
    // Alt held around a key: an access key.
    void altTap(char letter);
    // Letters and digits typed one after the other.
    void type(const std::string &text);

    void moveTo(QPoint at);
    void click(QPoint at);
    // A click on a window manager's frame: its title bar or a button of it.
    void clickFrame(QPoint at);
    // Two clicks as a person's quick hand makes them, taken in by the X server together, so that they stay
    // a double click however long the machine holds a window manager; the pointer a step to the right after.
    void doubleClick(QPoint at);

    // Waits until the X server has taken in every input sent so far.
    void sync() const { x_.sync(); }
    // Where the last click went, in words, for a failure's report: the point, and the window under it
    // as its button went down.
    const std::string &lastClick() const { return lastClickSeen_; }

private:
    xcb_keycode_t keycode(xcb_keysym_t key) const;
    // Makes one input, as it comes.
    void send(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0);
    // Makes one input, and returns once the X server has taken it in: the key or button is down or up,
    // the pointer where it was moved to.
    void fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0);
    void awaitTakenIn(uint8_t type, uint8_t detail, int16_t x, int16_t y);
    bool takenIn(uint8_t type, uint8_t detail, int16_t x, int16_t y) const;
    void button(bool down);
    void pressAndRelease();
    // Waits, before a click, until the last one is too far back to make a double click with it: on the
    // window under the pointer, or on any window.
    void afterLastClick(bool anyWindow);

    XConnection &x_;
    std::map<xcb_keysym_t, xcb_keycode_t> keycodes_;
    std::chrono::steady_clock::time_point lastClick_;
    xcb_window_t lastClickWindow_ = XCB_NONE;
    std::string lastClickSeen_ = "none";
};

// The requests to activate a window (_NET_ACTIVE_WINDOW) that any client sends the window manager from
// the moment this is made, as the root window shows them to a client watching it.
class ActivationRequests {
public:
    ActivationRequests();
    // The windows asked for since the last call, in the order asked: once every request sent before the
    // call has reached the X server.
    std::vector<xcb_window_t> take();

private:
    XConnection x_;
    xcb_atom_t active_;
};

// Another program on the screen: a plain window of a client of its own, framed and focused by the
// window manager as any other, which records the keys the X server gives it. With no window manager
// nothing gives a window the keyboard on a click, so this one takes it itself, as a program meant to
// run without one does.
class OtherProgram {
public:
    OtherProgram(QRect place, bool focusOnClick);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    xcb_window_t window() const { return window_; }
    // A point inside the window, on the screen.
    QPoint centre() const;
    // Key presses it received since the last clear. Both first wait until the program has read every
    // event the X server had for it when asked: a key the X server has taken in before is counted.
    int keyPresses();
    void clearKeys();
    // Whether it is mapped and shown, as its Expose says.
    bool exposed() const { return exposed_; }
    // Asks again for the window to be shown: a window manager still starting (openbox) can drop the
    // request the window made as it was created.
    void askToBeShown();

private:
    void run();
    // A message to its own window, which the X server gives to this program behind everything it had
    // for it before.
    void sendToSelf(xcb_atom_t type, uint32_t value);
    // Returns once the program's thread has read every event the X server had for it now.
    void caughtUp();

    XConnection x_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t stop_ = XCB_NONE;
    xcb_atom_t mark_ = XCB_NONE;
    uint32_t marksSent_ = 0;
    std::atomic<uint32_t> marksRead_{0};
    QRect place_;
    bool focusOnClick_;
    std::atomic<int> keyPresses_{0};
    std::atomic<bool> exposed_{false};
    std::thread thread_;
};

} // namespace tarvello::realx
