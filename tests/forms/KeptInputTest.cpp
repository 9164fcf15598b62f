#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/InputGate.h"
#include "platform/forms/ModalHost.h"
#include "platform/forms/Runtime.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvello::forms {
namespace {

using test::letTimePass;
using test::postClick;
using test::postKey;
using test::typeIntoWindowNow;

// A window of the game, as the registry makes it: a quantity box, "&Enter" and "&Other" buttons, and a
// button "&Go" whose procedure lets events run, as the game's long procedures do.
class frmMain : public Form {
public:
    frmMain() : Form(QStringLiteral("frmMain"), 4000, 2000)
    {
        box->setTwipRect({120, 120, 1200, 315});
        enter->setTwipRect({120, 600, 1200, 375});
        other->setTwipRect({1500, 600, 1200, 375});
        go->setTwipRect({120, 1100, 1200, 375});
    }
    TextBox *box = new TextBox(client(), QStringLiteral("txtUnits"));
    CommandButton *enter = new CommandButton(client(), QStringLiteral("cmdEnter"), QStringLiteral("&Enter"));
    CommandButton *other = new CommandButton(client(), QStringLiteral("cmdOther"), QStringLiteral("&Other"));
    CommandButton *go = new CommandButton(client(), QStringLiteral("cmdGo"), QStringLiteral("&Go"));
};

// A dialog with two boxes, shown modally over the main window.
class frmDialog : public Form {
public:
    frmDialog() : Form(QStringLiteral("frmDialog"), 3000, 1500)
    {
        setFixedDialogBorder();
        first->setTwipRect({120, 120, 1200, 315});
        second->setTwipRect({120, 600, 1200, 315});
        okay->setTwipRect({1500, 120, 1200, 375});
    }
    TextBox *first = new TextBox(client(), QStringLiteral("txtFirst"));
    TextBox *second = new TextBox(client(), QStringLiteral("txtSecond"));
    CommandButton *okay = new CommandButton(client(), QStringLiteral("cmdOkay"), QStringLiteral("OK"));
};

class frmOtherDialog : public frmDialog {};

class KeptInput : public ::testing::Test {
protected:
    KeptInput()
    {
        m().showModeless();
        m().activateWindow();
        letTimePass(20);
        m().box->setFocus();
        // Whatever happens, every modal loop is left within seconds so that a test cannot hang.
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [this] {
            if (forms.isLoaded<frmOtherDialog>())
                forms.get<frmOtherDialog>().setVisible(false);
            if (forms.isLoaded<frmDialog>())
                forms.get<frmDialog>().setVisible(false);
        });
        safety.start(10000);
    }
    ~KeptInput() override
    {
        forms.unload<frmOtherDialog>();
        forms.unload<frmDialog>();
        m().setVisible(false);
    }

    frmMain &m() { return forms.get<frmMain>(); }
    // Runs `yielding` inside the procedure of "&Go", which lets events run after it.
    void insideAProcedure(const std::function<void()> &yielding)
    {
        m().go->setClickHandler([&] {
            yielding();
            doEvents();
        });
        m().go->click();
        m().go->setClickHandler({});
    }

    EventLoopModalHost host;
    FormRegistry forms{host};
    QTimer safety;
};

