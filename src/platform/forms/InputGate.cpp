#include "platform/forms/InputGate.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeldKeys.h"
#include "platform/forms/InputRoute.h"
#include "platform/forms/MenuItem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tarvello::forms {

namespace {

// Whether a modal window stands in front of `window`: every window but the modal one and the windows
// it owns.
bool behindModalWindow(const QWindow *window)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal)
        return false;
    for (; window; window = window->transientParent()) {
        if (window == modal)
            return false;
    }
    return true;
}

bool behindModalWindow(const QWidget &widget)
{
    return behindModalWindow(widget.window()->windowHandle());
}

bool isKeptKind(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The widget a click at `at` in `window` is made on: the control there, or the window itself.
QWidget *widgetAt(const QWindow &window, QPointF at)
{
    QWidget *top = QWidget::find(window.winId());
    if (!top)
        return nullptr;
    QWidget *child = top->childAt(at.toPoint());
    return child ? child : top;
}

} // namespace

// What input meets as the program runs: the procedures that input started and the modal shows' loops,
// innermost last, and the windows handing the keyboard on; and the input kept meanwhile. It sees the
// window system's input where the window system delivers it, at the program's native windows, before
// any window, control, access key or shortcut does.
class KeptInput final : public QObject, public InputFilter {
public:
    static KeptInput &instance()
    {
        static QPointer<KeptInput> kept;
        if (!kept)
            kept = new KeptInput(QCoreApplication::instance());
        return *kept;
    }

    enum class Frame { Procedure, ModalLoop, ModalLoopReturning };

    int push(Frame frame)
    {
        frames_.push_back(frame);
        return static_cast<int>(frames_.size());
    }
    void pop()
    {
        frames_.pop_back();
        flushLater();
    }
    void mark(int depth, Frame frame)
    {
        if (depth >= 1 && depth <= static_cast<int>(frames_.size()))
            frames_[depth - 1] = frame;
    }
    void handOverBegins() { ++handingOver_; }
    void handOverEnds()
    {
        --handingOver_;
        flushLater();
    }

    // Input waits while the innermost procedure runs (or lets events run), while a modal show returns,
    // and while a window hands the keyboard on; a modal loop's own window takes its input.
    bool busy() const { return handingOver_ > 0 || (!frames_.empty() && frames_.back() != Frame::ModalLoop); }
    // Input is kept while the game is busy, and behind kept input that can go at this depth, so that
    // order is kept. Input waiting for a procedure outside a modal window's loop holds up nothing of
    // that window's own: each kept input waits only for its own procedure.
    bool keeping() const { return busy() || nextHere() < kept_.size(); }
    bool deliverable() const { return !busy() && nextHere() < kept_.size(); }
    int depth() const { return static_cast<int>(frames_.size()); }
    void handingKeyboardTo(QWindow *window) { handedBackTo_ = window; }
    int count() const { return static_cast<int>(kept_.size()); }

    bool filterInput(QObject *watched, QEvent *event) override
    {
        if (!isKeptKind(event->type()))
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return false;
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                         event->type() == QEvent::ShortcutOverride;
        const bool repeat = key && repeats_.isRepeat(*static_cast<QKeyEvent *>(event));
        // What a delivery of kept input passes on at once (a key for a hidden window, handed to the window
        // that took the focus back) is that input still.
        if (delivering_ && static_cast<int>(frames_.size()) == deliveringDepth_)
            return false;
        if (!keeping())
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepted, the key is no shortcut now: it is kept as it is pressed (or, a repeat, dropped),
            // and tried as a shortcut when it is delivered.
            event->accept();
            return true;
        }
        if (repeat)
            return true;
        // The depth of procedures and loops it waits to be back at: out of the innermost procedure (or
        // the procedure a returning modal show goes back to), or where it is while a window hands the
        // keyboard on or input waits before it.
        int depth = this->depth();
        if (!frames_.empty() && frames_.back() != Frame::ModalLoop)
            --depth;
        if (!frames_.empty() && frames_.back() == Frame::ModalLoopReturning && depth >= 1 &&
            frames_[depth - 1] == Frame::Procedure)
            --depth;
        Kept kept{window, nullptr, std::nullopt, nullptr, true, depth};
        if (const auto *mouse = dynamic_cast<const QMouseEvent *>(event)) {
            kept.click = Click::of(*mouse);
            if (mouse->type() != QEvent::MouseButtonRelease) {
                QWidget *control = widgetAt(*window, mouse->position());
                kept.control = control;
                kept.offered = control && control->isVisible() && control->isEnabled();
            }
        } else {
            kept.event.reset(event->clone());
        }
        kept_.push_back(std::move(kept));
        // Kept, a close request has not closed the window (none of ours lets Qt close it).
        event->setAccepted(event->type() != QEvent::Close);
        flushLater();
        return true;
    }

