/*
 * Gives each request the answer of a window system that can tell nothing: no reports, watch or
 * place, and a key counted as down. It sends nothing and never finds a withdrawal pending.
 * activateNow still asks Qt to activate the window.
 */
#include "platform/forms/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

namespace tarvello::forms {

void WindowReports::mapped(WId, bool) {}

void WindowReports::mayHaveMoved(WId) {}

bool WindowSystem::keyDownNow(const QKeyEvent &)
{
    return true;
}

std::optional<bool> WindowSystem::keyboardInProgram()
{
    return std::nullopt;
}

std::unique_ptr<KeyboardArrival> WindowSystem::keyboardArrival(const QWindow &)
{
    return nullptr;
}

std::unique_ptr<WindowSystem::Watch> WindowSystem::watch(WindowReports &)
{
    return nullptr;
}

std::optional<WindowPlace> WindowSystem::placeOf(const QWindow &)
{
    return std::nullopt;
}

void WindowSystem::tellPlace(const QWindow &, const WindowPlace &) {}

void WindowSystem::activateNow(QWindow &window)
{
    window.requestActivate();
}

void WindowSystem::withdraw(const QWindow &) {}

bool WindowSystem::withdrawalPending(const QWindow &)
{
    return false;
}

QWindow *programWindow(WId id)
{
    // A pass over Qt's top-level windows; the first with that id is returned.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->winId() == id)
            return window;
    }
    return nullptr;
}

} // namespace tarvello::forms