// Keys and clicks that reach the window while a procedure lets events run act once it has ended, in the
// order they were made: digits then Return in the quantity box (the Return's procedure reads the
// digits); an access key then digits (the access key's procedure moves the focus to the box, where the
// digits then go).
TEST_F(KeptInput, KeysActAfterTheProcedureInTheOrderTyped)
{
    std::vector<std::string> seen;
    m().box->setKeyDownHandler([this, &seen](int16_t &key, int16_t) {
        if (key == 13)
            seen.push_back("Return after \"" + m().box->text().toStdString() + "\"");
    });
    m().other->setClickHandler([this, &seen] {
        seen.emplace_back("Other");
        m().box->setFocus();
    });

    insideAProcedure([this] {
        postKey(m(), Qt::Key_2);
        postKey(m(), Qt::Key_5);
        postKey(m(), Qt::Key_Return);
    });
    EXPECT_TRUE(seen.empty());
    letTimePass(20);
    EXPECT_EQ(seen, std::vector<std::string>{"Return after \"25\""});

    seen.clear();
    m().box->setText(QString());
    m().go->setFocus();
    insideAProcedure([this] {
        postKey(m(), Qt::Key_O, Qt::AltModifier);
        postKey(m(), Qt::Key_7);
    });
    letTimePass(20);
    EXPECT_EQ(seen, std::vector<std::string>{"Other"});
    EXPECT_EQ(m().box->text(), QStringLiteral("7"));
    EXPECT_EQ(keptInputCount(), 0);
}

// A click acts after the procedure on the control it was made on, if that control was offered when the
// click was made and still is: one the procedure enabled before it let events run takes it; one the
// procedure disabled before, or hid before it ended, does nothing.
TEST_F(KeptInput, AClickActsOnlyOnTheControlOfferedWhereItWasMade)
{
    const struct {
        const char *what;
        std::function<void()> before; // in the procedure, before the click is made
        std::function<void()> after;  // in the procedure, after the click is made
        int runs;
    } cases[] = {
        {"enabled before the click", [this] { m().other->setEnabled(true); }, {}, 1},
        {"disabled before the click", [this] { m().other->setEnabled(false); },
         [this] { m().other->setEnabled(true); }, 0},
        {"hidden after the click", [this] { m().other->setEnabled(true); },
         [this] { m().other->setVisible(false); }, 0},
        {"hidden and shown again after the click", [this] { m().other->setEnabled(true); },
         [this] {
             m().other->setVisible(false);
             m().other->setVisible(true);
         },
         1},
        {"moved away after the click, another button moved to its place",
         [this] { m().other->setEnabled(true); },
         [this] {
             const TwipRect place = m().other->twipRect();
             m().other->setTwipRect(m().enter->twipRect());
             m().enter->setTwipRect(place);
         },
         0},
    };
    const TwipRect enterPlace = m().enter->twipRect();
    const TwipRect otherPlace = m().other->twipRect();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m().other->setEnabled(false);
        m().other->setVisible(true);
        int runs = 0;
        m().other->setClickHandler([&runs] { ++runs; });
        m().enter->setClickHandler([&runs] { runs += 100; }); // nothing the player did not click runs
        insideAProcedure([&] {
            if (c.before)
                c.before();
            postClick(*m().other);
            doEvents();
            if (c.after)
                c.after();
        });
        EXPECT_EQ(runs, 0);
        letTimePass(20);
        EXPECT_EQ(runs, c.runs);
        m().other->setVisible(true);
        m().other->setEnabled(true);
        m().enter->setTwipRect(enterPlace);
        m().other->setTwipRect(otherPlace);
        m().enter->setClickHandler({});
    }
}

// A held key's repeats that reach the window while a procedure runs are not kept: after it, nothing
// of them acts; the key's first press, made before, does.
TEST_F(KeptInput, RepeatsOfAHeldKeyAreNotKept)
{
    int returns = 0;
    m().box->setKeyDownHandler([&returns](int16_t &key, int16_t) { returns += key == 13 ? 1 : 0; });
    insideAProcedure([this] {
        QWindow *window = m().windowHandle();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false);
        QCoreApplication::sendEvent(window, &press);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(window, &release);
            QCoreApplication::sendEvent(window, &repeat);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), false);
        QCoreApplication::sendEvent(window, &release);
    });
    letTimePass(20);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(keptInputCount(), 0);
}

