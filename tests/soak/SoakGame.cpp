/*
 * Plays the real game through its own windows, choosing the player's next step at random, and
 * checks what must always hold after every step. play repeatedly asks availableActions for what
 * the screen offers, draws one by weight, and runs it. Most actions go through take, which logs
 * the step, resets the per-action baseline in beginAction and runs checkAll afterwards. Modal
 * windows reach answer through the host's default answer, which records confirmed fills and
 * restarts for checkHistory and checkBooking. Every draw the soak makes comes from sequence_,
 * which also reseeds the game's own random source, so one seed replays one run.
 */
#include "SoakGame.h"

#include "BookingCheck.h"
#include "app/MainWindowEvents.h"
#include "app/WindowConnections.h"
#include "data/PriceDatabase.h"
#include "data/PriceSchema.h"
#include "flow/OptionInterplay.h"
#include "flow/ui/TimePeriodDialog.h"
#include "orders/ui/TradeStage.h"
#include "support/WindowInput.h"
#include "windows/AboutWindow.h"
#include "windows/CommissionsWindow.h"
#include "windows/CustomWindow.h"
#include "windows/DisclaimerWindow.h"
#include "windows/Halvern.h"
#include "windows/NewsWindow.h"
#include "windows/NotificationBox.h"
#include "windows/ScreenColorWindow.h"
#include "windows/frmEndofGame.h"
#include "windows/frmGameOver.h"
#include "windows/frmTimePeriod.h"
#include "windows/frmTradeConfirmation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace tarvello::test {

namespace {

// Quantities a player should not type, each refused or read as the game reads it.
const std::vector<QString> &hostileQuantities()
{
    // Built once and kept for the whole process. It covers empty and blank text, signs, fractions,
    // exponents, prefixed forms, numbers past 16- and 32-bit ranges, a 300-digit run, non-ASCII
    // digits, tabs, format and SQL text, and control characters.
    static const std::vector<QString> texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("0"),
        QStringLiteral("-1"),
        QStringLiteral("-0"),
        QStringLiteral("+2"),
        QStringLiteral("1.5"),
        QStringLiteral("2."),
        QStringLiteral(".5"),
        QStringLiteral("1e3"),
        QStringLiteral("1E2"),
        QStringLiteral("&H10"),
        QStringLiteral("0x10"),
        QStringLiteral("abc"),
        QStringLiteral("3a"),
        QStringLiteral("a3"),
        QStringLiteral("1,000"),
        QStringLiteral("$5"),
        QStringLiteral("5 "),
        QStringLiteral(" 5"),
        QStringLiteral("99999"),
        QStringLiteral("32767"),
        QStringLiteral("32768"),
        QStringLiteral("65536"),
        QStringLiteral("2147483648"),
        QStringLiteral("99999999999999999999"),
        QString(300, QLatin1Char('9')),
        QStringLiteral("NaN"),
        QStringLiteral("Infinity"),
        QStringLiteral("-Infinity"),
        QString::fromUtf8("\u0663"),       // an Arabic-Indic three
        QString::fromUtf8("\uFF11\uFF12"), // full-width 12
        QStringLiteral("1\t2"),
        QStringLiteral("&"),
        QStringLiteral("%d%s%n"),
        QStringLiteral("'; DROP TABLE DailyData; --"),
        QString(QChar(0x7F)),
        QString(QChar(0)) + QStringLiteral("3"),
    };
    // pickOf indexes this list through below(size), which needs at least one entry.
    return texts;
}

// Log lines and failure messages are std::string; toStdString converts through UTF-8.
std::string text(const QString &s)
{
    return s.toStdString();
}

// The main window's own enabled flag is part of the test, so while a modal window is in front of
// it none of its controls counts as usable.
bool usable(const Halvern &m, const forms::Control *control)
{
    return m.enabled() && control->visible() && control->enabled();
}

// Failure text for a record, for example "#3 day 12 Buy 2 <key> @ 101.5", with the instrument
// written as its key.
QString describe(const TradeRecord &r)
{
    return QStringLiteral("#%1 day %2 %3 %4 %5 @ %6")
        .arg(r.tradeNumber)
        .arg(r.tradeDay)
        .arg(r.transaction)
        .arg(r.units)
        .arg(QString::fromLatin1(instrumentKey(r.security).data(), instrumentKey(r.security).size()))
        .arg(r.price);
}

} // namespace

