#include "platform/forms/Form.h"

#include "platform/forms/AccessKeys.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FramePlacement.h"
#include "platform/forms/HiddenWindows.h"
#include "platform/forms/InputGate.h"
#include "platform/forms/InputRoute.h"
#include "platform/forms/KeyboardFocus.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/ModalHost.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tarvello::forms {

namespace {

// Left and Top place the outer frame. A window manager frames a window only once it is mapped, and a
// native window made before it was placed keeps its client area where it was put: on X11 the title
// bar and close box then lie above the screen's edge. Until the window manager has reported the frame,
// the frame is placed again whenever the window system tells something new of the window: at its
// show, moves and paints, and at any event of the window system (the report itself may come without a
// move or a paint).
class FramePlacement final : public QObject, public QAbstractNativeEventFilter, public FrameReport {
public:
    FramePlacement(Form &form, QPoint at)
        : QObject(&form), window_(form), client_(*form.client()), placer_(at)
    {
        window_.installEventFilter(this);
        client_.installEventFilter(this);
    }
    ~FramePlacement() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    bool pending() const { return placer_.pending(); }
    void setTarget(QPoint at) { placer_.setTarget(at); }

    bool shown() const override
    {
        const QWindow *handle = window_.windowHandle();
        return handle && handle->isExposed();
    }
    std::optional<QPoint> framePosition() const override
    {
        const QWindow *handle = window_.windowHandle();
        if (!handle || handle->frameMargins().isNull())
            return std::nullopt;
        return handle->framePosition();
    }
    // The client area goes where the frame just reported puts it. The widget's own copy of the frame
    // may be older, and its geometry is what Qt sends again at the next change of size.
    void moveFrame(QPoint at) override
    {
        const QMargins frame = window_.windowHandle()->frameMargins();
        window_.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window_.size()));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool news = watched == &client_
                              ? event->type() == QEvent::Paint
                              : event->type() == QEvent::Show || event->type() == QEvent::Move;
        if (news)
            update();
        return false;
    }
    bool nativeEventFilter(const QByteArray &, void *, qintptr *) override
    {
        // Looked at once the event has been taken in, and once for a run of events.
        if (!updateQueued_) {
            updateQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    updateQueued_ = false;
                    update();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void update()
    {
        if (!placer_.pending())
            return;
        placer_.update(*this);
        if (!placer_.pending()) {
            window_.removeEventFilter(this);
            client_.removeEventFilter(this);
            QCoreApplication::instance()->removeNativeEventFilter(this);
            deleteLater();
        } else if (shown() && !watchingWindowSystem_) {
            // Only a window on screen waits for its frame; a hidden one would only wake at every event.
            watchingWindowSystem_ = true;
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }

    QWidget &window_;
    QWidget &client_;
    FramePlacer placer_;
    bool updateQueued_ = false;
    bool watchingWindowSystem_ = false;
};

// Whether a control of `window` can take the focus: shown, enabled and focusable.
bool canTakeFocus(const QWidget *control, const QWidget &window)
{
    return control && control->isVisibleTo(&window) && control->isEnabled() &&
           control->focusPolicy() != Qt::NoFocus;
}

void placeFrame(Form &form, QPoint at)
{
    // Before the native window exists a top-level's position is its frame's; once the window manager
    // has reported the frame it is known. Either way move() places the frame; in between it may not,
    // so it is done again.
    form.move(at);
    for (QObject *child : form.children()) {
        if (auto *placement = dynamic_cast<FramePlacement *>(child); placement && placement->pending()) {
            placement->setTarget(at);
            return;
        }
    }
    const QWindow *window = form.windowHandle();
    if (window && window->isExposed() && !window->frameMargins().isNull())
        return;
    new FramePlacement(form, at);
}

} // namespace

Form::Form(const QString &name, int clientWidthTwips, int clientHeightTwips)
    : layout_(new QVBoxLayout(this)), client_(new QWidget(this)), clientWidth_(clientWidthTwips),
      clientHeight_(clientHeightTwips)
{
    setObjectName(name);
    // A fixed single border: the window takes the size of its client area and cannot be resized.
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->addWidget(client_);
    client_->setObjectName(name + QStringLiteral("_client"));
    client_->setAutoFillBackground(true);
    client_->installEventFilter(this);
    resizeClient(clientWidthTwips, clientHeightTwips);
    setBackColor(backColor_);
    // The window system may hand the focus to a window after it has hidden (a close that came before
    // the window manager gave it the keyboard): it goes back at once.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
        if (focused && !visible_ && focused == windowHandle())
            giveFocusBack({});
        else if (focused && focused == windowHandle() && focusOnKeyboard_) {
            // Unless the player has given a control the focus meanwhile.
            const QPointer<QWidget> control = std::exchange(focusOnKeyboard_, nullptr);
            if (!focusWidget())
                focusControl(control);
        }
    });
}

