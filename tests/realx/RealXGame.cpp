#include "RealXGame.h"

#include "app/WindowConnections.h"
#include "data/PriceDatabase.h"
#include "data/PriceSchema.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputGate.h"
#include "shell/HelpPages.h"
#include "windows/Halvern.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcbext.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace tarvello::realx {

namespace {

using Clock = std::chrono::steady_clock;

std::string hex(xcb_window_t window)
{
    std::ostringstream os;
    os << "0x" << std::hex << window;
    return os.str();
}

// A window as a failure names it: the game's by its title, any other by its id.
std::string nameOf(xcb_window_t window)
{
    if (window == XCB_NONE)
        return "none";
    for (const QWindow *own : QGuiApplication::allWindows()) {
        if (own->handle() && static_cast<xcb_window_t>(own->winId()) == window)
            return "\"" + own->title().toStdString() + "\"";
    }
    return hex(window);
}

} // namespace

std::string windowManager()
{
    const char *name = std::getenv("TARVELLO_REALX_WM");
    return name && *name ? name : "none";
}

pid_t windowManagerProcess()
{
    const char *named = std::getenv("TARVELLO_REALX_WM_PID");
    return named && *named ? static_cast<pid_t>(std::atoi(named)) : 0;
}

char processState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // After the command name, which is in parentheses and may hold any character.
    const auto after = line.rfind(") ");
    return after != std::string::npos && after + 2 < line.size() ? line[after + 2] : '\0';
}

bool windowManagerDied()
{
    const pid_t manager = windowManagerProcess();
    if (manager <= 0)
        return false;
    const char state = processState(manager);
    return state == '\0' || state == 'Z' || state == 'X';
}

std::string windowManagerDiedNote()
{
    return "the window manager " + windowManager() +
           " has died (run-under-x.sh shows its log as the run ends); nothing that waits on it can come";
}

InputBarrier::InputBarrier(XConnection &player)
    : player_(player), atom_(player.atom("_TARVELLO_REALX_BARRIER")), window_(std::make_unique<QWindow>())
{
    window_->create();
    windowId_ = static_cast<xcb_window_t>(window_->winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

InputBarrier::~InputBarrier()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

int InputBarrier::mark()
{
    const int mark = ++sent_;
    xcb_change_property(player_.get(), XCB_PROP_MODE_REPLACE, windowId_, atom_, XCB_ATOM_CARDINAL, 32, 1,
                        &mark);
    player_.sync();
    return mark;
}

bool InputBarrier::nativeEventFilter(const QByteArray &type, void *message, qintptr *)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    if (property->atom == atom_ && property->window == windowId_ &&
        property->state == XCB_PROPERTY_NEW_VALUE) {
        const int seen = ++seen_;
        if (!forms::waitingForWindowSystem())
            inputReadAt_ = seen;
    }
    return false;
}

void KeptEvents::add(std::string event)
{
    events_.push_back(std::move(event));
    if (events_.size() > kept_)
        events_.pop_front();
}

std::string KeptEvents::listed() const
{
    std::string all;
    for (const std::string &event : events_)
        all += (all.empty() ? "" : ", ") + event;
    return all.empty() ? "none" : all;
}

MouseLog::MouseLog(const XConnection &x) : inputExtension_(x.inputExtension())
{
    if (server_.selectRawButtons()) {
        serverNews_ =
            std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(server_.get()), QSocketNotifier::Read);
        QObject::connect(serverNews_.get(), &QSocketNotifier::activated, this, [this] { readServer(); });
    } else {
        events_.add("(the X server cannot list what it took in)");
    }
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void MouseLog::readServer()
{
    // Raw events: the type at byte 8, the device at 10, the time at 12, the source (the device that made
    // it) at 20.
    constexpr uint16_t kRawPress = 15, kRawRelease = 16;
    while (xcb_generic_event_t *event = xcb_poll_for_event(server_.get())) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC || generic->extension != inputExtension_ ||
            (generic->event_type != kRawPress && generic->event_type != kRawRelease))
            continue;
        const auto *bytes = reinterpret_cast<const char *>(event);
        uint16_t device = 0, source = 0;
        uint32_t time = 0;
        std::memcpy(&device, bytes + 10, sizeof device);
        std::memcpy(&source, bytes + 20, sizeof source);
        std::memcpy(&time, bytes + 12, sizeof time);
        // Each comes for the device that made it and for the master pointer it moves: the master's alone.
        if (device == source)
            continue;
        events_.add(std::string(generic->event_type == kRawPress ? "taken in: press" : "taken in: release") +
                    " at " + std::to_string(time));
    }
}

