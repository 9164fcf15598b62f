#include "RealXGame.h"

#include "state/GameState.h"
#include "windows/CommissionsWindow.h"
#include "windows/Halvern.h"
#include "windows/frmEndofGame.h"
#include "windows/frmGameOver.h"
#include "windows/frmTimePeriod.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWindow>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

namespace tarvello::realx {
namespace {

std::string describe(const QRect &r)
{
    std::ostringstream os;
    os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return os.str();
}

std::string describe(const QPoint &p)
{
    std::ostringstream os;
    os << p.x() << "," << p.y();
    return os.str();
}

// Where the game's windows stand on the screen, as the X server has them and as Qt has them: Qt opens a
// window's lists where it reckons the window is, so the two must agree, whoever placed the window.
class WindowPlace : public RealXGame {
protected:
    // Qt has the window's top left where the X server has it, once the window stays in one place and the
    // game has taken in every event the X server sent it until then.
    void expectQtToKnowWhereItIs(const std::string &formName)
    {
        SCOPED_TRACE(formName);
        waitForShown(formName);
        settle();
        const auto [id, qt] = onGame([this, &formName] {
            QWidget *shown = visibleForm(formName.c_str());
            return std::pair(shown ? static_cast<xcb_window_t>(shown->winId()) : xcb_window_t(XCB_NONE),
                             shown ? shown->mapToGlobal(QPoint(0, 0)) : QPoint());
        });
        if (id == XCB_NONE)
            stop(formName + " went before its place was read");
        const QPoint server = x->geometryOnScreen(id).topLeft();
        EXPECT_EQ(describe(qt), describe(server))
            << "Qt's idea of the window's top left (left) against the X "
               "server's (right)"
            << screenSaved();
    }

    // A control's place on the screen, as the X server has its window.
    QRect screenRect(const std::function<QWidget *()> &control)
    {
        const auto [window, inWindow] = onGame([&control] {
            QWidget *c = control();
            if (!c)
                return std::pair(xcb_window_t(XCB_NONE), QRect());
            QWidget *top = c->window();
            return std::pair(static_cast<xcb_window_t>(top->winId()),
                             QRect(c->mapTo(top, QPoint(0, 0)), c->size()));
        });
        if (window == XCB_NONE)
            stop("a control is not there");
        return inWindow.translated(x->geometryOnScreen(window).topLeft());
    }

    // A window's outer frame as the X server has it: the window manager's frame around it, or the window
    // itself with none.
    QRect frameOnScreen(const std::function<QWidget *()> &window)
    {
        const auto id = static_cast<xcb_window_t>(onGame([&window] {
            QWidget *shown = window();
            return shown ? shown->winId() : WId(0);
        }));
        if (id == XCB_NONE)
            stop("a window is not there");
        return x->geometryOnScreen(x->topLevelOf(id));
    }

    frmTimePeriod *options() { return static_cast<frmTimePeriod *>(visibleForm("frmTimePeriod")); }

    // "&Begin" in the options dialog, and the game's data loaded.
    void begin()
    {
        clickOn([this]() -> QWidget * { return options() ? options()->cmdBegin : nullptr; });
        waitFor("the game's data loaded", [this] {
            return state.clock.gameDataLoaded && w().enabled() && !QApplication::activeModalWidget();
        });
    }