namespace {

// Refuses the player's input to a disabled window, for every window: a step of the input route
// (InputRoute.h), made when a window is first disabled.
class WindowLocks final : public InputFilter {
public:
    static void make()
    {
        static WindowLocks locks;
        (void)locks;
    }

    bool filterInput(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::FocusIn:
            break;
        default:
            return false;
        }
        const Form *form = owningForm(watched);
        if (!form || form->enabled())
            return false;
        // The window system may hand the focus back when the window becomes active: it has none.
        if (event->type() == QEvent::FocusIn) {
            if (auto *widget = qobject_cast<QWidget *>(watched))
                widget->clearFocus();
        }
        return true;
    }

private:
    WindowLocks() { addInputFilter(InputStep::WindowLocks, *this); }
    ~WindowLocks() override { removeInputFilter(InputStep::WindowLocks, *this); }
};

} // namespace

Form::~Form() = default;

void Form::setFixedDialogBorder()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void Form::addMenu(MenuItem *menu)
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(objectName() + QStringLiteral("_menuBar"));
        layout_->setMenuBar(menuBar_);
        menuBar_->installEventFilter(this);
    }
    menuBar_->addAction(menu);
}

void Form::setCaption(const QString &caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

void Form::setBackColor(VbColor color)
{
    backColor_ = color;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, toQColor(backColor_));
    palette.setColor(QPalette::WindowText, toQColor(foreColor_));
    client_->setPalette(palette);
}

void Form::setForeColor(VbColor color)
{
    foreColor_ = color;
    setBackColor(backColor_);
}

int Form::twipWidth() const
{
    return clientWidth_ + 2 * kBorderTwips;
}

int Form::twipHeight() const
{
    return clientHeight_ + 2 * kBorderTwips + kCaptionTwips + (menuBar_ ? kMenuBarTwips : 0);
}

void Form::setTwipLeft(int left)
{
    left_ = left;
    placed_ = true;
    placeFrame(*this, QPoint(twipsToPixels(left_), twipsToPixels(top_)));
}

void Form::setTwipTop(int top)
{
    top_ = top;
    placed_ = true;
    placeFrame(*this, QPoint(twipsToPixels(left_), twipsToPixels(top_)));
}

void Form::setTwipWidth(int width)
{
    resizeClient(width - (twipWidth() - clientWidth_), clientHeight_);
}

void Form::setTwipHeight(int height)
{
    resizeClient(clientWidth_, height - (twipHeight() - clientHeight_));
}

// Where a window manager puts a window the program has not placed is its own rule: most centre it over
// the window it belongs to, fluxbox puts it beside the windows already on the screen. The window is
// placed as a dialog places itself, centred over its owner's frame as the window system has it (the
// player may have moved the owner since the game placed it).
void Form::centreOverOwner()
{
    if (!owner_ || !owner_->isVisible())
        return;
    const QRect over = owner_->frameGeometry();
    const QSize outer(twipsToPixels(twipWidth()), twipsToPixels(twipHeight()));
    const QPoint at(over.x() + (over.width() - outer.width()) / 2,
                    over.y() + (over.height() - outer.height()) / 2);
    left_ = pixelsToTwips(at.x());
    top_ = pixelsToTwips(at.y());
    placeFrame(*this, at);
}

