#include "RealXGame.h"

#include "platform/help/HelpViewer.h"
#include "windows/Halvern.h"

#include <QTextBrowser>

#include <algorithm>
#include <vector>

namespace tarvello::realx {
namespace {

struct HelpPage {
    const char *name;
    RealXGame::MenuPick title;
    RealXGame::MenuPick item;
};

void PrintTo(const HelpPage &page, std::ostream *os)
{
    *os << page.name;
}

class HelpPages : public RealXGame, public ::testing::WithParamInterface<HelpPage> {};

// A help page opened from the menus comes up as a new window does, with the keyboard, whichever page it
// is; closed by its close box, it gives the keyboard back to the game. (Each page in a game of its own:
// with no window manager to place it, a help window covers the main window's menus.) Meanwhile the game
// asks the window manager to activate no other window of its own: handled after the page's request, at
// the same time of the player's click, such a request takes the keyboard back from the page.
TEST_P(HelpPages, TakesTheKeyboardWhenOpenedFromTheMenu)
{
    play([this] {
        startGame();
        const auto page = [this]() -> QWidget * {
            QTextBrowser *browser = help->browser();
            return browser && browser->isVisible() ? browser : nullptr;
        };
        const auto mainWindow = onGame([this] { return static_cast<xcb_window_t>(w().winId()); });
        ActivationRequests asked;
        chooseMenu(GetParam().title, GetParam().item);
        waitFor("the help page", [&page] { return page() != nullptr; });
        EXPECT_TRUE(eventuallyHere([this, &page] { return keyboardIn(page); })) << scene();
        const std::vector<xcb_window_t> requests = asked.take();
        EXPECT_EQ(std::count(requests.begin(), requests.end(), mainWindow), 0)
            << "the game asked to activate its main window as the page opened " << scene();
        if (noWindowManager)
            return; // nothing draws a close box
        hands->clickFrame(closeBoxOf(page));
        waitFor("the help page closed", [&page] { return page() == nullptr; });
        EXPECT_TRUE(eventuallyHere([this] { return keyboardIn([this]() -> QWidget * { return &w(); }); }))
            << scene();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Menus, HelpPages,
    ::testing::Values(HelpPage{"HelpInstructions", RealXGame::menu(&Halvern::mnuHowtoPlay),
                               RealXGame::menu(&Halvern::mnuInstructions)},
                      HelpPage{"HelpEconomicCalendar", RealXGame::menu(&Halvern::mnuHowtoPlay),
                               RealXGame::menu(&Halvern::mnuEconomicCalendar)},
                      HelpPage{"HelpDefinitionsAToL", RealXGame::menu(&Halvern::mnuHowtoPlay),
                               [](Halvern &m) { return m.mnuDefinitions[0]; }},
                      HelpPage{"ZelkHowToOpenAnAccount", RealXGame::menu(&Halvern::mnuZelk),
                               RealXGame::menu(&Halvern::mnuHowto)}),
    [](const ::testing::TestParamInfo<HelpPage> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvello::realx