// Takes one number from the shared sequence to seed the inner source. That is why sequence_ is
// declared before random_ in SoakGame: it must be constructed before this draw.
ReplayableRandom::ReplayableRandom(std::mt19937_64 &sequence)
    : sequence_(sequence), inner_(static_cast<uint32_t>(sequence()))
{}

void ReplayableRandom::randomize()
{
    // The clock is not used here. The next number of the soak's sequence is taken instead, so the
    // game's reseeds are interleaved with the soak's own draws and both are fixed by the seed.
    inner_.seed(static_cast<uint32_t>(sequence_()));
}

SoakGame::SoakGame(uint64_t seed, const QString &programDirectory)
    : sequence_(seed), app_{state_, forms_, programEnd_, random_, clock_, programDirectory}
{
    // The size and time are recorded before the main window exists, so checkDatabaseFile compares
    // against the file as it was before start-up.
    databasePath_ = QDir(programDirectory).filePath(QString::fromLatin1(kPriceFileName));
    const QFileInfo info(databasePath_);
    databaseSize_ = info.size();
    databaseModified_ = info.lastModified();

    // The main window's connections go to the registry's connector rather than being made here,
    // because w() creates the window only when it is first asked for.
    connectWindows(app_);
    forms_.setConnector<Halvern>([this](Halvern &window) { connectMainWindow(window, app_); });
    // Any modal window the host shows without another answer is handed to answer().
    host_.setDefaultAnswer([this](forms::Form &form) { answer(form); });
}

SoakGame::~SoakGame()
{
    // Releases the price database held in state_.
    CloseDatabase(state_.priceDatabase);
}

Halvern &SoakGame::w()
{
    // The first call loads the main window, and its Load runs the program's start-up, which is why
    // play calls it before anything else.
    return forms_.get<Halvern>();
}

bool SoakGame::chance(double p)
{
    // True with probability p. Each call takes exactly one draw from the sequence.
    return std::uniform_real_distribution<double>(0.0, 1.0)(sequence_) < p;
}

int SoakGame::below(int n)
{
    // Uniform over 0..n-1, for example 0, 1 or 2 for n = 3. n must be at least 1.
    return std::uniform_int_distribution<int>(0, n - 1)(sequence_);
}

bool SoakGame::play(int actionLimit)
{
    // Kept as a member because forward checks it inside its own loop of clicks.
    actionLimit_ = actionLimit;
    log_.push_back("start-up");
    w(); // its Load is the program's start-up: the About window, the database, the Disclaimer
    // Start-up may already end the program, and then there is nothing left to check.
    if (!programEnd_.ended())
        checkAll();
    while (!failed_ && !programEnd_.ended() && actionsTaken_ < actionLimit_) {
        const std::vector<Action> actions = availableActions();
        // While a game runs, an empty set means the player is stuck, so that counts as a failure.
        if (actions.empty()) {
            fail("nothing on the screen can be used");
            break;
        }
        // A weighted draw. With weights 30, 6 and 16 the total is 52. A draw of 40 passes the
        // first (40 - 30 = 10), then the second (10 - 6 = 4), and picks the third because 4 < 16.
        int total = 0;
        for (const Action &a : actions)
            total += a.weight;
        int draw = below(total);
        for (const Action &a : actions) {
            if (draw < a.weight) {
                // Most actions are already wrapped in take. "Forward" is not, because forward
                // counts and checks each click itself.
                a.run();
                break;
            }
            draw -= a.weight;
        }
    }
    return !failed_;
}

// The baseline of one action: confirmations and the restart flag start empty, and the positions
// and trade count are saved for checkBooking.
void SoakGame::beginAction()
{
    ++actionsTaken_;
    confirmations_.clear();
    restarted_ = false;
    for (Instrument i : kAllInstruments)
        positionsBefore_[static_cast<size_t>(slotOf(i))] = state_.book(i).position;
    // A negative count is treated as zero so that the cast to size_t does not wrap.
    tradesBefore_ = static_cast<size_t>(std::max(state_.account.totalTrades, 0));
}

// The order matters: the baseline is set before the action runs, and the checks come after it. The
// checks are skipped once the program has ended.
void SoakGame::take(const Action &action)
{
    log_.push_back(action.name);
    beginAction();
    action.run();
    if (!programEnd_.ended())
        checkAll();
}