MouseLog::~MouseLog()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool MouseLog::nativeEventFilter(const QByteArray &type, void *message, qintptr *)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE) {
        const auto *button = static_cast<const xcb_button_press_event_t *>(message);
        events_.add(std::string(kind == XCB_BUTTON_PRESS ? "X press" : "X release") + " on " +
                    nameOf(button->event) + " at " + std::to_string(button->time));
        return false;
    }
    // The input extension's button events (Qt asks for those): the device at byte 10, the time at 12, the
    // window at 24 and the source (the device that made it) at 56, after the sequence number xcb puts in.
    constexpr uint16_t kPress = 4, kRelease = 5;
    const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
    if (kind != XCB_GE_GENERIC || inputExtension_ == 0 || generic->extension != inputExtension_ ||
        (generic->event_type != kPress && generic->event_type != kRelease))
        return false;
    // Qt hears both the pointer that moved (its device is its source) and the master pointer it moves:
    // the master's alone, as a window is given it.
    const auto *bytes = static_cast<const char *>(message);
    uint16_t device = 0, source = 0;
    std::memcpy(&device, bytes + 10, sizeof device);
    std::memcpy(&source, bytes + 56, sizeof source);
    if (device == source)
        return false;
    uint32_t time = 0;
    xcb_window_t window = XCB_NONE;
    std::memcpy(&time, bytes + 12, sizeof time);
    std::memcpy(&window, bytes + 24, sizeof window);
    events_.add(std::string(generic->event_type == kPress ? "X press" : "X release") + " on " +
                nameOf(window) + " at " + std::to_string(time));
    return false;
}

bool MouseLog::eventFilter(QObject *receiver, QEvent *event)
{
    const char *kind = event->type() == QEvent::MouseButtonPress      ? "press"
                       : event->type() == QEvent::MouseButtonRelease  ? "release"
                       : event->type() == QEvent::MouseButtonDblClick ? "double click"
                                                                      : nullptr;
    // Each once, as it reaches the window, before the window hands it to a widget.
    const auto *window = qobject_cast<QWindow *>(receiver);
    if (kind && window) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        events_.add(std::string(kind) + " on \"" + window->title().toStdString() + "\" at " +
                    std::to_string(mouse->timestamp()));
    }
    return false;
}

std::string MouseLog::lastEvents() const
{
    return events_.listed();
}

namespace {

const char *focusDetail(uint8_t detail)
{
    static const char *const names[] = {"ancestor",          "virtual", "inferior",     "nonlinear",
                                        "nonlinear virtual", "pointer", "pointer root", "none"};
    return detail < std::size(names) ? names[detail] : "?";
}

const char *focusMode(uint8_t mode)
{
    static const char *const names[] = {"", ", grab", ", ungrab", ", while grabbed"};
    return mode < std::size(names) ? names[mode] : ", ?";
}

} // namespace