// A key kept for a window that has closed since goes where the keyboard went: to the window under it,
// which took the focus back, and there to its focus control; never to the closed window's controls.
TEST_F(KeptInput, AKeyForAWindowClosedMeanwhileGoesToTheWindowUnderIt)
{
    frmDialog &dialog = forms.get<frmDialog>();
    dialog.showModeless(&m());
    dialog.activateWindow();
    letTimePass(20);
    dialog.first->setFocus();
    dialog.okay->setClickHandler([&dialog] {
        typeIntoWindowNow(*dialog.windowHandle(), Qt::Key_7);
        doEvents();
        dialog.setVisible(false);
    });
    dialog.okay->click();
    letTimePass(20);
    EXPECT_EQ(dialog.first->text(), QString());
    EXPECT_EQ(m().box->text(), QStringLiteral("7"));
}

// A key typed ahead goes where the keyboard is when the procedure has ended, not where it was typed: the
// procedure opened a window meanwhile, which took the keyboard, and the digit lands in its box; the
// window it was typed in, still shown behind, gets nothing.
TEST_F(KeptInput, AKeyTypedAheadGoesToTheWindowThatTookTheKeyboardMeanwhile)
{
    frmDialog &dialog = forms.get<frmDialog>();
    insideAProcedure([this, &dialog] {
        typeIntoWindowNow(*m().windowHandle(), Qt::Key_4);
        dialog.showModeless(&m());
        dialog.activateWindow();
        dialog.first->setFocus();
    });
    letTimePass(20);
    ASSERT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle());
    EXPECT_EQ(dialog.first->text(), QStringLiteral("4"));
    EXPECT_EQ(m().box->text(), QString());
}

// A modal window that the procedure closing another shows takes its keys at once: Tab moves its focus,
// a digit goes once into its box, and nothing waits meanwhile.
TEST_F(KeptInput, AModalWindowShownFromACloseTakesItsKeys)
{
    frmDialog &first = forms.get<frmDialog>();
    first.okay->setClickHandler([this, &first] {
        first.setVisible(false);
        forms.get<frmOtherDialog>().showModal(&m());
    });
    bool checked = false;
    QTimer::singleShot(20, &m(), [&] {
        // In the first dialog's loop: OK closes it and shows the second.
        first.okay->click();
    });
    QTimer::singleShot(60, &m(), [&] {
        // In the second dialog's loop.
        frmOtherDialog &second = forms.get<frmOtherDialog>();
        second.activateWindow();
        second.first->setFocus();
        QCoreApplication::processEvents();
        typeIntoWindowNow(*second.windowHandle(), Qt::Key_Tab);
        typeIntoWindowNow(*second.windowHandle(), Qt::Key_7);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), second.second);
        EXPECT_EQ(second.second->text(), QStringLiteral("7"));
        EXPECT_EQ(keptInputCount(), 0);
        EXPECT_FALSE(inputKept());
        checked = true;
        second.setVisible(false);
    });
    first.showModal(&m());
    EXPECT_TRUE(checked);
    letTimePass(20);
    EXPECT_EQ(keptInputCount(), 0);
}

// Input kept while a procedure runs waits for that procedure, also when it shows a modal window
// meanwhile: the modal window takes its own input at once, and the input kept before goes where it was
// meant once the procedure has ended.
TEST_F(KeptInput, InputKeptBeforeAModalWindowWaitsForTheProcedureThatShowedIt)
{
    frmDialog &dialog = forms.get<frmDialog>();
    bool checked = false;
    m().go->setClickHandler([&] {
        postKey(m(), Qt::Key_7);
        doEvents();
        QTimer::singleShot(20, &m(), [&] {
            dialog.activateWindow();
            dialog.first->setFocus();
            QCoreApplication::processEvents();
            EXPECT_FALSE(inputKept());
            typeIntoWindowNow(*dialog.windowHandle(), Qt::Key_4);
            EXPECT_EQ(dialog.first->text(), QStringLiteral("4"));
            EXPECT_EQ(m().box->text(), QString());
            checked = true;
            dialog.setVisible(false);
        });
        dialog.showModal(&m());
    });
    m().go->click();
    EXPECT_TRUE(checked);
    letTimePass(20);
    EXPECT_EQ(m().box->text(), QStringLiteral("7"));
    EXPECT_EQ(keptInputCount(), 0);
}