// Rebuilt after every action from what the screen shows now. Weights only matter relative to one
// another.
std::vector<SoakGame::Action> SoakGame::availableActions()
{
    std::vector<Action> actions;
    Halvern &m = w();
    // Each action is wrapped so that running it goes through take. The inner action is copied by
    // value, so it outlives this call.
    const auto add = [&](std::string name, int weight, std::function<void()> run) {
        Action inner{name, weight, std::move(run)};
        actions.push_back({name, weight, [this, inner] { take(inner); }});
    };
    // Collects the usable buttons as candidates for quickInput.
    std::vector<forms::CommandButton *> offered;
    const auto button = [&](forms::CommandButton *b, int weight) {
        if (!usable(m, b))
            return;
        offered.push_back(b);
        // Tallied by object name, so the tally shows which buttons a run of seeds has pressed.
        add(text(b->objectName()), weight, [this, b] {
            ++tally_[text(b->objectName())];
            b->click();
        });
    };

    if (usable(m, m.btnChangePeriod)) {
        // Mostly one period at a time, so that the player trades between them; now and then a run of
        // periods, or all of them to the end of the game.
        static const int counts[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 5, 10, 0};
        // The count is drawn while the list is being built, so it takes a draw from the sequence
        // whether or not "Forward" ends up picked.
        const int clicks = counts[below(static_cast<int>(std::size(counts)))];
        // Not wrapped in take: each click in forward is an action of its own.
        actions.push_back({"Forward", 30, [this, clicks] { forward(clicks); }});
    }
    button(m.btnTrade, 30);
    for (Instrument i : kAllInstruments)
        button(instrumentButton(m, i), 6);
    button(m.btnBuy, 16);
    button(m.btnSell, 16);
    button(m.btnHold, 3);
    if (usable(m, m.inputUnits))
        actions.push_back({"quantity", 30, [this] { enterQuantity(); }});
    button(m.btnYes, 30);
    button(m.btnNo, 4);
    button(m.btnTradeHist, 2);
    button(m.btnNewsHist, 2);
    button(m.btnCloseTradeHistory, 8);
    button(m.btnCloseNewsHist, 8);
    // Added only as a quickInput candidate, after the button calls, since "Forward" already has
    // its own action.
    if (usable(m, m.btnChangePeriod))
        offered.push_back(m.btnChangePeriod);
    // Racing input needs at least two buttons to mix and a main window shown on screen.
    if (offered.size() >= 2 && m.isVisible())
        actions.push_back({"quick input", 8, [this, offered] { quickInput(offered); }});
    if (m.enabled() && m.isVisible())
        actions.push_back({"queued input", 6, [this] { queuedInput(); }});

    // Menu items are named by object name plus caption, both in the log and in the tally.
    const auto menu = [&](forms::MenuItem *item, int weight) {
        if (item->reachable())
            add(text(item->objectName()) + " " + text(item->caption()), weight, [this, item] {
                ++tally_[text(item->objectName()) + " " + text(item->caption())];
                item->click();
            });
    };
    // "New Game" is likely (weight 20) before a game has begun (trade day 0), and rare (weight 1)
    // once one is under way.
    menu(m.mnuNewGame, state_.clock.tradeDay == 0 ? 20 : 1);
    menu(m.mnuEnd, 1);
    menu(m.mnuScreenColor, 1);
    menu(m.mnuLevel[0], 1);
    menu(m.mnuLevel[2], 1);

    // The end-of-game window Game > "&Restart" shows without waiting: the game goes on behind it.
    if (forms_.isLoaded<frmEndofGame>() && forms_.get<frmEndofGame>().visible()) {
        frmEndofGame &summary = forms_.get<frmEndofGame>();
        // A restart sets restarted_ before the click, so checkHistory and checkBooking already
        // know that the click may begin a new game.
        const auto summaryButton = [&](forms::CommandButton *b, int weight, bool restarts) {
            if (b->visible() && b->enabled() && summary.enabled())
                add("end-of-game window: " + text(b->objectName()), weight, [this, b, restarts] {
                    if (restarts)
                        playAgainClicked();
                    b->click();
                });
        };
        summaryButton(summary.btnContinue, 6, false);
        summaryButton(summary.btnRestartGame, 4, true);
        summaryButton(summary.btnExit, 2, false);
    }
    return actions;
}