FocusLog::FocusLog()
    : active_(root_.atom("_NET_ACTIVE_WINDOW")), protocols_(root_.atom("WM_PROTOCOLS")),
      takeFocus_(root_.atom("WM_TAKE_FOCUS"))
{
    const uint32_t mask =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(root_.get(), root_.root(), XCB_CW_EVENT_MASK, &mask);
    root_.sync();
    news_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(root_.get()), QSocketNotifier::Read);
    QObject::connect(news_.get(), &QSocketNotifier::activated, news_.get(), [this] { readRoot(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FocusLog::~FocusLog()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const xcb_get_property_cookie_t &question : asked_)
        xcb_discard_reply(root_.get(), question.sequence);
}

bool FocusLog::nativeEventFilter(const QByteArray &type, void *message, qintptr *)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT) {
        const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
        events_.add(std::string(kind == XCB_FOCUS_IN ? "in to " : "out of ") + nameOf(focus->event) + " (" +
                    focusDetail(focus->detail) + focusMode(focus->mode) + ")");
    } else if (kind == XCB_CLIENT_MESSAGE) {
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->type == protocols_ && client->format == 32 && client->data.data32[0] == takeFocus_)
            events_.add("WM_TAKE_FOCUS to " + nameOf(client->window) + " at " +
                        std::to_string(client->data.data32[1]));
    }
    return false;
}

void FocusLog::readRoot()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(root_.get())) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_CLIENT_MESSAGE) {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->type == active_ && client->format == 32)
                events_.add("asked to activate " + nameOf(client->window) + " (source " +
                            std::to_string(client->data.data32[0]) + ") at " +
                            std::to_string(client->data.data32[1]));
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (property->atom == active_ && property->window == root_.root()) {
                events_.add("active changed at " + std::to_string(property->time));
                // Named once the answer comes: this runs on the game's thread, which a wait for it would
                // stall for as long as another client holds the X server; and where the game itself holds
                // it, until a window of its goes (as a test holding the window manager back does), the
                // game would never let it go.
                asked_.push_back(root_.askWindowProperty(root_.root(), active_));
            }
        }
    }
    readAnswers();
}

void FocusLog::readAnswers()
{
    while (!asked_.empty()) {
        void *answer = nullptr;
        xcb_generic_error_t *error = nullptr;
        if (!xcb_poll_for_reply(root_.get(), asked_.front().sequence, &answer, &error))
            return;
        asked_.pop_front();
        const std::unique_ptr<void, decltype(&std::free)> ownedAnswer(answer, &std::free);
        const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> ownedError(error, &std::free);
        events_.add("active now " +
                    nameOf(XConnection::windowIn(static_cast<const xcb_get_property_reply_t *>(answer))));
    }
}

std::string FocusLog::lastEvents() const
{
    return events_.listed();
}

bool settleBarrier(InputBarrier &barrier, const std::function<void()> &wait)
{
    int mark = barrier.mark();
    const Bound bound(RealXGame::kStepBoundMs);
    while (!barrier.takenIn(mark)) {
        if (bound.passed())
            return false;
        if (barrier.heldBack(mark))
            mark = barrier.mark();
        wait();
    }
    return true;
}

RealXGame::RealXGame()
{
    noWindowManager = windowManager() == "none";
    try {
        x = std::make_unique<XConnection>();
        hands = std::make_unique<PlayerHands>(*x);
        other = std::make_unique<OtherProgram>(kOtherProgramPlace, noWindowManager);
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the player cannot reach the X server: " << e.what();
        return;
    }
    barrier_ = std::make_unique<InputBarrier>(*x);
    mouseLog_ = std::make_unique<MouseLog>(*x);
    focusLog_ = std::make_unique<FocusLog>();

    // The sample price database the build made, copied: the game never writes it, but a test should
    // not be able to touch the build's own.
    const QString sample =
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kPriceFileName));
    if (!QFile::copy(sample, QDir(programDirectory.path()).filePath(QString::fromLatin1(kPriceFileName))))
        ADD_FAILURE() << "no sample price database at " << sample.toStdString();

    app = std::make_unique<App>(App{state, forms, programEnd, random, clock, programDirectory.path()});
    help = std::make_unique<help::HelpWindow>(help::helpPages());
    app->help = help.get();
    connectWindows(*app);
}

RealXGame::~RealXGame()
{
    help.reset();
    CloseDatabase(state.priceDatabase);
}

QObject *RealXGame::gameThreadContext() const
{
    return QCoreApplication::instance();
}

