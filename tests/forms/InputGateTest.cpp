#include "platform/forms/InputGate.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MenuItem.h"
#include "support/ScriptedModalHost.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tarvello::forms {
namespace {

using test::postClick;
using test::postClickAt;
using test::postCloseBox;
using test::postKey;

// A shown, active window with a control of every kind that takes input, each counting the runs of its
// procedure, and a button "&Go" whose procedure lets pending events run, as the game's long
// procedures do.
class InputGate : public ::testing::Test {
protected:
    InputGate()
    {
        form.addMenu(&menu);
        menu.addItem(&command);
        go.setTwipRect({120, 120, 1200, 375});
        other.setTwipRect({1500, 120, 1200, 375});
        label.setTwipRect({120, 600, 1200, 300});
        box.setTwipRect({1500, 600, 1200, 315});
        text.setTwipRect({120, 1000, 1200, 600});
        check.setTwipRect({1500, 1000, 1200, 300});
        option.setTwipRect({1500, 1400, 1200, 300});
        combo.setTwipRect({120, 1800, 1200, 315});
        combo.addItem(QStringLiteral("first"));
        combo.addItem(QStringLiteral("second"));
        combo.addItem(QStringLiteral("third"));

        other.setClickHandler([this] { ++runs; });
        label.setClickHandler([this] { ++runs; });
        form.setClickHandler([this] { ++runs; });
        box.setKeyDownHandler([this](int16_t &, int16_t) { ++runs; });
        text.setClickHandler([this] { ++runs; });
        check.setClickHandler([this] { ++runs; });
        option.setClickHandler([this] { ++runs; });
        combo.setClickHandler([this] { ++runs; });
        menu.setClickHandler([this] { ++runs; });
        command.setClickHandler([this] { ++runs; });

        form.showModeless();
        form.activateWindow();
        QCoreApplication::processEvents();
    }
    ~InputGate() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form.setVisible(false);
    }

    Form form{QStringLiteral("frmTest"), 3000, 2600};
    MenuItem menu{&form, QStringLiteral("mnuMenu"), QStringLiteral("&Menu")};
    MenuItem command{&form, QStringLiteral("mnuCommand"), QStringLiteral("&Command")};
    CommandButton go{form.client(), QStringLiteral("cmdGo"), QStringLiteral("&Go")};
    CommandButton other{form.client(), QStringLiteral("cmdOther"), QStringLiteral("&Other")};
    Label label{form.client(), QStringLiteral("lbl"), QStringLiteral("label")};
    TextBox box{form.client(), QStringLiteral("txtBox")};
    MultiLineTextBox text{form.client(), QStringLiteral("txtText"), QStringLiteral("text")};
    CheckBox check{form.client(), QStringLiteral("chk"), QStringLiteral("Check")};
    OptionButton option{form.client(), QStringLiteral("opt"), QStringLiteral("Option")};
    ComboBox combo{form.client(), QStringLiteral("cbo"), ComboStyle::DropDownList};
    int runs = 0;
};