// "&Forward" `clicks` times (0: until the game ends), each click an action of its own, for as long as
// the button can be used and the run has actions left. Every click must move the game: a period, a window, a
// fill or the end.
void SoakGame::forward(int clicks)
{
    // A count of 0 keeps clicking until the game ends, the action budget runs out, or a check
    // fails.
    for (int n = 0;
         (clicks == 0 || n < clicks) && actionsTaken_ < actionLimit_ && !failed_ && !programEnd_.ended();
         ++n) {
        Halvern &m = w();
        // A click may leave the button unusable, for example behind a window or at the game's end,
        // which quietly ends the run of clicks.
        if (!usable(m, m.btnChangePeriod))
            return;
        // A snapshot for the progress test: the day, the number of windows shown, and the trade
        // count.
        const int16_t day = state_.clock.tradeDay;
        const size_t shows = host_.shows().size();
        const int32_t trades = state_.account.totalTrades;
        log_.push_back("Forward from period " + std::to_string(day));
        beginAction();
        m.btnChangePeriod->click();
        ++tally_["Forward"];
        if (programEnd_.ended())
            return;
        // Progress means a new period, a window shown, or a fill. If none of the three changed,
        // the click did nothing.
        if (state_.clock.tradeDay == day && host_.shows().size() == shows &&
            state_.account.totalTrades == trades) {
            fail("\"&Forward\" was enabled but its click moved nothing");
            return;
        }
        checkAll();
    }
}

// Two to four of the offered buttons pressed, by a click or by the access key, faster than the screen
// answers: all of it queued for the main window before any of it runs. Each acts on what the screen
// offers when it reaches the window.
void SoakGame::quickInput(const std::vector<forms::CommandButton *> &offered)
{
    Halvern &m = w();
    std::string name = "quick input:";
    std::vector<std::function<void()>> inputs;
    // Two to four inputs: 2 plus 0, 1 or 2.
    for (int n = 2 + below(3); n > 0; --n) {
        forms::CommandButton *b = pickOf(offered);
        // The access key is the character after '&'. For "&Buy" that is 'B'. A trailing '&' gives
        // no letter, and then only a click is possible.
        const qsizetype amp = b->caption().indexOf(QLatin1Char('&'));
        const QChar letter =
            amp >= 0 && amp + 1 < b->caption().size() ? b->caption()[amp + 1].toUpper() : QChar();
        if (letter.isLetter() && chance(0.5)) {
            name += " Alt+" + text(QString(letter));
            // Qt's letter keys run in alphabetical order from Key_A, so the key code is the
            // letter's offset from 'A'.
            const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - u'A'));
            // Only queued here. The post happens later, inside take, so that every input is queued
            // together.
            inputs.push_back([&m, key] { postKey(m, key, Qt::AltModifier); });
        } else {
            name += " click " + text(b->objectName());
            inputs.push_back([b] { postClick(*b); });
        }
    }
    // Weight 0 because this action is run directly rather than drawn.
    take({name, 0, [&m, inputs] {
              m.activateWindow(); // the player's keys go to the main window
              // Pending events are handled first, so the activation has taken effect before
              // anything is posted. The final processEvents then delivers all the queued input
              // together.
              QCoreApplication::processEvents();
              for (const auto &input : inputs)
                  input();
              QCoreApplication::processEvents();
          }});
    ++tally_["quick input"];
}

void SoakGame::enterQuantity()
{
    Halvern &m = w();
    QString quantity;
    if (chance(0.6)) {
        // Mostly in range: for maxUnits 5, below(8) gives 1..8, so some entries exceed the limit
        // by up to 3. A maxUnits of 0 or less still gives 1..4.
        const int16_t most = state_.book(state_.order.instrument()).maxUnits;
        quantity = QString::number(1 + below(std::max<int>(most, 1) + 3));
    } else {
        quantity = pickOf(hostileQuantities());
        ++tally_["hostile quantity"];
    }
    static const std::pair<int, const char *> keys[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "keypad Enter"}, {Qt::Key_Tab, "Tab"}};
    const auto &[key, keyName] = keys[below(3)];
    // Only the first 20 characters go into the log, and NUL is written as \0 so the log line stays
    // readable.
    QString shown = quantity.left(20);
    shown.replace(QChar(0), QStringLiteral("\\0"));
    take({"quantity \"" + text(shown) + (quantity.size() > 20 ? "...\"" : "\"") + " + " + keyName, 0,
          [&m, quantity, key = key] {
              m.inputUnits->setText(quantity);
              // A keypad Enter carries the keypad modifier, as a real keypad key would.
              QKeyEvent event(QEvent::KeyPress, key,
                              key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
              // sendEvent delivers the key synchronously, so the game has handled it before take
              // runs the checks.
              QCoreApplication::sendEvent(m.inputUnits, &event);
          }});
}