private:
    // A press, release or double click, by value: Qt's mouse events share their point with the pointer,
    // which moves on, so a kept one is made afresh when it is delivered, as the window system makes one.
    struct Click {
        QEvent::Type type;
        QPointF position, scenePosition, globalPosition;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp;

        static Click of(const QMouseEvent &mouse)
        {
            return {mouse.type(),   mouse.position(), mouse.scenePosition(), mouse.globalPosition(),
                    mouse.button(), mouse.buttons(),  mouse.modifiers(),     mouse.timestamp()};
        }
        std::unique_ptr<QMouseEvent> made() const
        {
            auto made = std::make_unique<QMouseEvent>(type, position, scenePosition, globalPosition, button,
                                                      buttons, modifiers);
            made->setTimestamp(timestamp);
            return made;
        }
    };

    struct Kept {
        QPointer<QWindow> window;      // where the window system delivered it
        std::unique_ptr<QEvent> event; // a key or close request
        std::optional<Click> click;
        QPointer<QWidget> control; // a press's control, as the click was made
        bool offered;              // whether that control was shown and enabled then
        int depth;                 // it goes once no procedure runs deeper than this
    };

    explicit KeptInput(QObject *parent) : QObject(parent) { addInputFilter(InputStep::KeptInput, *this); }
    ~KeptInput() override { removeInputFilter(InputStep::KeptInput, *this); }

    // The first kept input that can go at this depth: input kept for a procedure outside the innermost
    // modal loop stays where it is, in order, until that procedure has ended.
    size_t nextHere() const
    {
        const int here = depth();
        const auto next =
            std::find_if(kept_.begin(), kept_.end(), [here](const Kept &kept) { return here <= kept.depth; });
        return static_cast<size_t>(next - kept_.begin());
    }

    void flushLater()
    {
        if (flushQueued_ || !deliverable())
            return;
        flushQueued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { flush(); }, Qt::QueuedConnection);
    }

    // Delivers the kept input in order while nothing keeps it. A delivery may start a procedure that
    // shows a modal window, whose loop delivers what follows (this runs again inside it): each input is
    // taken off before it goes.
    void flush()
    {
        flushQueued_ = false;
        while (deliverable()) {
            const auto next = kept_.begin() + static_cast<std::ptrdiff_t>(nextHere());
            Kept kept = std::move(*next);
            kept_.erase(next);
            deliver(kept);
        }
    }

    void deliver(Kept &kept)
    {
        QEvent *copy = kept.event.get();
        const QEvent::Type type = kept.click ? kept.click->type : copy->type();
        QWindow *target = nullptr;
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            target = keyTarget(kept.window);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            droppedClick_ = nullptr;
            target = clickTarget(kept);
            if (!target)
                droppedClick_ = kept.window;
            break;
        case QEvent::MouseButtonRelease:
            // The rest of a click whose press went nowhere goes nowhere too.
            if (kept.window && kept.window != droppedClick_ && shownWindow(kept.window))
                target = kept.window;
            if (kept.click->buttons == Qt::NoButton)
                droppedClick_ = nullptr;
            break;
        default:
            target = shownWindow(kept.window) && !behindModalWindow(kept.window.data()) ? kept.window.data()
                                                                                        : nullptr;
            break;
        }
        if (!target)
            return;
        const bool wasDelivering = std::exchange(delivering_, true);
        const int wasDepth = std::exchange(deliveringDepth_, static_cast<int>(frames_.size()));
        if (kept.click) {
            const std::unique_ptr<QMouseEvent> click = kept.click->made();
            QCoreApplication::sendEvent(target, click.get());
        } else {
            copy->setAccepted(false);
            QCoreApplication::sendEvent(target, copy);
        }
        delivering_ = wasDelivering;
        deliveringDepth_ = wasDepth;
    }

    // A key goes where the keyboard is now: the focus window (in front of a modal window, the modal
    // one). With none (the window system has not yet told the program where the keyboard went), the
    // window it was typed in if that is still shown, else the window the keyboard was last handed back
    // to as a window went; else the window it was typed in, which passes it on if it has hidden.
    QWindow *keyTarget(QWindow *typedIn) const
    {
        QWindow *target = QGuiApplication::focusWindow();
        if (!target && !shownWindow(typedIn) && shownWindow(handedBackTo_))
            target = handedBackTo_;
        if (!target)
            target = typedIn;
        if (target && behindModalWindow(target))
            target = QGuiApplication::modalWindow();
        return target;
    }

    static bool shownWindow(const QWindow *window)
    {
        if (!window || !window->isVisible())
            return false;
        const QWidget *top = QWidget::find(window->winId());
        const auto *form = qobject_cast<const Form *>(top);
        return top && (form ? form->visible() : top->isVisible());
    }

    // A click goes to its window only if the control it was made on is there still, as it was offered.
    static QWindow *clickTarget(const Kept &kept)
    {
        if (!kept.offered || !kept.control || !shownWindow(kept.window) ||
            behindModalWindow(kept.window.data()))
            return nullptr;
        const QPointF at = kept.click->position;
        QWidget *control = kept.control;
        if (widgetAt(*kept.window, at) != control || !control->isVisible() || !control->isEnabled())
            return nullptr;
        return kept.window;
    }

    std::vector<Frame> frames_;
    int handingOver_ = 0;
    std::deque<Kept> kept_;
    KeyRepeats repeats_;
    bool flushQueued_ = false;
    bool delivering_ = false;
    int deliveringDepth_ = 0;
    QPointer<QWindow> droppedClick_;
    QPointer<QWindow> handedBackTo_;
};

