#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace tarvello::test {

// A left click, pressed and released at a point of the widget, as the window system delivers it: at the
// widget's window, through Qt's own path for the window system's input.
inline void clickAt(QWidget &widget, QPoint point)
{
    QWidget *window = widget.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget.mapTo(window, point));
}

} // namespace tarvello::test
