#include "platform/forms/KeyboardFocus.h"

#include "platform/forms/InputGate.h"
#include "platform/forms/ModalHost.h"
#include "platform/forms/WindowSystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

namespace tarvello::forms {

namespace {

std::function<bool()> &keyboardProbe()
{
    static std::function<bool()> probe;
    return probe;
}

WindowSystem *&standIn()
{
    static WindowSystem *system = nullptr;
    return system;
}

WindowSystem &windowSystem()
{
    WindowSystem *system = standIn();
    return system ? *system : nativeWindowSystem();
}

} // namespace

void setKeyboardProbe(std::function<bool()> probe)
{
    keyboardProbe() = std::move(probe);
}

void setKeyboardWindowSystem(WindowSystem *system)
{
    standIn() = system;
}

void handKeyboardTo(QWidget &back, const std::function<void()> &hide)
{
    handingKeyboardTo(back);
    back.activateWindow();
    const QWindow *window = back.windowHandle();
    if (window && window->handle() && window->isExposed()) {
        std::unique_ptr<KeyboardArrival> arrival = windowSystem().keyboardArrival(*window);
        if (arrival && !arrival->arrived()) {
            // The program goes on meanwhile: it repaints and runs its timers (woken every few
            // milliseconds to ask again), while the player's input waits in the window system's queue
            // and in the input rule's, in order.
            constexpr int kBoundMs = 250;
            constexpr int kAskEveryMs = 2;
            const HandOverInput handOver; // until the window has gone and the held focus is sent
            arrival->holdFocusIn();
            // A window manager held up past the bound (a loaded machine) leaves the keyboard where it was,
            // and as this window goes the X server gives it to a frame or the root, where the player's
            // next keys would go unseen: the window takes the keyboard itself, unless the player has
            // gone to another program meanwhile.
            if (!waitForWindowSystem([&arrival] { return arrival->arrived(); }, kBoundMs, kAskEveryMs) &&
                keyboardInProgram())
                arrival->takeKeyboard();
            if (hide)
                hide();
            // The focus held meanwhile goes to the program before the input kept meanwhile.
            arrival.reset();
            return;
        }
    }
    if (hide)
        hide();
}

void activateNow(QWidget &window)
{
    if (QWindow *handle = window.windowHandle(); handle && handle->handle())
        windowSystem().activateNow(*handle);
}

bool keyboardInProgram()
{
    if (const std::function<bool()> &probe = keyboardProbe())
        return probe();
    if (const std::optional<bool> answer = windowSystem().keyboardInProgram())
        return *answer;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace tarvello::forms
