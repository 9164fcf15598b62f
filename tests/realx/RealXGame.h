#pragma once

#include "XClient.h"

#include "common/Random.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/ModalHost.h"
#include "platform/help/HelpViewer.h"
#include "state/GameState.h"
#include "support/FixedClock.h"
#include "support/RecordingProgramEnd.h"
#include "windows/App.h"

#include <QAbstractNativeEventFilter>
#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <sys/types.h>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class QWidget;
class QWindow;

namespace tarvello {
class Halvern;
namespace forms {
class Form;
class MenuItem;
} // namespace forms
} // namespace tarvello

namespace tarvello::realx {

// The window manager the suite runs under, as its wrapper named it ("none" for no window manager).
std::string windowManager();
// Its process, which the wrapper names; 0 with none.
pid_t windowManagerProcess();
// A process's state as /proc/PID/stat gives it ('R', 'S', 'T' stopped, 'Z' ended but not yet waited
// for...); 0 when there is no such process.
char processState(pid_t pid);
// Whether the window manager the suite started has ended (exited or crashed): every window is then left
// as it was, unframed, and nothing that waits on the window manager can come. The note says so.
bool windowManagerDied();
std::string windowManagerDiedNote();

// Where the other program stands: right of the game's main window and of the windows centred over it.
inline const QRect kOtherProgramPlace(860, 560, 360, 260);

// Tells when the game has taken in every event the X server sent it up to a point: the player changes a
// property of a window of the game's program (a mark), and the X server queues the news of the change
// behind all the input it gave the game before. The game's thread counts the news of its own window's new
// values as it takes them in: the X server also tells the program of a property deleted, as when another
// barrier's window goes, and of other windows' changes. News read while the game waits for the window
// system (forms::waitingForWindowSystem) is no sign: the game leaves the player's input in its queue
// meanwhile, to take it in after the wait, so a mark whose news came then is held back and the player
// marks again.
class InputBarrier final : public QAbstractNativeEventFilter {
public:
    // Made on the game's thread; the player marks through its own connection.
    explicit InputBarrier(XConnection &player);
    ~InputBarrier() override;
    InputBarrier(const InputBarrier &) = delete;
    InputBarrier &operator=(const InputBarrier &) = delete;

    // On the player's thread: sets a new mark and returns it once the X server has it.
    int mark();
    // Whether the game has taken in every event the X server sent it before `mark`.
    bool takenIn(int mark) const { return inputReadAt_ >= mark; }
    // Whether the news of `mark` came while the game left the player's input queued: only a later mark
    // can tell when that input is taken in.
    bool heldBack(int mark) const { return seen_ >= mark && inputReadAt_ < mark; }
    int marksSent() const { return sent_; }
    int marksSeen() const { return seen_; }
    xcb_window_t window() const { return windowId_; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override;

private:
    XConnection &player_;
    xcb_atom_t atom_;
    // Never shown: there from the barrier's start to its end, whichever of the game's windows come and go.
    std::unique_ptr<QWindow> window_;
    xcb_window_t windowId_ = XCB_NONE;
    std::atomic<int> seen_{0};
    // The last mark whose news came while the game also took in the player's input.
    std::atomic<int> inputReadAt_{0};
    int sent_ = 0;
};

// On the player's thread: waits until `barrier` counts every event the X server sent before a new mark
// taken in (marking again where a mark was held back), `wait` letting the game run meanwhile; whether it
// did within the suite's bound for a step.
bool settleBarrier(InputBarrier &barrier, const std::function<void()> &wait);

// The last few events, kept for a failure to name in the order they came.
class KeptEvents {
public:
    explicit KeptEvents(std::size_t kept) : kept_(kept) {}
    void add(std::string event);
    std::string listed() const;

private:
    std::size_t kept_;
    std::deque<std::string> events_;
};

// On the game's thread: the last mouse buttons' presses, releases and double clicks that reached the
// game's windows, each with its window and the X server's stamp, for a failure to name: a click the game
// never got, as a window manager that keeps one would leave it, shows as missing there. Each press and
// release is named twice: as the X server's event reaches the game's connection ("X press"), and as Qt
// hands the game its own event; one missing in the second only was lost in the game or in Qt. From a
// connection of its own, each press and release as the X server took it in from the device ("taken in"):
// one the game's connection never got was kept from it after that, by a grab (a window manager's).
class MouseLog final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit MouseLog(const XConnection &x);
    ~MouseLog() override;
    MouseLog(const MouseLog &) = delete;
    MouseLog &operator=(const MouseLog &) = delete;
    bool eventFilter(QObject *receiver, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override;
    std::string lastEvents() const;

private:
    void readServer();

    uint8_t inputExtension_; // one X server's: the same on every connection to it
    XConnection server_;
    std::unique_ptr<QSocketNotifier> serverNews_;
    KeptEvents events_{24};
};

// On the game's thread: the last moves of the keyboard between windows, for a failure to name who moved
// it and when. From the game's own connection, the focus coming to and going from its windows (with the
// X server's detail and mode) and each WM_TAKE_FOCUS the window manager sent (with its stamp); from a
// connection of its own watching the root, every request to activate a window that any client sent
// (_NET_ACTIVE_WINDOW, with its source and stamp) and every change of the window manager's active
// window (with the stamp of the change). Windows are named by the game's titles where they are its own.
// The two connections' news is kept as it reaches the game, so across the two the order is only rough.
class FocusLog final : public QAbstractNativeEventFilter {
public:
    FocusLog();
    ~FocusLog() override;
    FocusLog(const FocusLog &) = delete;
    FocusLog &operator=(const FocusLog &) = delete;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override;
    std::string lastEvents() const;

private:
    void readRoot();
    void readAnswers();