// Every modal window is answered here, as a player would answer it.
void SoakGame::answer(forms::Form &form)
{
    const QString name = form.objectName();
    if (name == QStringLiteral("frmAboutHalvern")) {
        static_cast<frmAboutHalvern &>(form).cmdOK->click();
    } else if (name == QStringLiteral("frmCommiss")) {
        // Help's windows come up when keys reach a menu left open (an access key of a button no
        // longer offered opens the menu that shares it): Alt+C in the Help menu is "&Commissions".
        static_cast<frmCommiss &>(form).cmdOK->click();
    } else if (name == QStringLiteral("frmCustom")) {
        static_cast<frmCustom &>(form).cmdOK->click();
    } else if (name == QStringLiteral("frmDisclaimer")) {
        static_cast<frmDisclaimer &>(form).btnClose->click();
    } else if (name == QStringLiteral("frmPlayerNotification")) {
        auto &box = static_cast<frmPlayerNotification &>(form);
        // The notice is checked while it is still shown, before it is dismissed.
        checkOneNotice(box);
        box.btnOkay->click();
    } else if (name == QStringLiteral("frmNewsDisplay")) {
        static_cast<frmNewsDisplay &>(form).btnclose->click();
    } else if (name == QStringLiteral("frmTradeConfirmation")) {
        auto &confirmation = static_cast<frmTradeConfirmation &>(form);
        // The confirmation's text is saved for checkHistory and checkBooking, which match it
        // against the trade history.
        confirmations_.push_back(confirmation.lblTradeConfirmation->caption());
        ++tally_["fill"];
        confirmation.Command1->click();
    } else if (name == QStringLiteral("frmTimePeriod")) {
        answerOptions(static_cast<frmTimePeriod &>(form));
    } else if (name == QStringLiteral("frmScreenColor")) {
        auto &dialog = static_cast<frmScreenColor &>(form);
        forms::OptionButton *options[] = {dialog.optBlack, dialog.optGray, dialog.optMono};
        forms::OptionButton *chosen = options[below(3)];
        log_.push_back("  scheme " + text(chosen->objectName()));
        ++tally_["scheme"];
        chosen->click();
        // In eight cases of ten the choice is confirmed; otherwise the dialog is closed through
        // its close box.
        if (chance(0.8))
            dialog.Command1->click();
        else
            dialog.unload();
    } else if (name == QStringLiteral("frmGameOver") || name == QStringLiteral("frmEndofGame")) {
        answerSummary(form);
    } else {
        // The window is unloaded so that the modal call returns. The failure already stops play's
        // loop.
        fail("a modal window the soak does not know: " + text(name));
        form.unload();
    }
}

// The game options dialog: a level, data kind, length and period drawn at random, clicked in the
// order a player might, then "&Begin"; now and then "&Cancel" or the close box instead.
void SoakGame::answerOptions(frmTimePeriod &dialog)
{
    // In 8% of cases the dialog is cancelled, half of the time with "&Cancel" and half with the
    // close box.
    if (chance(0.08)) {
        log_.push_back("  options: cancelled");
        if (chance(0.5))
            dialog.cmdReset->click();
        else
            dialog.unload();
        return;
    }
    std::vector<GameOption> clicks;
    clicks.push_back(chance(0.35) ? GameOption::Novice : GameOption::Expert);
    clicks.push_back(chance(0.6) ? GameOption::Daily : GameOption::Tick);
    static const GameOption lengths[] = {GameOption::Month, GameOption::Month, GameOption::Quarter,
                                         GameOption::Year};
    clicks.push_back(lengths[below(4)]);
    if (chance(0.2))
        clicks.push_back(chance(0.5) ? GameOption::Annual : GameOption::DayReports);
    // In one case in five a random click is swapped with the last one, which changes the click
    // order (it may swap with itself).
    if (chance(0.2))
        std::swap(clicks[static_cast<size_t>(below(static_cast<int>(clicks.size())))], clicks.back());
    std::string chosen = "  options:";
    for (GameOption o : clicks) {
        chosen.append(" ").append(text(optionButton(dialog, o).objectName()));
        optionButton(dialog, o).click();
    }
    if (chance(0.5)) {
        dialog.optSelect[0]->click();
        // A list index is set only when the list has entries, since below needs at least one.
        if (dialog.Combo1->listCount() > 0)
            dialog.Combo1->setListIndex(below(dialog.Combo1->listCount()));
        if (dialog.Combo2->listCount() > 0)
            dialog.Combo2->setListIndex(below(dialog.Combo2->listCount()));
        chosen += " period " + text(dialog.Combo2->text()) + " " + text(dialog.Combo1->text());
    } else {
        dialog.optSelect[1]->click();
        chosen += " random period";
    }
    log_.push_back(chosen);
    dialog.cmdBegin->click();
    // If the dialog is still shown after "&Begin", the choice was refused and no game began.
    if (dialog.loaded() && dialog.visible()) {
        // "&Begin" refused the choice with a notice: give up this time.
        log_.push_back("  options: refused, cancelled");
        dialog.cmdReset->click();
        return;
    }
    // A game began during this action, so the history checks treat the earlier confirmations as
    // belonging to the old game.
    restarted_ = true;
    ++tally_[state_.settings.dataType == DataKind::Tick ? "Tick game" : "Daily game"];
    ++tally_[state_.settings.level == Level::Novice ? "Novice game" : "Expert game"];
}