// Input kept for the procedure that showed a modal window holds up nothing of the window's own: a key
// typed in it while one of its procedures lets events run goes in once that procedure has ended, and a
// key typed after it goes in at once; the key kept before the window goes where it was meant once the
// procedure that showed the window has ended. The keys come through Qt's path for the window system's
// input.
TEST_F(KeptInput, AModalWindowsInputNeverWaitsBehindInputKeptForTheProcedureOutsideIt)
{
    frmDialog &dialog = forms.get<frmDialog>();
    dialog.okay->setClickHandler([&dialog] {
        dialog.first->setFocus();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_4);
        doEvents();
    });
    bool checked = false;
    m().go->setClickHandler([&] {
        m().box->setFocus();
        QTest::keyClick(m().windowHandle(), Qt::Key_7);
        doEvents();
        QTimer::singleShot(20, &m(), [&] {
            dialog.activateWindow();
            QCoreApplication::processEvents();
            QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                              dialog.okay->mapTo(&dialog, dialog.okay->rect().center()));
            EXPECT_EQ(dialog.first->text(), QStringLiteral("4"));
            QTest::keyClick(dialog.windowHandle(), Qt::Key_5);
            EXPECT_EQ(dialog.first->text(), QStringLiteral("45"));
            EXPECT_EQ(m().box->text(), QString());
            checked = true;
            dialog.setVisible(false);
        });
        dialog.showModal(&m());
    });
    QTest::mouseClick(m().windowHandle(), Qt::LeftButton, {}, m().go->mapTo(&m(), m().go->rect().center()));
    EXPECT_TRUE(checked);
    letTimePass(20);
    EXPECT_EQ(m().box->text(), QStringLiteral("7"));
    EXPECT_EQ(keptInputCount(), 0);
}

// Input made while a procedure has locked its window (as "&Forward" does while it works out the period)
// is kept like any other, and meets the lock as it stands when it is delivered: a digit typed in the
// locked window goes into the box once the procedure has unlocked it and ended; one typed while the
// window is locked and no procedure runs does nothing.
TEST_F(KeptInput, InputMadeWhileAProcedureLocksItsWindowActsAfterIt)
{
    m().box->setFocus();
    insideAProcedure([this] {
        m().setEnabled(false);
        typeIntoWindowNow(*m().windowHandle(), Qt::Key_3);
        doEvents();
        m().setEnabled(true);
    });
    letTimePass(20);
    EXPECT_EQ(m().box->text(), QStringLiteral("3"));

    m().setEnabled(false);
    typeIntoWindowNow(*m().windowHandle(), Qt::Key_4);
    letTimePass(20);
    m().setEnabled(true);
    EXPECT_EQ(m().box->text(), QStringLiteral("3"));
    EXPECT_EQ(keptInputCount(), 0);
}

// Input that comes while kept input waits to be delivered joins it behind, whether the game is busy or
// not: a digit typed just as the procedure ends, before the digit kept during it has gone, lands after
// it.
TEST_F(KeptInput, InputTypedBeforeTheKeptInputHasGoneJoinsItBehind)
{
    m().box->setFocus();
    insideAProcedure([this] { typeIntoWindowNow(*m().windowHandle(), Qt::Key_2); });
    ASSERT_GT(keptInputCount(), 0); // its press and release
    typeIntoWindowNow(*m().windowHandle(), Qt::Key_5);
    letTimePass(20);
    EXPECT_EQ(m().box->text(), QStringLiteral("25"));
}