void Form::resizeClient(int widthTwips, int heightTwips)
{
    clientWidth_ = std::max(widthTwips, 0);
    clientHeight_ = std::max(heightTwips, 0);
    client_->setFixedSize(twipsToPixels(clientWidth_), twipsToPixels(clientHeight_));
}

void Form::setVisible(bool visible)
{
    // A window hidden moments ago is shown again only once the window manager has let it go.
    if (visible && !visible_ && testAttribute(Qt::WA_WState_Created) && !isVisible() && windowHandle()) {
        const QPointer<Form> guard(this);
        awaitWithdrawal(*windowHandle());
        if (!guard || visible_)
            return; // gone, or shown meanwhile
    }
    const bool wasVisible = visible_;
    if (visible && wasVisible) {
        bringBack();
        return;
    }
    // A window hidden while minimized (with the rest of the game) would show again minimized, off the
    // screen and without the keyboard.
    if (visible && (windowState() & Qt::WindowMinimized))
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (visible && !wasVisible) {
        auto *focused = qobject_cast<Form *>(QApplication::activeWindow());
        if ((!focused || !focused->visible_) && registry_)
            focused = registry_->activeForm();
        focusBack_ = focused != this ? focused : nullptr;
        if (!placed_)
            centreOverOwner();
    }
    bool handOn = false;
    if (wasVisible && !visible) {
        // Whether the player is still in the program is read before the hide: as the window goes, the
        // window manager moves the keyboard on (openbox to the program used before), and that move is
        // not the player's. The window that takes the focus back is made active while this one still
        // has it, so that the window manager has nothing to hand on when it goes.
        keyboardWasOurs_ = keyboardInProgram();
        handOn = QApplication::activeWindow() == this || QGuiApplication::focusWindow() == windowHandle();
    }
    visible_ = visible;
    if (handOn) {
        // The window counts as hidden while it hands the keyboard on, though it is still on the screen;
        // it goes from the screen once the keyboard is where it went back, unless it was shown again
        // meanwhile.
        const QPointer<Form> guard(this);
        giveFocusBack([guard, visible] {
            if (guard && guard->visible_ == visible)
                guard->QWidget::setVisible(visible);
        });
        if (!guard)
            return;
    } else {
        QWidget::setVisible(visible);
    }
    if (visible)
        watchWindowHandle();
    if (wasVisible && !visible)
        emit hiddenOrUnloaded();
    if (visible && registry_)
        registry_->activate(*this);
}

// A window shown again while it is up (Game > "&Restart" chosen again after the player clicked the
// main window) is what the player asked to see: it comes back on the screen, restored if minimized, in
// front and with the keyboard, as a window shown anew does. Not while the player is in another program.
void Form::bringBack()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (registry_)
        registry_->activate(*this);
    if (!keyboardInProgram())
        return;
    raise();
    activateWindow();
}

void Form::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Qt's own disabling would grey every control and menu and draw them all again, twice a click of
    // "&Forward"; the window only refuses input instead, and gives up the focus as a disabled one does.
    if (!enabled) {
        focusBeforeLock_ = focusWidget();
        if (focusBeforeLock_)
            focusBeforeLock_->clearFocus();
        else
            focusBeforeLock_ = std::exchange(focusOnKeyboard_, nullptr);
        WindowLocks::make();
    } else {
        // Nothing can take the focus while the window is locked, so the control that had it gets it
        // back, or, if the procedure hid or disabled it meanwhile, the control the window offers.
        const QPointer<QWidget> focus = std::exchange(focusBeforeLock_, nullptr);
        if (focus && !focusWidget())
            focusControl(focus);
    }
}

