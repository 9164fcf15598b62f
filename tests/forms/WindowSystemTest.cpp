#include "platform/forms/WindowSystem.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/HiddenWindows.h"
#include "platform/forms/InputGate.h"
#include "platform/forms/KeyboardFocus.h"
#include "platform/forms/WindowPlaces.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvello::forms {
namespace {

using test::letTimePass;
using test::typeIntoWindowNow;

// A window system that answers as a test tells it and records what the program asked of it.
class StandIn final : public WindowSystem {
public:
    std::optional<bool> keyboard = true; // keyboardInProgram's answer
    int arrivesAt = 1;                   // the ask at which the keyboard has arrived; 0: never
    std::function<void(int ask)> onAsk;  // runs at each ask, before the answer
    std::function<std::string()> note;   // what is noted beside each entry of the log
    std::vector<std::string> log;        // "ask", "hold", "take" and "release", in order
    int asks = 0;

    std::optional<WindowPlace> place;       // placeOf's answer
    std::vector<QPoint> told;               // each place told to Qt
    std::vector<const QWindow *> withdrawn; // each window withdrawn
    WindowReports *reports = nullptr;       // the watcher, while its watch lasts

    std::optional<bool> keyboardInProgram() override { return keyboard; }

    std::unique_ptr<KeyboardArrival> keyboardArrival(const QWindow &) override
    {
        return std::make_unique<Arrival>(*this);
    }

    std::unique_ptr<Watch> watch(WindowReports &watcher) override
    {
        reports = &watcher;
        return std::make_unique<Ending>(*this);
    }
    std::optional<WindowPlace> placeOf(const QWindow &) override { return place; }
    void tellPlace(const QWindow &, const WindowPlace &at) override { told.push_back(at.at); }
    void withdraw(const QWindow &window) override { withdrawn.push_back(&window); }

private:
    void record(const std::string &what) { log.push_back(note ? what + " " + note() : what); }

    class Arrival final : public KeyboardArrival {
    public:
        explicit Arrival(StandIn &system) : system_(system) {}
        ~Arrival() override
        {
            if (holding_)
                system_.record("release");
        }
        bool arrived() override
        {
            const int ask = ++system_.asks;
            system_.record("ask");
            if (system_.onAsk)
                system_.onAsk(ask);
            return system_.arrivesAt != 0 && ask >= system_.arrivesAt;
        }
        void holdFocusIn() override
        {
            holding_ = true;
            system_.record("hold");
        }
        void takeKeyboard() override { system_.record("take"); }

    private:
        StandIn &system_;
        bool holding_ = false;
    };
    class Ending final : public Watch {
    public:
        explicit Ending(StandIn &system) : system_(system) {}
        ~Ending() override { system_.reports = nullptr; }

    private:
        StandIn &system_;
    };
};

// The game's windows on the stand-in: a window with a text box that has the focus, and a second window
// shown over it that has the keyboard when it hides.
class KeyboardHandOver : public ::testing::Test {
protected:
    KeyboardHandOver()
    {
        setKeyboardWindowSystem(&system);
        box.setTwipRect({120, 120, 1200, 315});
        owner.showModeless();
        owner.activateWindow();
        letTimePass(20);
        box.setFocus();
        over.showModeless();
        letTimePass(20);
    }
    ~KeyboardHandOver() override
    {
        over.setVisible(false);
        owner.setVisible(false);
        setKeyboardWindowSystem(nullptr);
    }