void RealXGame::play(const std::function<void()> &script)
{
    if (!other)
        return;
    // Each step would wait its full bound for the window manager, test after test.
    if (windowManagerDied()) {
        ADD_FAILURE() << windowManagerDiedNote();
        return;
    }
    // The player's window must be on the screen before the game's, as a program already running is.
    const Bound bound(kStepBoundMs);
    auto asked = Clock::now();
    while (!other->exposed() && !bound.passed()) {
        if (Clock::now() - asked > std::chrono::seconds(1)) {
            other->askToBeShown();
            asked = Clock::now();
        }
        pause(10);
    }
    if (!other->exposed()) {
        ADD_FAILURE() << "the other program's window never showed";
        return;
    }

    QEventLoop loop;
    cleaner_ = std::make_unique<QObject>();
    std::thread player([this, &script, &loop] {
        try {
            script();
        } catch (const PlayerStopped &) {
        } catch (const std::exception &e) {
            ADD_FAILURE() << "the player stopped: " << e.what();
        }
        QMetaObject::invokeMethod(
            gameThreadContext(),
            [this, &loop] {
                closeWhatIsLeft();
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    // Loading the main window runs the program's start-up, as main() does.
    QTimer::singleShot(0, gameThreadContext(), [this] { forms.get<Halvern>(); });
    loop.exec();
    player.join();
    cleaner_.reset();
}

// Modal windows still up at the end hold nested loops open under the outer one: each is closed, and
// whatever the game shows after it too, until the event loop is back where the test began.
void RealXGame::closeWhatIsLeft()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto *form = qobject_cast<forms::Form *>(modal))
        form->setVisible(false);
    else
        modal->close();
    QTimer::singleShot(20, cleaner_.get(), [this] { closeWhatIsLeft(); });
}

RealXGame::BusyGame::BusyGame()
{
    auto busy = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [busy, released = released_] {
            *busy = true;
            const Bound bound(kStepBoundMs);
            while (!*released && !bound.passed())
                pause(5);
        },
        Qt::QueuedConnection);
    while (!*busy)
        pause(1);
}

bool RealXGame::eventually(const std::function<bool()> &condition, int boundMs)
{
    return eventuallyHere([this, &condition] { return onGame(condition); }, boundMs);
}

bool RealXGame::eventuallyHere(const std::function<bool()> &condition, int boundMs)
{
    const Bound bound(boundMs);
    for (;;) {
        if (condition())
            return true;
        if (bound.passed())
            return false;
        pause(10);
    }
}

void RealXGame::waitFor(const std::string &what, const std::function<bool()> &condition, int boundMs)
{
    if (!eventually(condition, boundMs))
        stop("waited " + std::to_string(boundMs / 1000) + " s for " + what +
             "; it never came (the keyboard: " + whereTheKeyboardIs() + ")");
}

void RealXGame::stop(const std::string &what)
{
    ADD_FAILURE() << what << screenSaved();
    throw PlayerStopped{};
}

std::string RealXGame::screenSaved()
{
    const char *folder = std::getenv("TARVELLO_REALX_SCREENS");
    if (!folder || !*folder || !QDir().mkpath(QString::fromLocal8Bit(folder)))
        return {};
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(folder) + "/" + windowManager() + "-" +
                             (test ? std::string(test->test_suite_name()) + "." + test->name() : "test") +
                             "-" + std::to_string(++screensSaved_) + ".png";
    return x->saveScreen(path) ? "\nthe screen then: " + path : std::string();
}

void RealXGame::settle()
{
    hands->sync();
    if (!settleBarrier(*barrier_, [] { pause(2); }))
        stop("the game took in none of the X server's events for " + std::to_string(kStepBoundMs / 1000) +
             " s (" + gameThreadState() + ")");
    // The events taken in before the mark are handed to the windows in the same pass of the event loop.
    onGame([] {});
}

// Whether the game's thread runs its event loop, and whether the X server answers the player: for a
// failure's report, bounded so that it is made whatever the state.
std::string RealXGame::gameThreadState()
{
    constexpr auto kBound = std::chrono::seconds(5);
    auto answered = std::make_shared<std::atomic<bool>>(false);
    const auto asked = Clock::now();
    QMetaObject::invokeMethod(
        gameThreadContext(), [answered] { *answered = true; }, Qt::QueuedConnection);
    while (!*answered && Clock::now() - asked < kBound)
        pause(2);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    std::string state = *answered ? "the game's thread ran a call in " + std::to_string(took) + " ms"
                                  : "the game's thread ran no call for " + std::to_string(took) + " ms";
    const auto synced = Clock::now();
    x->sync();
    return state + "; the X server answered the player in " +
           std::to_string(
               std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - synced).count()) +
           " ms; the barrier's marks seen " + std::to_string(barrier_->marksSeen()) + " of " +
           std::to_string(barrier_->marksSent());
}