// Input for each kind of control reaches the window while a procedure of the window lets events run:
// none of it runs inside the procedure; it is kept, and runs once the procedure has ended, as the same
// input does on its own.
TEST_F(InputGate, InputDuringAProcedureRunsOnceAfterIt)
{
    const struct {
        const char *input;
        std::function<void()> focus; // where keys go; "&Go" if none
        std::function<void()> post;
        std::function<bool()> acted; // what the input leaves besides its procedure's run
        int runs = 1;
    } cases[] = {
        {"a command button's click", {}, [this] { postClick(other); }, {}},
        {"a command button's access key", {}, [this] { postKey(form, Qt::Key_O, Qt::AltModifier); }, {}},
        {"a label's click", {}, [this] { postClick(label); }, {}},
        {"the window's own click", {}, [this] { postClickAt(*form.client(), QPoint(190, 160)); }, {}},
        {"a key in a text box", [this] { box.setFocus(); }, [this] { postKey(form, Qt::Key_Return); }, {}},
        {"a letter typed in a text box", [this] { box.setFocus(); }, [this] { postKey(form, Qt::Key_X); },
         [this] { return box.text() == QStringLiteral("x"); }},
        {"a click in a multi-line text box", {}, [this] { postClick(text); }, {}},
        {"a check box's click", {}, [this] { postClick(check); }, [this] { return check.value() == 1; }},
        {"an option button's click", {}, [this] { postClick(option); }, [this] { return option.value(); }},
        {"a pick in a list by key", [this] { combo.setFocus(); }, [this] { postKey(form, Qt::Key_Down); },
         [this] { return combo.listIndex() == 0; }},
        {"a menu opened by its access key",
         {},
         [this] { postKey(form, Qt::Key_M, Qt::AltModifier); },
         [] { return QApplication::activePopupWidget() != nullptr; }},
        {"a menu command by the keyboard",
         {},
         [this] {
             postKey(form, Qt::Key_M, Qt::AltModifier);
             postKey(form, Qt::Key_C);
         },
         {},
         2}, // the menu's opening, then its command
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        box.setText(QString());
        check.setValue(0);
        option.setValue(false);
        combo.setListIndex(-1);
        // The window is active again after a menu, and the focus leaves a menu bar that the last case
        // left in its keyboard mode.
        form.activateWindow();
        if (c.focus)
            c.focus();
        else
            go.setFocus();
        QCoreApplication::processEvents();
        runs = 0;
        int runsInside = -1;
        bool actedInside = false;
        go.setClickHandler([&] {
            c.post();
            QCoreApplication::processEvents();
            runsInside = runs;
            actedInside = c.acted && c.acted();
        });
        go.click();
        EXPECT_EQ(runsInside, 0);
        EXPECT_FALSE(actedInside);
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, c.runs);
        EXPECT_TRUE(!c.acted || c.acted());
        EXPECT_EQ(keptInputCount(), 0);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// A procedure that fails leaves its window taking input: the window does not count it as running.
TEST_F(InputGate, AProcedureThatThrowsLeavesItsWindowTakingInput)
{
    form.setClickHandler([] { throw std::runtime_error("the procedure failed"); });
    EXPECT_THROW(form.click(), std::runtime_error);
    EXPECT_FALSE(form.runningProcedure());
    runs = 0;
    other.click();
    label.click();
    EXPECT_EQ(runs, 2);
}

// A window of a registry whose Unload counts its runs and keeps it loaded, and its button "&Go".
class frmClosing : public Form {
public:
    frmClosing() : Form(QStringLiteral("frmClosing"), 3000, 1500)
    {
        cmdGo = new CommandButton(client(), QStringLiteral("cmdGo"), QStringLiteral("&Go"));
        cmdGo->setTwipRect({120, 120, 1200, 375});
    }
    CommandButton *cmdGo;
};

class CloseBox : public ::testing::Test {
protected:
    CloseBox()
    {
        forms.setConnector<frmClosing>([this](frmClosing &f) {
            f.setUnloadHandler([this](int16_t &cancel) {
                ++unloads;
                cancel = 1;
            });
        });
        window().showModeless();
        window().activateWindow();
        QCoreApplication::processEvents();
    }
    ~CloseBox() override { window().setVisible(false); }

    frmClosing &window() { return forms.get<frmClosing>(); }
    // The player's click on the close box, as the window system delivers it.
    void closeBox()
    {
        postCloseBox(window());
        QCoreApplication::processEvents();
    }
    // Runs `act` inside a procedure of the window that "&Go" starts.
    void insideAProcedure(std::function<void()> act)
    {
        window().cmdGo->setClickHandler(std::move(act));
        window().cmdGo->click();
        window().cmdGo->setClickHandler({});
    }

    test::ScriptedModalHost host;
    FormRegistry forms{host};
    int unloads = 0;
};

// The close box is input like any other: the window's Unload runs only when the rule takes it, and once
// the procedure that ran as it came has ended. A close by code is no input and unloads at once.
TEST_F(CloseBox, IsInputUnderTheOneRule)
{
    const struct {
        const char *when;
        std::function<void()> act;
        int unloads;
    } cases[] = {
        {"the close box alone", [this] { closeBox(); }, 1},
        {"the close box while a procedure of the window lets events run",
         [this] {
             insideAProcedure([this] {
                 closeBox();
                 EXPECT_EQ(unloads, 0);
             });
         },
         1},
        {"the close box of a disabled window",
         [this] {
             window().setEnabled(false);
             closeBox();
             window().setEnabled(true);
         },
         0},
        {"the close box behind a modal window",
         [this] {
             QWidget modal;
             modal.setWindowModality(Qt::ApplicationModal);
             modal.show();
             closeBox();
         },
         0},
        {"a modal window's own close box",
         [this] {
             window().setVisible(false);
             window().setWindowModality(Qt::ApplicationModal);
             window().setVisible(true);
             closeBox();
             window().setVisible(false);
             window().setWindowModality(Qt::NonModal);
             window().setVisible(true);
         },
         1},
        {"a close by code while a procedure of the window runs",
         [this] { insideAProcedure([this] { window().close(); }); }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        unloads = 0;
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(unloads, c.unloads);
        EXPECT_TRUE(window().visible());
    }
}

} // namespace
} // namespace tarvello::forms