// The game-over window (a game's end, or a lost account) and the end-of-game window (Game > "&End").
void SoakGame::answerSummary(forms::Form &form)
{
    const bool gameOver = form.objectName() == QStringLiteral("frmGameOver");
    const auto restart = [this] { playAgainClicked(); };
    if (gameOver) {
        ++tally_["game over"];
        auto &summary = static_cast<frmGameOver &>(form);
        // Game over: below 0.55 "Play Again", below 0.85 "End", otherwise the close box. The close
        // box also counts as a restart.
        const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(sequence_);
        if (draw < 0.55) {
            log_.push_back("  game over: Play Again");
            restart();
            summary.btnPlayAgain->click();
        } else if (draw < 0.85) {
            log_.push_back("  game over: End");
            ++tally_["End"];
            summary.btnEnd->click();
        } else {
            log_.push_back("  game over: close box");
            restart();
            summary.unload();
        }
        return;
    }
    auto &summary = static_cast<frmEndofGame &>(form);
    // When "Play Again" is disabled, a low draw falls through to the next test. For example, 0.1
    // then picks "End", since 0.1 < 0.35.
    const bool playAgain = summary.btnRestartGame->enabled();
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(sequence_);
    if (draw < 0.25 && playAgain) {
        log_.push_back("  end of game: Play Again");
        restart();
        summary.btnRestartGame->click();
    } else if (draw < 0.35) {
        log_.push_back("  end of game: End");
        ++tally_["End"];
        summary.btnExit->click();
    } else if (draw < 0.5) {
        log_.push_back("  end of game: close box");
        summary.unload();
    } else {
        log_.push_back("  end of game: Continue");
        ++tally_["Continue"];
        summary.btnContinue->click();
    }
}

// Only the first failure is reported to the test. It always returns false, so the checks can end
// with return fail(...).
bool SoakGame::fail(const std::string &what)
{
    if (!failed_)
        ADD_FAILURE() << what;
    failed_ = true;
    return false;
}

// Short-circuits: the first broken invariant stops the checks that follow.
bool SoakGame::checkAll()
{
    return checkDatabaseFile() && checkMainWindow() && checkForward() && checkWayOn() && checkAccount() &&
           checkLots() && checkHistory() && checkBooking();
}

// The account value is the capital plus the realized and unrealized profit and loss, to the precision
// of the Single it is kept in.
bool SoakGame::checkAccount()
{
    const AccountState &a = state_.account;
    // A worked tolerance: for an expected value of 100000, the bound is 100000 × 2 × 1.19e-7 ≈
    // 0.024. Near zero, the 0.005 floor applies.
    const double expected = static_cast<double>(a.startingCapital) + a.realizedPL + a.unrealizedPL;
    const double tolerance =
        std::max(std::abs(expected) * 2.0 * std::numeric_limits<float>::epsilon(), 0.005);
    if (std::abs(static_cast<double>(a.accountValue) - expected) <= tolerance)
        return true;
    std::ostringstream os;
    os.precision(17);
    os << "account value " << a.accountValue << " is not capital " << a.startingCapital << " + realized "
       << a.realizedPL << " + unrealized " << a.unrealizedPL << " = " << expected;
    return fail(os.str());
}