QPoint RealXGame::screenPoint(const std::function<QWidget *()> &control, std::optional<QPoint> at)
{
    const auto [window, inWindow] = onGame([&control, &at] {
        QWidget *c = control();
        if (!c)
            return std::pair<xcb_window_t, QPoint>(XCB_NONE, QPoint());
        QWidget *top = c->window();
        return std::pair<xcb_window_t, QPoint>(static_cast<xcb_window_t>(top->winId()),
                                               c->mapTo(top, at ? *at : c->rect().center()));
    });
    if (window == XCB_NONE)
        stop("a control to click is not there");
    return x->geometryOnScreen(window).topLeft() + inWindow;
}

void RealXGame::clickOn(const std::function<QWidget *()> &control, std::optional<QPoint> at)
{
    waitFor("the window of a control to click taking input", [&control] {
        QWidget *c = control();
        return c && c->isVisible() && c->isEnabled() && takesInput(c->window());
    });
    waitForSettled([&control]() -> QWidget * {
        QWidget *c = control();
        return c ? c->window() : nullptr;
    });
    hands->click(screenPoint(control, at));
}

QPoint RealXGame::titleBarOf(const std::function<QWidget *()> &window)
{
    waitForSettled(window);
    const auto id = static_cast<xcb_window_t>(onGame([&window] { return window()->window()->winId(); }));
    const std::vector<uint32_t> frame = x->frameExtents(id);
    if (noWindowManager || frame.size() != 4 || frame[2] == 0) {
        // No title bar: a corner of the window's own area, below its menu bar, where no control acts on
        // a click.
        return screenPoint(
            [&window]() -> QWidget * {
                QWidget *top = window()->window();
                auto *form = qobject_cast<forms::Form *>(top);
                return form ? form->client() : top;
            },
            QPoint(3, 3));
    }
    const QRect outer = x->geometryOnScreen(x->topLevelOf(id));
    // Left of the middle: the title, clear of the buttons at either end.
    return {outer.left() + outer.width() * 2 / 5, outer.top() + static_cast<int>(frame[2]) / 2};
}

QPoint RealXGame::closeBoxOf(const std::function<QWidget *()> &window)
{
    waitForSettled(window);
    const auto id = static_cast<xcb_window_t>(onGame([&window] { return window()->window()->winId(); }));
    const std::vector<uint32_t> frame = x->frameExtents(id);
    if (frame.size() != 4 || frame[2] == 0)
        stop("the window has no frame with a close box");
    const QRect outer = x->geometryOnScreen(x->topLevelOf(id));
    // Every window manager here puts the close box last on the right of the title bar, a square as high
    // as the bar's buttons.
    const int bar = static_cast<int>(frame[2]);
    return {outer.right() - static_cast<int>(frame[1]) - bar / 2, outer.top() + bar / 2};
}

bool RealXGame::keyboardIn(const std::function<QWidget *()> &window)
{
    const auto [id, active] = onGame([&window] {
        QWidget *shown = window();
        if (!shown)
            return std::pair<xcb_window_t, bool>(XCB_NONE, false);
        QWidget *top = shown->window();
        return std::pair<xcb_window_t, bool>(static_cast<xcb_window_t>(top->winId()),
                                             QApplication::activeWindow() == top);
    });
    if (!active)
        return false;
    const xcb_window_t focus = x->inputFocus();
    if (focus == XCB_NONE || x->topLevelOf(focus) != x->topLevelOf(id))
        return false;
    // The window manager shows it active too: until it does, it holds a grab on the window that takes
    // the first click of a double click away from the program (seen under xfwm4 and fluxbox), as a
    // person's would be.
    return noWindowManager || x->windowProperty(x->root(), x->atom("_NET_ACTIVE_WINDOW")) == id;
}