// In a window that does not have the keyboard this only marks the control, which takes the focus when
// the window gets the keyboard. Qt's own marking (in a window it does not have as active) does not do
// for a window it still has as active while another window has the keyboard (a menu just closed, a
// window the player opened takes it): a control given the focus there, Qt asks the window manager to
// activate its window, which would take the keyboard from the window the player opened.
void Form::focusControl(QWidget *had)
{
    QWidget *control = canTakeFocus(had, *this) ? had : focusOffer_ ? focusOffer_() : nullptr;
    if (!canTakeFocus(control, *this))
        return;
    if (isActiveWindow() && windowHandle() && windowHandle() != QGuiApplication::focusWindow()) {
        focusOnKeyboard_ = control;
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
}

// After a procedure that input started: a shown window whose procedure hid or disabled the control
// with the focus, with none moved in its place, would leave Enter and Space doing nothing.
void Form::keepAFocusControl()
{
    if (visible_ && enabled_ && !canTakeFocus(focusWidget(), *this))
        focusControl(focusOnKeyboard_);
}

void Form::setFocus()
{
    if (enabled_)
        QWidget::setFocus();
}

void Form::showModeless(Form *owner)
{
    if (owner) {
        owner_ = owner;
        stayAbove(*owner);
    }
    setVisible(true);
}

void Form::stayAbove(Form &owner)
{
    winId(); // make the native windows, so that the owner can be set
    owner.winId();
    watchWindowHandle();
    windowHandle()->setTransientParent(owner.windowHandle());
}

void Form::showModal(Form *owner)
{
    FormRegistry *registry = registry_;
    if (!registry) {
        setVisible(true);
        return;
    }
    // When the modal window goes, the window it came from is active again.
    const QPointer<Form> back = owner ? owner : registry->activeForm();
    owner_ = back;
    registry->modalHost().showModal(*this, owner);
    // This window may be unloaded by now: touch only what was saved above.
    if (back && back->loaded() && back->visible())
        registry->activate(*back);
}

// The window that had the focus when this one was shown, or else the owner it was shown over; when
// both have hidden since (a notice over a report, both closed before the window system moved its own
// record of the focus), the one that takes the focus back from them, and so on.
Form *Form::focusTaker() const
{
    std::vector<const Form *> seen{this};
    for (const Form *from = this;;) {
        const Form *next = nullptr;
        for (const Form *candidate : {from->focusBack_.data(), from->owner_.data()}) {
            if (!candidate || std::find(seen.begin(), seen.end(), candidate) != seen.end())
                continue;
            if (candidate->visible_)
                return const_cast<Form *>(candidate);
            if (!next)
                next = candidate;
        }
        if (!next)
            return nullptr;
        seen.push_back(next);
        from = next;
    }
}

void Form::giveFocusBack(const std::function<void()> &hide)
{
    Form *back = focusTaker();
    // The control that had the focus there, or the one that window offers, takes it with the window
    // (marked only, until the window is active); a locked window gives it when it is enabled again.
    if (back && back->enabled_)
        back->focusControl(back->focusWidget());
    // The window system is asked to activate the window only if the keyboard was still the program's
    // when this one hid: a close handled late must not take it from the program the player has gone
    // to. The window then gets the focus when the player comes back to it. Handed on before this window
    // goes: as it goes, a window manager still acting on the request could give the keyboard by its
    // own rule.
    if (!back || !keyboardWasOurs_) {
        if (hide)
            hide();
        return;
    }
    if (hide) {
        handKeyboardTo(*back, hide);
        return;
    }
    handingKeyboardTo(*back);
    back->activateWindow();
}

void Form::watchWindowHandle()
{
    QWindow *handle = windowHandle();
    if (handle && handle != watchedHandle_) {
        handle->installEventFilter(this);
        watchedHandle_ = handle;
    }
}

// The window system routes keys by its own record of the focus window, which can still name this
// window for a while after it hid (a close handled before the window manager's news of the show, or
// before its answer to the activation asked for). Those keys belong where the focus went back: they go
// to that window, and there to its focus control, as if the window system had delivered them there.
//
// A hidden window's own controls never take such a key: with no window to pass it to, it goes nowhere.
bool Form::passOnKey(QKeyEvent &key)
{
    return passKeyTo(focusTaker(), key);
}

bool Form::passKeyTo(QWidget *back, QKeyEvent &key)
{
    QWindow *handle = back ? back->windowHandle() : nullptr;
    if (!handle)
        return true;
    // Qt matches access keys against the window it has as active; until the window that took the
    // focus back is that one, its own access keys are pressed here.
    auto *form = qobject_cast<Form *>(back);
    if (form && key.type() == QEvent::KeyPress && QApplication::activeWindow() != back &&
        isAccessKeyPress(key) && form->pressAccessKey(QKeySequence::mnemonic(QLatin1Char('&') + key.text())))
        return true;
    const std::unique_ptr<QKeyEvent> copy(key.clone());
    QCoreApplication::sendEvent(handle, copy.get());
    key.setAccepted(copy->isAccepted());
    return true;
}

// An access key of the window, as the player's Alt+letter: the button offered with it, or else the
// menu whose title has it.
bool Form::pressAccessKey(const QKeySequence &key)
{
    // Input to a locked window, or to one behind a modal window, is no input (InputGate.h).
    const QWindow *modal = QGuiApplication::modalWindow();
    if (key.isEmpty() || !enabled_ || (modal && modal != windowHandle()))
        return false;
    if (CommandButton *button = offeredButtonFor(*this, key)) {
        button->click();
        return true;
    }
    if (!menuBar_)
        return false;
    for (QAction *title : menuBar_->actions()) {
        if (title->isVisible() && title->isEnabled() && QKeySequence::mnemonic(title->text()) == key) {
            menuBar_->setActiveAction(title);
            return true;
        }
    }
    return false;
}

bool Form::unload()
{
    if (!loaded_ || unloading_)
        return !loaded_;
    unloading_ = true;
    int16_t cancel = 0;
    if (unload_)
        unload_(cancel);
    unloading_ = false;
    if (cancel != 0)
        return false;
    loaded_ = false;
    setVisible(false);
    emit hiddenOrUnloaded();
    if (registry_)
        registry_->release(*this);
    return true;
}

void Form::closeEvent(QCloseEvent *event)
{
    // A close asks for an unload; Qt itself never closes a window of ours. The window system's close
    // request (the close box, which Qt marks spontaneous) is the player's input and goes through the
    // input rule like a click; a close by code is no input and unloads at once.
    event->ignore();
    if (event->spontaneous())
        runInput(*this, [this] { unload(); });
    else
        unload();
}

void Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && registry_ && loaded_)
        registry_->activate(*this);
    QWidget::changeEvent(event);
}