    XConnection root_;
    xcb_atom_t active_, protocols_, takeFocus_;
    std::unique_ptr<QSocketNotifier> news_;
    // The active window asked for, the oldest question first, whose answers have yet to come.
    std::deque<xcb_get_property_cookie_t> asked_;
    KeptEvents events_{40};
};

// A step of the player's that cannot go on; the failure has been reported.
struct PlayerStopped {};

// The game's draws from one fixed sequence: a reseed takes the same seed again, so every run plays the
// same game.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(uint32_t seed) : seed_(seed), inner_(seed) {}
    void randomize() override { inner_.seed(seed_); }
    void seed(uint32_t value) override { inner_.seed(value); }
    float rnd() override { return inner_.rnd(); }

private:
    uint32_t seed_;
    DefaultRandomSource inner_;
};

// The whole game as main() builds it, on the X server of the run: real modal windows with their own
// nested event loops, the registry, the help window with the game's pages, over a copy of the sample
// price database, with a fixed seed and clock. This thread runs the game's event loop; the player is
// another thread with a connection of its own to the X server, which types and clicks through the X
// server (XTest) and reads the game's state by calls run on the game's thread (they are answered in
// nested modal loops too). Another program's window stands beside the game's.
//
// The player's steps wait for what a person would see before going on, each up to a generous bound;
// a step whose sight never comes fails the test with what was awaited.
class RealXGame : public ::testing::Test {
public:
    // A menu item of the main window, found on the game's thread.
    using MenuPick = std::function<forms::MenuItem *(Halvern &)>;
    static MenuPick menu(forms::MenuItem *Halvern::*item);
    // On the game's thread: whether a person could act on `window` (a top-level window of the game):
    // it is shown on the screen and enabled, no modal window stands in front of it, and no procedure
    // that input started on it is running (one that lets events run would take the input in halfway).
    static bool takesInput(const QWidget *window);

    // The bound on any sight awaited, the game's as the window manager's: a last resort, which passes
    // only when the sight never comes (a busy machine has held every program of the suite still for
    // twenty seconds; time the whole machine is held still does not count, see Bound).
    static constexpr int kStepBoundMs = 60000;

protected:
    RealXGame();
    ~RealXGame() override;

    // Plays `script` as the player and returns when it has ended and every window it left open has been
    // closed.
    void play(const std::function<void()> &script);

    // ---- The player's side: called from the script only. ----