bool RealXGame::keyboardInTheBox()
{
    return keyboardIn([this]() -> QWidget * { return &w(); }) && onGame([this] {
               return QApplication::focusWidget() == w().inputUnits && takesInput(&w()) &&
                      w().inputUnits->visible() && w().inputUnits->enabled();
           });
}

std::string RealXGame::whereTheKeyboardIs()
{
    const xcb_window_t focus = x->inputFocus();
    std::string where;
    if (focus == XCB_NONE)
        where = "no window";
    else if (focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        where = "PointerRoot";
    else if (focus == x->root())
        where = "the root window";
    else if (x->topLevelOf(focus) == x->topLevelOf(other->window()))
        where = "the other program";
    else
        where = "window " + hex(focus) + " \"" + x->textProperty(focus, x->atom("_NET_WM_NAME")) + "\"";
    const xcb_window_t active = x->windowProperty(x->root(), x->atom("_NET_ACTIVE_WINDOW"));
    where += "; _NET_ACTIVE_WINDOW " + hex(active) + "; grabbed by another client: " + x->grabsHeld() +
             "; the last click at " + hands->lastClick();
    const std::string qt = onGame([] {
        QWidget *active = QApplication::activeWindow();
        QWidget *focused = QApplication::focusWidget();
        return std::string("; Qt's active window ") +
               (active ? active->objectName().toStdString() + " (" + active->windowTitle().toStdString() + ")"
                       : std::string("none")) +
               ", focus " + (focused ? focused->objectName().toStdString() : std::string("none"));
    });
    const std::string mouse =
        mouseLog_ ? "; the game's last mouse buttons: " + onGame([this] { return mouseLog_->lastEvents(); })
                  : "";
    const std::string moves =
        focusLog_ ? "; the keyboard's last moves: " + onGame([this] { return focusLog_->lastEvents(); }) : "";
    return where + qt + mouse + moves + (windowManagerDied() ? "; " + windowManagerDiedNote() : "");
}

Halvern &RealXGame::w()
{
    return forms.get<Halvern>();
}

bool RealXGame::takesInput(const QWidget *window)
{
    // Input the game keeps for later (a procedure runs, a modal show returns, a window hands the
    // keyboard on) is not yet taken: the game is not at rest.
    if (forms::inputKept())
        return false;
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle || !handle->isExposed() || !window->isVisible())
        return false;
    if (const auto *form = qobject_cast<const forms::Form *>(window)) {
        if (!form->visible() || !form->enabled() || form->runningProcedure())
            return false;
    } else if (!window->isEnabled()) {
        return false;
    }
    // A modal window stands in front of every window but itself and the windows it owns.
    const QWindow *modal = QGuiApplication::modalWindow();
    for (const QWindow *own = handle; own && modal; own = own->transientParent()) {
        if (own == modal)
            return true;
    }
    return modal == nullptr;
}

forms::Form *RealXGame::visibleForm(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *form = qobject_cast<forms::Form *>(widget);
        if (form && form->objectName() == QLatin1String(name) && form->visible() && form->isVisible())
            return form;
    }
    return nullptr;
}

void RealXGame::waitForWindow(const std::string &formName)
{
    const auto form = [this, formName] { return static_cast<QWidget *>(visibleForm(formName.c_str())); };
    waitForShown(formName);
    const Bound bound(kStepBoundMs);
    while (!keyboardIn(form)) {
        if (bound.passed())
            stop(formName + " never had the keyboard (" + whereTheKeyboardIs() + ")");
        pause(10);
    }
}

} // namespace tarvello::realx