// Each instrument's open lots add up to its position, and there are at most 100 of them.
bool SoakGame::checkLots()
{
    // Lots are indexed from 1 to lotCount, and the count must lie within 0..kMaxLots. The sum must
    // match the position exactly.
    for (Instrument i : kAllInstruments) {
        const InstrumentBook &book = state_.book(i);
        if (book.lotCount < 0 || book.lotCount > kMaxLots)
            return fail(std::string(instrumentKey(i)) + " holds " + std::to_string(book.lotCount) + " lots");
        double units = 0.0;
        for (int n = 1; n <= book.lotCount; ++n)
            units += book.lots[static_cast<size_t>(n)].units;
        if (units != static_cast<double>(book.position))
            return fail(std::string(instrumentKey(i)) + " lots hold " + std::to_string(units) +
                        " contracts, the position is " + std::to_string(book.position));
    }
    return true;
}

// The trade history holds exactly the fills made: the records of the game numbered from 1, the ones
// seen before unchanged, each new record of the player's a fill that was confirmed (in order), each
// new margin-call record a fill that brings its position closer to flat, and every position the sum
// of its instrument's records.
bool SoakGame::checkHistory()
{
    const int32_t total = state_.account.totalTrades;
    const auto game = state_.trades.ofGame(total);
    // The count and the records of the current game must agree before any record is compared.
    if (static_cast<int32_t>(game.size()) != total)
        return fail("the trade count is " + std::to_string(total) + " but the history holds " +
                    std::to_string(game.size()) + " records of this game");
    for (size_t n = 0; n < game.size(); ++n) {
        if (game[n].tradeNumber != static_cast<int32_t>(n + 1))
            return fail("record " + std::to_string(n + 1) + " is numbered " +
                        std::to_string(game[n].tradeNumber));
    }

    if (restarted_) {
        // A game began afresh during the action: whatever was confirmed before belongs to the old game.
        if (total != 0)
            return fail("a new game begins with " + std::to_string(total) + " trades");
    } else {
        // Records seen at the last check must still be there, unchanged and in order.
        if (game.size() < recorded_.size())
            return fail("the history lost records: " + std::to_string(recorded_.size()) + " before, " +
                        std::to_string(game.size()) + " now");
        for (size_t n = 0; n < recorded_.size(); ++n) {
            if (!(game[n] == recorded_[n]))
                return fail("record changed: " + text(describe(recorded_[n])) + " is now " +
                            text(describe(game[n])));
        }
        size_t confirmed = 0;
        std::array<double, kInstrumentCount> position{};
        // Positions are rebuilt from the records already seen, so each new record can be judged
        // against what was held before it.
        for (size_t n = 0; n < recorded_.size(); ++n)
            position[static_cast<size_t>(slotOf(game[n].security))] += game[n].units;
        for (size_t n = recorded_.size(); n < game.size(); ++n) {
            const TradeRecord &r = game[n];
            double &held = position[static_cast<size_t>(slotOf(r.security))];
            if (r.transaction.endsWith(QStringLiteral(" - Margin Call"))) {
                ++tally_["margin-call fill"];
                // A margin-call fill must shrink the position without crossing zero. Held 5 with
                // units -3 passes (|2| < 5). Units -7 fails, because 5 × (-2) < 0.
                if (!(std::abs(held + r.units) < std::abs(held)) || held * (held + r.units) < 0.0)
                    return fail("a margin-call fill that does not reduce the position: " + text(describe(r)));
            } else {
                // The player's fills are matched to the confirmations one by one, in order.
                if (confirmed >= confirmations_.size())
                    return fail("a fill in the history that was never confirmed: " + text(describe(r)));
                const QString &confirmation = confirmations_[confirmed++];
                const auto fill = parseConfirmation(confirmation);
                if (!fill)
                    return fail("an unreadable confirmation: " + text(confirmation));
                // The side is read from the sign of the units, and the price may differ by up to
                // 0.006.
                const QString side = fill->units > 0 ? QStringLiteral("Buy") : QStringLiteral("Sell");
                if (r.transaction != side || r.units != fill->units ||
                    fill->instrument !=
                        QLatin1String(instrumentKey(r.security).data(),
                                      static_cast<qsizetype>(instrumentKey(r.security).size())) ||
                    std::abs(r.price - fill->price) > 0.006)
                    return fail("the confirmation \"" + text(confirmation) + "\" was recorded as " +
                                text(describe(r)));
            }
            held += r.units;
        }
        // Every confirmation must have been used by a record in the history.
        if (confirmed != confirmations_.size())
            return fail("a confirmed fill is missing from the history: " + text(confirmations_[confirmed]));
    }
    // Saved as the baseline for the next check, including after a restart.
    recorded_.assign(game.begin(), game.end());

    // Every position must equal the sum of all of its instrument's records in this game.
    std::array<double, kInstrumentCount> sums{};
    for (const TradeRecord &r : game)
        sums[static_cast<size_t>(slotOf(r.security))] += r.units;
    for (Instrument i : kAllInstruments) {
        if (sums[static_cast<size_t>(slotOf(i))] != static_cast<double>(state_.book(i).position))
            return fail(std::string(instrumentKey(i)) + " position " +
                        std::to_string(state_.book(i).position) + " is not the sum of its fills, " +
                        std::to_string(sums[static_cast<size_t>(slotOf(i))]));
    }
    return true;
}