    // Runs `f` on the game's thread and returns its result.
    template <class F> auto onGame(F f) -> std::invoke_result_t<F>
    {
        using Result = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(gameThreadContext(), f, Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(
                gameThreadContext(), [&result, &f] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }
    // Whether `condition` (run on the game's thread) holds, asked until it does or the bound passes.
    bool eventually(const std::function<bool()> &condition, int boundMs = kStepBoundMs);
    // As eventually(), with a condition the player's thread asks (the X server, or the game through
    // onGame).
    bool eventuallyHere(const std::function<bool()> &condition, int boundMs = kStepBoundMs);
    // As eventually(), for what the next step needs: the test fails, naming `what`, and stops.
    void waitFor(const std::string &what, const std::function<bool()> &condition, int boundMs = kStepBoundMs);
    // Fails the test with `what` and stops the player. The screen at that moment is saved as a picture in
    // the folder TARVELLO_REALX_SCREENS names, if any.
    [[noreturn]] void stop(const std::string &what);
    // Saves the screen there now; the words naming the file, for a failure message.
    std::string screenSaved();
    // Returns once the game has taken in every input the X server gave it so far.
    void settle();
    // Holds the game's thread, as a long procedure does, from its making until it is released or goes:
    // what the player does meanwhile waits in the X server's queue and reaches the game all at once.
    class BusyGame {
    public:
        BusyGame();
        ~BusyGame() { release(); }
        BusyGame(const BusyGame &) = delete;
        BusyGame &operator=(const BusyGame &) = delete;
        void release() { *released_ = true; }

    private:
        std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
    };

    // Where a control lies on the screen (its middle, or a point of it), as the X server has its window.
    QPoint screenPoint(const std::function<QWidget *()> &control, std::optional<QPoint> at = std::nullopt);
    // A click in the middle of a control (or at a point of it), once it is shown and enabled, in its
    // window taking input and staying in one place.
    void clickOn(const std::function<QWidget *()> &control, std::optional<QPoint> at = std::nullopt);
    // Where a click on the fill's confirmation text lands: the window is only as high as the text's first
    // line.
    static constexpr QPoint kConfirmationText{40, 4};
    // A point of a window's title bar; its client area when no window manager framed it.
    QPoint titleBarOf(const std::function<QWidget *()> &window);
    // The close box of a framed window, as its window manager draws it.
    QPoint closeBoxOf(const std::function<QWidget *()> &window);

    // Whether the X server gives the keyboard to `window` (the game's window, or the frame around it),
    // Qt has it as the active window and the window manager, if one runs, names it the active one.
    bool keyboardIn(const std::function<QWidget *()> &window);
    // The quantity box has the keyboard and takes input: Qt's focus is in it, in the active window, which
    // takes input, and the X server gives the keys to the main window.
    bool keyboardInTheBox();
    // What has the keyboard now, in words, for a failure message; scene() adds a picture of the screen.
    std::string whereTheKeyboardIs();
    std::string scene() { return whereTheKeyboardIs() + screenSaved(); }

    // ---- Steps of the game, as a player takes them. ----

    // From start-up through the About window, the Disclaimer and Game > "&Start" to its options dialog.
    void toTheOptions();
    // From start-up through the About window and the Disclaimer to the main window.
    void toTheMainWindow();
    // From start-up through the About window, the Disclaimer, Game > "&Start" and its options ("&Begin"
    // on the defaults: Expert, Daily, a random period) to the first period.
    void startGame();
    // "&Trade", "&Gold" and "&Sell" by their access keys: the quantity box asks for the contracts.
    void toQuantityStep();
    // One contract and Return: the order is shown for "&Enter Order".
    void toVerification();
    // "&Enter Order" by Return: the confirmation of the fill is shown, with the keyboard.
    void toConfirmation();
    // Out of whatever step of an order the game is at, by the mouse, back to rest.
    void backToRest();
    // A click on the main window's title bar (its client area with no window manager): the player comes
    // back to the game.
    void comeBackToTheGame();
    // Waits for the game window named `formName` on the screen, taking input and staying in one place;
    // waitForWindow also for it to have the keyboard, as a window the game shows should.
    void waitForShown(const std::string &formName);
    void waitForWindow(const std::string &formName);
    // Waits for a shown window to stay in one place on the screen, where a person would click it: also
    // once the game has taken in what the X server told it of the window, and moved it if it would.
    void waitForSettled(const std::function<QWidget *()> &window);
    // Waits for the main window at rest in a game ("&Trade" and "&Forward" offered), closing the notices
    // and news windows the game shows on the way.
    void waitForRest(const std::string &what);
    // Closes the window the game put up in front of the main window (a notice, the news, a confirmation),
    // as a player reads and closes it; false when none is up.
    bool closeAPopUp();
    // Where the news window's text lies on the screen, once the window is shown; a double click there
    // closes it.
    QPoint newsText();
    void closeNewsByDoubleClick();
    // A menu command chosen by the mouse: the menu's title on the main window's menu bar, then the item.
    void chooseMenu(const MenuPick &title, const MenuPick &item);
    // Where a menu's title lies on the screen, in the main window's menu bar; and an item of the open menu.
    QPoint menuTitleAt(const MenuPick &title);
    QPoint menuItemAt(const MenuPick &title, const MenuPick &item);
    // Waits for the menu under `title` open on the screen.
    void waitForMenuOpen(const MenuPick &title);
    // On the game's thread: whether the menu under `title` is shown on the screen.
    bool menuOpen(const MenuPick &title);

    // ---- The game's side: on the game's thread only. ----
    Halvern &w();
    forms::Form *visibleForm(const char *name);

    GameState state;
    forms::EventLoopModalHost modalHost;
    test::RecordingProgramEnd programEnd;
    forms::FormRegistry forms{modalHost};
    FixedRandom random{20260101};
    test::FixedClock clock;
    QTemporaryDir programDirectory;
    std::unique_ptr<App> app;
    std::unique_ptr<help::HelpWindow> help;

    // The player's connection, hands and the other program.
    std::unique_ptr<XConnection> x;
    std::unique_ptr<PlayerHands> hands;
    std::unique_ptr<OtherProgram> other;
    bool noWindowManager = false;

private:
    QObject *gameThreadContext() const;
    std::string gameThreadState();
    void closeWhatIsLeft();

    std::unique_ptr<InputBarrier> barrier_;
    std::unique_ptr<MouseLog> mouseLog_;
    std::unique_ptr<FocusLog> focusLog_;
    int screensSaved_ = 0;
    std::unique_ptr<QObject> cleaner_; // what closes the windows left up lives only as long as the play
};

} // namespace tarvello::realx
