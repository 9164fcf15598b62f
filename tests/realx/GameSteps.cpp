// The player's steps through the game, shared by the real-X tests: each acts as a person does, by the
// keyboard or the mouse through the X server, and waits for what a person would see before going on.
#include "RealXGame.h"

#include "platform/forms/MenuItem.h"
#include "state/GameState.h"
#include "windows/AboutWindow.h"
#include "windows/DisclaimerWindow.h"
#include "windows/Halvern.h"
#include "windows/NewsWindow.h"
#include "windows/NotificationBox.h"
#include "windows/frmTimePeriod.h"
#include "windows/frmTradeConfirmation.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <chrono>
#include <thread>

namespace tarvello::realx {

namespace {

// Whether a control of the main window can be used: shown and enabled, in the window taking input
// (RealXGame::takesInput).
bool usable(const Halvern &m, const forms::Control *control)
{
    return RealXGame::takesInput(&m) && control->visible() && control->enabled();
}

std::string describe(const QRect &r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

} // namespace

void RealXGame::chooseMenu(const MenuPick &title, const MenuPick &item)
{
    waitFor("the main window taking input for its menus", [this] { return takesInput(&w()); });
    waitForSettled([this]() -> QWidget * { return &w(); });
    hands->click(menuTitleAt(title));
    waitForMenuOpen(title);
    hands->click(menuItemAt(title, item));
}

QPoint RealXGame::menuTitleAt(const MenuPick &title)
{
    return screenPoint([this]() -> QWidget * { return w().menuBar(); },
                       onGame([this, &title] { return w().menuBar()->actionGeometry(title(w())).center(); }));
}

QPoint RealXGame::menuItemAt(const MenuPick &title, const MenuPick &item)
{
    return screenPoint(
        [this, &title]() -> QWidget * { return title(w())->submenu(); },
        onGame([this, &title, &item] { return title(w())->submenu()->actionGeometry(item(w())).center(); }));
}

void RealXGame::waitForMenuOpen(const MenuPick &title)
{
    waitFor("the menu " + onGame([this, &title] { return title(w())->caption().toStdString(); }) + " open",
            [this, &title] { return menuOpen(title); });
}

bool RealXGame::menuOpen(const MenuPick &title)
{
    const QMenu *menu = title(w())->submenu();
    return menu && menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed();
}

RealXGame::MenuPick RealXGame::menu(forms::MenuItem *Halvern::*item)
{
    return [item](Halvern &m) { return m.*item; };
}

void RealXGame::waitForShown(const std::string &formName)
{
    const auto form = [this, formName] { return static_cast<QWidget *>(visibleForm(formName.c_str())); };
    waitFor(formName + " on the screen, taking input", [form] { return takesInput(form()); });
    waitForSettled(form);
}

void RealXGame::waitForSettled(const std::function<QWidget *()> &window)
{
    // A window is placed again once its window manager has framed it (FramePlacement.h): a person
    // clicks it where it stays. Once the game has taken in everything the X server told it of the
    // window (the frame among it) and the window manager has acted on any move the game asked for then,
    // the window is settled when the X server keeps it in one place for a moment.
    const auto id = static_cast<xcb_window_t>(onGame([&window] {
        QWidget *shown = window();
        return shown ? shown->winId() : WId(0);
    }));
    settle();
    // What the game asked for as it took those in is with the X server once its pass of the event loop
    // has ended.
    onGame([] {});
    if (!x->windowManagerRoundTrip(kStepBoundMs))
        stop("the window manager acted on no request for " + std::to_string(kStepBoundMs / 1000) + " s");
    constexpr int kStillSamples = 3;
    QRect before;
    int still = 0;
    const Bound bound(kStepBoundMs);
    while (still < kStillSamples) {
        const QRect now = id != XCB_NONE ? x->geometryOnScreen(id) : QRect();
        still = now.isValid() && now == before ? still + 1 : 0;
        if (bound.passed())
            stop("a window never stayed in one place on the screen (the X server has it at " + describe(now) +
                 ")");
        before = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void RealXGame::toTheMainWindow()
{
    waitForShown("frmAboutHalvern");
    clickOn([this]() -> QWidget * {
        auto *about = static_cast<frmAboutHalvern *>(visibleForm("frmAboutHalvern"));
        return about ? about->cmdOK : nullptr;
    });
    waitForShown("frmDisclaimer");
    clickOn([this]() -> QWidget * {
        auto *disclaimer = static_cast<frmDisclaimer *>(visibleForm("frmDisclaimer"));
        return disclaimer ? disclaimer->btnClose : nullptr;
    });
    waitForShown("Halvern");
}

void RealXGame::toTheOptions()
{
    toTheMainWindow();
    chooseMenu(menu(&Halvern::mnuGame), menu(&Halvern::mnuNewGame));
    waitForShown("frmTimePeriod");
}

void RealXGame::startGame()
{
    toTheOptions();
    clickOn([this]() -> QWidget * {
        auto *options = static_cast<frmTimePeriod *>(visibleForm("frmTimePeriod"));
        return options ? options->cmdBegin : nullptr;
    });
    waitFor("the game's data loaded", [this] {
        return state.clock.gameDataLoaded && usable(w(), w().btnChangePeriod) &&
               !QApplication::activeModalWidget();
    });
    clickOn([this]() -> QWidget * { return w().btnChangePeriod; });
    waitForRest("the first period");
}

bool RealXGame::closeAPopUp()
{
    enum class Seen { Nothing, Notice, News, Confirmation, Other };
    const auto [seen, name] = onGame([this] {
        if (visibleForm("frmPlayerNotification"))
            return std::pair(Seen::Notice, std::string());
        if (visibleForm("frmNewsDisplay"))
            return std::pair(Seen::News, std::string());
        if (visibleForm("frmTradeConfirmation"))
            return std::pair(Seen::Confirmation, std::string());
        QWidget *modal = QApplication::activeModalWidget();
        // A window that counts as hidden stays on the screen while it hands the keyboard back: it goes
        // by itself, and there is nothing to close.
        const auto *form = qobject_cast<const forms::Form *>(modal);
        if (!modal || (form && !form->visible()))
            return std::pair(Seen::Nothing, std::string());
        return std::pair(Seen::Other, modal->objectName().toStdString());
    });
    switch (seen) {
    case Seen::Nothing:
        return false;
    case Seen::Notice:
        waitForShown("frmPlayerNotification");
        clickOn([this]() -> QWidget * {
            auto *box = static_cast<frmPlayerNotification *>(visibleForm("frmPlayerNotification"));
            return box ? box->btnOkay : nullptr;
        });
        waitFor("the notice closed", [this] { return !visibleForm("frmPlayerNotification"); });
        return true;
    case Seen::News:
        closeNewsByDoubleClick();
        waitFor("the news window closed", [this] { return !visibleForm("frmNewsDisplay"); });
        return true;
    case Seen::Confirmation:
        waitForShown("frmTradeConfirmation");
        clickOn(
            [this]() -> QWidget * {
                auto *confirmation = static_cast<frmTradeConfirmation *>(visibleForm("frmTradeConfirmation"));
                return confirmation ? confirmation->lblTradeConfirmation : nullptr;
            },
            kConfirmationText);
        waitFor("the confirmation closed", [this] { return !visibleForm("frmTradeConfirmation"); });
        return true;
    case Seen::Other:
        break;
    }
    stop("a window the player does not know is up: " + name);
}

void RealXGame::waitForRest(const std::string &what)
{
    const Bound bound(kStepBoundMs);
    for (;;) {
        const bool rest = onGame([this] {
            const Halvern &m = w();
            return state.clock.tradeDay >= 1 && !QApplication::activeModalWidget() && usable(m, m.btnTrade) &&
                   usable(m, m.btnChangePeriod);
        });
        if (rest)
            return;
        if (bound.passed())
            stop("waited for " + what + ": the main window never came back to rest (" + whereTheKeyboardIs() +
                 ")");
        if (!closeAPopUp())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QPoint RealXGame::newsText()
{
    waitForShown("frmNewsDisplay");
    return screenPoint([this]() -> QWidget * {
        auto *news = static_cast<frmNewsDisplay *>(visibleForm("frmNewsDisplay"));
        if (!news)
            return nullptr;
        return news->txtNewsDisplay->visible() ? static_cast<QWidget *>(news->txtNewsDisplay)
                                               : static_cast<QWidget *>(news->Labelnews);
    });
}

void RealXGame::closeNewsByDoubleClick()
{
    hands->doubleClick(newsText());
}

void RealXGame::toQuantityStep()
{
    hands->altTap('t');
    waitFor("the instruments offered after \"&Trade\"", [this] { return usable(w(), w().btnGold); });
    hands->altTap('g');
    waitFor("\"&Sell\" offered after \"&Gold\"", [this] { return usable(w(), w().btnSell); });
    hands->altTap('s');
    waitFor("the quantity asked for after \"&Sell\"", [this] { return usable(w(), w().inputUnits); });
}

void RealXGame::toVerification()
{
    hands->type("1");
    hands->tap(keysym::kReturn);
    waitFor("the order shown for \"&Enter Order\"", [this] { return usable(w(), w().btnYes); });
}

void RealXGame::toConfirmation()
{
    hands->tap(keysym::kReturn);
    waitForWindow("frmTradeConfirmation");
}

void RealXGame::backToRest()
{
    enum class Way { Rest, Hold, Cancel, Quantity, Busy };
    const Bound bound(kStepBoundMs);
    for (;;) {
        if (closeAPopUp())
            continue;
        // What the player presses to leave the order: "&Hold" before the quantity, "&Cancel Order" at its
        // verification, and at the quantity step Return on an empty box, which goes back to "&Hold".
        const Way way = onGame([this] {
            const Halvern &m = w();
            if (QApplication::activeModalWidget())
                return Way::Busy;
            if (usable(m, m.btnHold))
                return Way::Hold;
            if (usable(m, m.btnNo))
                return Way::Cancel;
            if (usable(m, m.inputUnits))
                return Way::Quantity;
            if (state.clock.tradeDay >= 1 && usable(m, m.btnTrade) && usable(m, m.btnChangePeriod))
                return Way::Rest;
            return Way::Busy;
        });
        if (way == Way::Rest)
            return;
        if (bound.passed())
            stop("the order could not be left (" + whereTheKeyboardIs() + ")");
        switch (way) {
        case Way::Hold:
            clickOn([this]() -> QWidget * { return w().btnHold; });
            break;
        case Way::Cancel:
            clickOn([this]() -> QWidget * { return w().btnNo; });
            break;
        case Way::Quantity: {
            // An empty quantity goes back to the choice of side, where "&Hold" is offered.
            clickOn([this]() -> QWidget * { return w().inputUnits; });
            const qsizetype typed = onGame([this] { return w().inputUnits->text().size(); });
            for (qsizetype n = 0; n < typed; ++n)
                hands->tap(keysym::kBackSpace);
            hands->tap(keysym::kReturn);
            break;
        }
        default:
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        settle();
    }
}

void RealXGame::comeBackToTheGame()
{
    hands->clickFrame(titleBarOf([this]() -> QWidget * { return &w(); }));
}

} // namespace tarvello::realx