// Input kept inside a modal window that closes before it could go waits for the procedures it was made
// under, however many of them have ended meanwhile: a digit typed while the window's own procedure
// runs, which then closes the window, goes, once the procedure that showed the window has ended too,
// where the keyboard is then (the main window's box).
TEST_F(KeptInput, InputKeptInAModalWindowThatClosedGoesOnceEveryProcedureUnderItHasEnded)
{
    frmDialog &dialog = forms.get<frmDialog>();
    dialog.okay->setClickHandler([&dialog] {
        typeIntoWindowNow(*dialog.windowHandle(), Qt::Key_4);
        dialog.setVisible(false);
    });
    m().go->setClickHandler([&] {
        m().box->setFocus();
        QTimer::singleShot(20, &m(), [&dialog] {
            dialog.activateWindow();
            QCoreApplication::processEvents();
            QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                              dialog.okay->mapTo(&dialog, dialog.okay->rect().center()));
        });
        dialog.showModal(&m());
    });
    QTest::mouseClick(m().windowHandle(), Qt::LeftButton, {}, m().go->mapTo(&m(), m().go->rect().center()));
    letTimePass(20);
    EXPECT_EQ(dialog.first->text(), QString());
    EXPECT_EQ(m().box->text(), QStringLiteral("4"));
    EXPECT_EQ(keptInputCount(), 0);
}

// A key kept while a modal window is up goes to the modal window even where the window system still
// has the focus in a window behind it (the window manager has not yet given the modal window the
// keyboard): never into the window behind.
TEST_F(KeptInput, AKeyKeptWhileAModalWindowIsUpGoesToItWhereverTheFocusIs)
{
    frmDialog &dialog = forms.get<frmDialog>();
    dialog.okay->setClickHandler([&] {
        dialog.first->setFocus();
        m().activateWindow(); // the window system's focus, behind the modal window
        QCoreApplication::processEvents();
        typeIntoWindowNow(*dialog.windowHandle(), Qt::Key_6);
        doEvents();
    });
    bool checked = false;
    QTimer::singleShot(20, &m(), [&] {
        dialog.activateWindow();
        QCoreApplication::processEvents();
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                          dialog.okay->mapTo(&dialog, dialog.okay->rect().center()));
        letTimePass(20);
        EXPECT_EQ(dialog.first->text(), QStringLiteral("6"));
        EXPECT_EQ(m().box->text(), QString());
        checked = true;
        dialog.setVisible(false);
    });
    dialog.showModal(&m());
    EXPECT_TRUE(checked);
}

// An access key kept while the window that takes it is not yet the active one (the window manager has
// not yet given the modal window the keyboard, or not yet the window under a closed one) still presses
// that window's button: Qt itself matches access keys only in the window it has as active.
TEST_F(KeptInput, AnAccessKeyKeptForAWindowNotYetActivePressesItsButton)
{
    frmDialog &dialog = forms.get<frmDialog>();
    auto *keep = new CommandButton(dialog.client(), QStringLiteral("cmdKeep"), QStringLiteral("&Keep"));
    keep->setTwipRect({1500, 600, 1200, 375});
    bool kept = false;
    keep->setClickHandler([&] {
        kept = true;
        dialog.setVisible(false);
    });
    dialog.okay->setClickHandler([&] {
        m().activateWindow(); // the window system's focus, behind the modal window
        QCoreApplication::processEvents();
        typeIntoWindowNow(*dialog.windowHandle(), Qt::Key_K, Qt::AltModifier);
        doEvents();
    });
    QTimer::singleShot(20, &m(), [&] {
        dialog.activateWindow();
        QCoreApplication::processEvents();
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {},
                          dialog.okay->mapTo(&dialog, dialog.okay->rect().center()));
        letTimePass(20);
        if (dialog.visible())
            dialog.setVisible(false);
    });
    dialog.showModal(&m());
    EXPECT_TRUE(kept);
}

} // namespace
} // namespace tarvello::forms