void Form::click()
{
    runInput(*this, click_);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedHandle_ && !visible_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
         event->type() == QEvent::ShortcutOverride))
        return passOnKey(*static_cast<QKeyEvent *>(event));
    // A key can reach a shown window that Qt does not have as active: the window manager has yet to
    // give it the keyboard (a kept key delivered once the procedure ended), or the X server routes keys
    // by the pointer while no window has the focus (a window closed with the keyboard in it). Qt matches
    // access keys only in its active window; the window's own are pressed here.
    if (watched == watchedHandle_ && visible_ && event->type() == QEvent::KeyPress &&
        QApplication::activeWindow() != this) {
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (isAccessKeyPress(key) && pressAccessKey(QKeySequence::mnemonic(QLatin1Char('&') + key.text())))
            return true;
    }
    if (watched == menuBar_ && event->type() == QEvent::Shortcut &&
        pressButtonForMenuKey(*this, *static_cast<QShortcutEvent *>(event)))
        return true;
    if (watched == client_ && click_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonRelease &&
                client_->rect().contains(mouse->position().toPoint()))
                click();
            return true;
        }
    }
    if (watched == client_ && event->type() == QEvent::Paint && paint_ && !paintQueued_) {
        paintQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                paintQueued_ = false;
                if (paint_ && loaded_)
                    paint_();
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Form::runLoad()
{
    if (load_)
        load_();
}

void Form::runActivate()
{
    if (activate_)
        activate_();
}

Form *owningForm(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (auto *form = qobject_cast<Form *>(const_cast<QObject *>(o)))
            return form;
    }
    return nullptr;
}

bool takesInput(const QWidget &widget)
{
    if (!widget.isEnabled())
        return false;
    const Form *form = owningForm(&widget);
    return !form || form->enabled();
}

} // namespace tarvello::forms