    StandIn system;
    Form owner{QStringLiteral("frmOwner"), 3000, 2000};
    TextBox box{owner.client(), QStringLiteral("txtUnits")};
    Form over{QStringLiteral("frmOver"), 2000, 1000};
};

// The window counts as hidden all along, but stays on the screen until the window system has given the
// keyboard back; the focus held meanwhile is given to the program once the window has gone.
TEST_F(KeyboardHandOver, AWindowGoesFromTheScreenOnceTheWindowSystemHasGivenTheKeyboardBack)
{
    const struct {
        const char *what;
        int arrivesAt;
        std::vector<std::string> log;
    } cases[] = {
        {"at once: nothing is waited for", 1, {"ask shown"}},
        {"at the fourth ask",
         4,
         {"ask shown", "hold shown", "ask shown", "ask shown", "ask shown", "release gone"}},
    };
    system.note = [this] {
        return std::string(over.visible() ? "counted shown" : over.isVisible() ? "shown" : "gone");
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        over.showModeless();
        letTimePass(20);
        ASSERT_EQ(QGuiApplication::focusWindow(), over.windowHandle());
        system.arrivesAt = c.arrivesAt;
        system.asks = 0;
        system.log.clear();
        over.setVisible(false);
        EXPECT_EQ(system.log, c.log);
        EXPECT_FALSE(over.isVisible());
        letTimePass(20);
        EXPECT_EQ(QApplication::focusWidget(), &box);
    }
}

// Past the bound the window goes, and the window taking the focus back takes the keyboard itself first
// (as the window goes, the window system would give it to no window of the program), unless the player
// went to another program meanwhile.
TEST_F(KeyboardHandOver, AWindowSystemThatNeverAnswersHoldsTheWindowOnlyUpToABound)
{
    for (const bool playerLeaves : {false, true}) {
        SCOPED_TRACE(playerLeaves ? "the player goes to another program meanwhile" : "the player stays");
        over.showModeless();
        letTimePass(20);
        system.keyboard = true;
        system.arrivesAt = 0;
        system.asks = 0;
        system.log.clear();
        system.onAsk = [this, playerLeaves](int ask) {
            if (playerLeaves && ask == 2)
                system.keyboard = false;
        };
        over.setVisible(false);
        EXPECT_GT(system.asks, 2);
        ASSERT_GE(system.log.size(), 2U);
        EXPECT_EQ(system.log.back(), "release");
        EXPECT_EQ(system.log[system.log.size() - 2] == "take", !playerLeaves);
        EXPECT_FALSE(over.isVisible());
    }
}

TEST_F(KeyboardHandOver, NothingIsAskedOrWaitedForWhenTheKeyboardHasLeftTheProgram)
{
    system.keyboard = false;
    system.arrivesAt = 0;
    over.setVisible(false);
    EXPECT_TRUE(system.log.empty());
    EXPECT_FALSE(over.isVisible());
}

TEST_F(KeyboardHandOver, AWindowNotOnTheScreenIsNotWaitedFor)
{
    QWidget hidden;
    hidden.show();
    letTimePass(20);
    hidden.hide();
    letTimePass(20); // the window system's news of the hide
    QWidget neverShown;
    system.arrivesAt = 0;
    for (QWidget *back : {&hidden, &neverShown}) {
        bool hid = false;
        handKeyboardTo(*back, [&hid] { hid = true; });
        EXPECT_TRUE(hid);
    }
    EXPECT_TRUE(system.log.empty());
}

TEST_F(KeyboardHandOver, InputTypedDuringTheHandOverIsDeliveredAfterItInOrder)
{
    // A key queued as the hand-over begins and two typed during it: the window system routes the first
    // ones by its own record, which still names the hiding window, the last to the window taking it back.
    system.arrivesAt = 4;
    QString boxAtArrival = QStringLiteral("unasked");
    system.onAsk = [&](int ask) {
        if (ask == 1)
            test::postKey(over, Qt::Key_1);
        if (ask == 2)
            typeIntoWindowNow(*over.windowHandle(), Qt::Key_2);
        if (ask == 3)
            typeIntoWindowNow(*owner.windowHandle(), Qt::Key_3);
        if (ask == 4)
            boxAtArrival = box.text();
    };
    over.setVisible(false);
    EXPECT_EQ(boxAtArrival, QString());
    letTimePass(20);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    EXPECT_FALSE(inputKept());
}

TEST(KeyboardInProgram, IsTheWindowSystemsAnswerWhereItHasOne)
{
    StandIn system;
    setKeyboardWindowSystem(&system);
    const bool qtsAnswer = QGuiApplication::applicationState() == Qt::ApplicationActive;
    const struct {
        std::optional<bool> windowSystem;
        bool answer;
    } cases[] = {{true, true}, {false, false}, {std::nullopt, qtsAnswer}};
    for (const auto &c : cases) {
        system.keyboard = c.windowSystem;
        EXPECT_EQ(keyboardInProgram(), c.answer);
    }
    setKeyboardWindowSystem(nullptr);
}

// The window system reports a window of the program's on the screen that Qt has hidden: it is taken off
// again; nothing else is.
TEST(HiddenWindowsOnTheStandIn, OnlyAWindowQtHasHiddenIsWithdrawn)
{
    StandIn system;
    HiddenWindows watcher(system);
    ASSERT_NE(system.reports, nullptr);
    QWidget shown;
    QWidget hidden;
    shown.show();
    hidden.show();
    letTimePass(20);
    hidden.hide();
    const struct {
        const char *what;
        WId window;
        bool ownReport;
        bool withdrawn;
    } cases[] = {
        {"hidden by Qt", hidden.windowHandle()->winId(), true, true},
        {"its parent's report", hidden.windowHandle()->winId(), false, false},
        {"shown", shown.windowHandle()->winId(), true, false},
        {"no window of the program's", 0x7fffff01, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        system.withdrawn.clear();
        system.reports->mapped(c.window, c.ownReport);
        EXPECT_EQ(system.withdrawn, c.withdrawn ? std::vector<const QWindow *>{hidden.windowHandle()}
                                                : std::vector<const QWindow *>{});
    }
}

// Qt is told where the window system has a window whenever it may have been placed, once per place.
TEST(WindowPlacesOnTheStandIn, QtIsToldAPlaceOnceAfterEachReport)
{
    StandIn system;
    QWidget window;
    window.show();
    letTimePass(20);
    const QPoint qt = window.windowHandle()->position();
    const QPoint elsewhere = qt + QPoint(7, 22);
    WindowPlaces places(system, nullptr);
    ASSERT_NE(system.reports, nullptr);
    const WId id = window.windowHandle()->winId();
    const auto report = [&](const std::function<void()> &what) {
        system.told.clear();
        what();
        letTimePass(10);
        return system.told;
    };
    using Told = std::vector<QPoint>;
    system.place = WindowPlace{qt, window.size(), 0};
    EXPECT_EQ(report([&] { system.reports->mayHaveMoved(id); }), Told{}) << "Qt has it there";
    system.place->at = elsewhere;
    EXPECT_EQ(report([&] {
                  system.reports->mayHaveMoved(id);
                  system.reports->mayHaveMoved(id);
              }),
              Told{elsewhere})
        << "told once for two reports";
    EXPECT_EQ(report([&] { system.reports->mayHaveMoved(id); }), Told{}) << "told that place already";
    EXPECT_EQ(report([&] { system.reports->mapped(id, true); }), Told{elsewhere}) << "mapped anew";
    window.hide();
    EXPECT_EQ(report([&] { system.reports->mapped(id, true); }), Told{}) << "hidden";
    system.place.reset();
    window.show();
    EXPECT_EQ(report([&] { system.reports->mapped(id, true); }), Told{}) << "no answer";
}

} // namespace
} // namespace tarvello::forms
