#pragma once

#include <QApplication>
#include <QProxyStyle>

namespace tarvello::forms {

// The platform style with the icons of the tool bar and menu bar extension buttons made only when
// first drawn. Every menu bar makes its extension button at once, and finding that button's icon
// reads the icon theme; the button shows only on a bar too narrow for its menus, which the game's
// windows never are. Everything else is the base style's.
class GameStyle final : public QProxyStyle {
public:
    GameStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// The program's application object. Qt names no window of the program active a moment after the keyboard
// leaves them all, unless it comes to one of them meanwhile, and shuts the open menus and lists when it
// does. A menu the player opened in that moment has the keyboard by then; but a busy program may take
// that news in only after the moment has passed, and Qt would shut the menu as it came, the click that
// opened it lost. So the open menus are shut then only if the keyboard has left the program as the
// window system has it now (keyboardInProgram, KeyboardFocus.h): the player went to another program.
class GameApplication final : public QApplication {
public:
    GameApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Settings of the whole program, made once the application object exists and before any window:
// the style above, the watchers of held keys (HeldKeys.h) and of hidden windows (HiddenWindows.h), the
// keeper of Qt's record of where the windows stand (WindowPlaces.h) and one thread for the painter's
// pool. The painter hands the pixels of a large fill to a pool of threads, one a processor, and waits
// for them; the game's windows are small, and on a busy machine starting and waking those threads costs
// more processor time than it saves.
void setUpApplication();

} // namespace tarvello::forms