    // Closes a window by one of its buttons, as the player does, and waits for it to go.
    template <class Window> void closeBy(const char *formName, forms::CommandButton *Window::*button)
    {
        clickOn([this, formName, button]() -> QWidget * {
            auto *shown = static_cast<Window *>(visibleForm(formName));
            return shown ? shown->*button : nullptr;
        });
        waitFor(std::string(formName) + " closed", [this, formName] { return !visibleForm(formName); });
    }
};

// The years list of "Select Timeperiod" drops down under its box, where the player clicked, and so does
// any list the window has: Qt has each of the game's windows where the X server has it, whether the game
// or the window manager placed it.
TEST_F(WindowPlace, ADropDownListOpensUnderItsBox)
{
    play([this] {
        toTheOptions();
        expectQtToKnowWhereItIs("frmTimePeriod");
        clickOn([this]() -> QWidget * { return options() ? options()->optSelect[0] : nullptr; });
        const auto box = [this]() -> QWidget * {
            frmTimePeriod *f = options();
            return f && f->Combo1->isVisible() && f->enabled() ? f->Combo1 : nullptr;
        };
        waitFor("the years list offered", [&box] { return box() != nullptr; });
        clickOn(box);
        const auto list = [&box]() -> QWidget * {
            QWidget *b = box();
            QWidget *popup = b ? static_cast<QComboBox *>(b)->view()->window() : nullptr;
            return popup && popup->isVisible() && popup->windowHandle() && popup->windowHandle()->isExposed()
                       ? popup
                       : nullptr;
        };
        waitFor("the years list open", [&list] { return list() != nullptr; });
        waitForSettled(list);
        const QRect boxPlace = screenRect(box);
        const QRect listPlace = frameOnScreen(list);
        // Level with the box's left edge, and right under the box, or over it where the style opens a list
        // with its chosen item on the box.
        const bool under = std::abs(listPlace.top() - (boxPlace.bottom() + 1)) <= 2;
        const bool over = listPlace.top() <= boxPlace.top() && listPlace.bottom() >= boxPlace.bottom();
        EXPECT_TRUE(std::abs(listPlace.left() - boxPlace.left()) <= 2 && (under || over))
            << "the list at " << describe(listPlace) << ", its box at " << describe(boxPlace)
            << screenSaved();
        hands->tap(keysym::kEscape);
        waitFor("the years list closed", [&list] { return list() == nullptr; });
    });
}

// Every window the game shows is where Qt reckons it is: those the game places (the Disclaimer) and those
// the window manager places (the About window, the options dialog, Commissions, the End command's
// summary).
TEST_F(WindowPlace, QtHasEachWindowWhereTheXServerHasIt)
{
    play([this] {
        expectQtToKnowWhereItIs("frmAboutHalvern");
        toTheOptions();
        expectQtToKnowWhereItIs("frmTimePeriod");
        begin();
        chooseMenu(menu(&Halvern::mnuHowtoPlay), menu(&Halvern::mnuCommission));
        expectQtToKnowWhereItIs("frmCommiss");
        closeBy("frmCommiss", &frmCommiss::cmdOK);
        chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuEnd));
        expectQtToKnowWhereItIs("frmEndofGame");
        closeBy("frmEndofGame", &frmEndofGame::btnContinue);
    });
}

// The game-over window at a game's end, which the game leaves where it is, stands centred on the main
// window it is shown over, under every window manager: fluxbox, left to itself, puts a window beside the
// others.
TEST_F(WindowPlace, TheGameOverWindowStandsCentredOnTheMainWindow)
{
    play([this] {
        toTheOptions();
        // A month's game: the shortest to play to its end.
        clickOn([this]() -> QWidget * { return options() ? options()->OptMonth : nullptr; });
        begin();
        // "&Forward" period after period, each notice and news window read and closed, to the end.
        enum class Seen { GameOver, Forward, PopUp, Busy };
        const auto look = [this] {
            if (visibleForm("frmGameOver"))
                return Seen::GameOver;
            if (QApplication::activeModalWidget())
                return Seen::PopUp;
            const Halvern &m = w();
            return m.enabled() && m.btnChangePeriod->visible() && m.btnChangePeriod->enabled() ? Seen::Forward
                                                                                               : Seen::Busy;
        };
        constexpr int kMostPeriods = 40; // a month's game has 30
        for (int periods = 0;;) {
            const Seen seen = onGame(look);
            if (seen == Seen::GameOver)
                break;
            if (seen == Seen::Forward) {
                if (++periods > kMostPeriods)
                    stop("the game went on past " + std::to_string(kMostPeriods) + " periods");
                clickOn([this]() -> QWidget * { return w().btnChangePeriod; });
                settle();
            } else if (seen == Seen::PopUp) {
                closeAPopUp();
            } else {
                waitFor("the period played", [&look] { return look() != Seen::Busy; });
            }
        }
        waitForShown("frmGameOver");
        const QRect main = frameOnScreen([this]() -> QWidget * { return &w(); });
        const QRect window = frameOnScreen([this]() -> QWidget * { return visibleForm("frmGameOver"); });
        // The game centres a window by the frame it reckons with, a title bar and thin borders: a window
        // manager's frames differ from it by a few pixels, and with none there is no frame at all, which
        // puts the window half a title bar high.
        const QPoint off = window.center() - main.center();
        EXPECT_TRUE(std::abs(off.x()) <= 4 && std::abs(off.y()) <= 14)
            << "the game-over window at " << describe(window) << ", the main window at " << describe(main)
            << screenSaved();
    });
}

} // namespace
} // namespace tarvello::realx