// Each fill confirmed during the action is booked as its confirmation reads (bookingFault).
bool SoakGame::checkBooking()
{
    // There is nothing to judge when no fill was confirmed, or when a new game began during the
    // action.
    if (restarted_ || confirmations_.empty())
        return true;
    const auto game = state_.trades.ofGame(state_.account.totalTrades);
    // The records written during this action are those past the count saved by beginAction. The
    // start is clamped so that subspan stays within range.
    const auto written = game.subspan(std::min(game.size(), tradesBefore_));
    const ActionFills action{positionsBefore_, confirmations_, {written.begin(), written.end()}};
    // bookingFault returns a message when the booking disagrees with the confirmations.
    if (const auto fault = bookingFault(action, state_.books))
        return fail(*fault);
    return true;
}

// While a game is under way and the main window can be used, it offers a way on: "&Forward" or a step
// of the order road, or the button that closes a report.
bool SoakGame::checkWayOn()
{
    Halvern &m = w();
    // Only judged in a game that is under way with its data loaded, and while the main window can
    // be used.
    if (!m.enabled() || !state_.clock.gameDataLoaded || state_.clock.tradeDay == 0)
        return true;
    std::vector<forms::Control *> ways = {m.btnChangePeriod, m.btnTrade, m.inputUnits};
    for (forms::CommandButton *b :
         {m.btnBuy, m.btnSell, m.btnHold, m.btnYes, m.btnNo, m.btnCloseTradeHistory, m.btnCloseNewsHist})
        ways.push_back(b);
    for (Instrument i : kAllInstruments)
        ways.push_back(instrumentButton(m, i));
    for (const forms::Control *c : ways) {
        if (usable(m, c))
            return true;
    }
    return fail("the main window offers no way on: no \"&Forward\", no step of the order road");
}

// "&Forward" can be used only when its click moves a game: one with a data kind whose data is loaded.
bool SoakGame::checkForward()
{
    Halvern &m = w();
    if (!usable(m, m.btnChangePeriod))
        return true;
    const DataKind kind = state_.settings.dataType;
    // A data kind alone is not enough: the game's data must also be loaded.
    if ((kind == DataKind::Daily || kind == DataKind::Tick) && state_.clock.gameDataLoaded)
        return true;
    return fail(std::string("\"&Forward\" is enabled with ") +
                (kind == DataKind::None ? "no data kind" : "no game data loaded"));
}

// The main window is disabled only while another window is in front of it.
bool SoakGame::checkMainWindow()
{
    Halvern &m = w();
    if (m.enabled())
        return true;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const auto *form = qobject_cast<const forms::Form *>(widget);
        // A form counts as in front only when it is shown by its own flag and also visible on
        // screen to Qt.
        if (form && form != &m && form->visible() && form->isVisible())
            return true;
    }
    return fail("the main window is disabled and no window is in front of it");
}

// The game writes nothing: the database file keeps its size and time, and nothing appears beside it.
bool SoakGame::checkDatabaseFile()
{
    const QFileInfo info(databasePath_);
    // Either a changed size or a changed modification time counts as a write.
    if (info.size() != databaseSize_ || info.lastModified() != databaseModified_)
        return fail("the price database file was written");
    const QStringList beside =
        info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Hidden and system entries are listed too. The directory must hold the database file and
    // nothing else.
    if (beside != QStringList{info.fileName()})
        return fail("files appeared beside the price database: " + text(beside.join(QStringLiteral(", "))));
    return true;
}

} // namespace tarvello::test