// The rule itself, for every kind of input: `offered` is whether what the input is for is shown and
// takes input; `placed` is the widget whose window a modal window may stand in front of.
class InputGate {
public:
    static bool run(bool offered, const QWidget &placed, const std::function<void()> &procedure)
    {
        if (!offered || behindModalWindow(placed))
            return false;
        Form *form = owningForm(&placed);
        if (form && form->runningProcedure())
            return false;
        const Running running(form);
        if (procedure)
            procedure();
        return true;
    }

private:
    // Counts a procedure as running on its window for as long as it runs, also when it ends by an
    // exception: the window takes input again afterwards, and the input kept meanwhile is delivered. The
    // procedure may unload the window, which then goes later: only a window still there counts down.
    class Running {
    public:
        explicit Running(Form *form) : form_(form)
        {
            KeptInput::instance().push(KeptInput::Frame::Procedure);
            if (form_)
                ++form_->proceduresRunning_;
        }
        ~Running()
        {
            if (form_ && --form_->proceduresRunning_ == 0)
                form_->keepAFocusControl();
            KeptInput::instance().pop();
        }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        const QPointer<Form> form_;
    };
};

bool runInput(const QWidget &control, const std::function<void()> &procedure)
{
    const auto *own = dynamic_cast<const Control *>(&control);
    const bool shown = own ? own->visible() : control.isVisible();
    return InputGate::run(shown && takesInput(control), control, procedure);
}

bool runInput(const MenuItem &item, const std::function<void()> &procedure)
{
    return InputGate::run(item.reachable(), *item.window(), procedure);
}

bool runInput(const Form &window, const std::function<void()> &procedure)
{
    return InputGate::run(window.visible() && window.enabled(), window, procedure);
}

ModalLoopInput::ModalLoopInput() : depth_(KeptInput::instance().push(KeptInput::Frame::ModalLoop)) {}

ModalLoopInput::~ModalLoopInput()
{
    KeptInput::instance().pop();
}

void ModalLoopInput::windowGone()
{
    KeptInput::instance().mark(depth_, KeptInput::Frame::ModalLoopReturning);
}

HandOverInput::HandOverInput()
{
    KeptInput::instance().handOverBegins();
}

HandOverInput::~HandOverInput()
{
    KeptInput::instance().handOverEnds();
}

void handingKeyboardTo(const QWidget &back)
{
    KeptInput::instance().handingKeyboardTo(back.window()->windowHandle());
}

bool inputKept()
{
    return KeptInput::instance().keeping();
}

int keptInputCount()
{
    return KeptInput::instance().count();
}

} // namespace tarvello::forms
