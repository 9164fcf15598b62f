#include "platform/help/HelpViewer.h"

#include "platform/forms/Form.h"
#include "platform/forms/KeyboardFocus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

#include <utility>

namespace tarvello::help {

namespace {

constexpr auto kScheme = "topic";

QString notFoundPage(int32_t context)
{
    return QStringLiteral("<h2>Topic not found</h2><p>The help has no topic number %1.</p>"
                          "<p><a href=\"topic:0\">Contents</a></p>")
        .arg(context);
}

// The help window gives the keyboard back as the game's own windows do: to the window it was opened
// from, before it goes (as it goes, the window manager would move the keyboard on, perhaps to another
// program), and only if the keyboard is still the program's.
class HelpBrowser final : public QTextBrowser {
public:
    void setBack(QWidget *back) { back_ = back; }
    void handBack()
    {
        const bool active = QApplication::activeWindow() == this ||
                            (windowHandle() && QGuiApplication::focusWindow() == windowHandle());
        if (!active || !back_ || !back_->isVisible() || !forms::keyboardInProgram())
            return;
        forms::handKeyboardTo(*back_, {});
    }

    // Asked to be activated as it shows: once on the screen, asked again if the window manager did not
    // carry that out (another request of the same time, handled after this one, undoes it).
    void activateAsShown()
    {
        activateWindow();
        activationAsked_ = true;
    }

    // Keys the window system still routes to this window once it has hidden (typed as it closed) go on
    // to the window the keyboard went back to.
    void watchWindowHandle()
    {
        QWindow *handle = windowHandle();
        if (handle && handle != watchedHandle_) {
            handle->installEventFilter(this);
            watchedHandle_ = handle;
        }
    }

protected:
    // Closed, the window is only hidden, the close refused: Qt lets go of the window system's own window
    // once it lets a window close, and the keys the window system routes to that window as it closes
    // would be lost with it.
    void closeEvent(QCloseEvent *event) override
    {
        handBack();
        hide();
        event->ignore();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == watchedHandle_ && event->type() == QEvent::Expose && activationAsked_ &&
            watchedHandle_->isExposed()) {
            activationAsked_ = false;
            if (!isActiveWindow() && forms::keyboardInProgram())
                forms::activateNow(*this);
        }
        if (watched == watchedHandle_ && !isVisible() &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
             event->type() == QEvent::ShortcutOverride))
            return forms::Form::passKeyTo(back_, *static_cast<QKeyEvent *>(event));
        return QTextBrowser::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> back_;
    QPointer<QWindow> watchedHandle_;
    bool activationAsked_ = false; // until the window is on the screen
};

} // namespace

const HelpPage *findHelpPage(const std::vector<HelpPage> &pages, int32_t context)
{
    for (const HelpPage &page : pages)
        if (page.context == context)
            return &page;
    return nullptr;
}

HelpWindow::HelpWindow(std::vector<HelpPage> pages) : pages_(std::move(pages)) {}

HelpWindow::~HelpWindow()
{
    delete browser_.data();
}

QTextBrowser *HelpWindow::browser() const
{
    return browser_;
}

bool HelpWindow::isOpen() const
{
    return browser_ && browser_->isVisible();
}

void HelpWindow::helpCommand(QWidget *owner, const QString &, uint32_t command, int32_t data)
{
    switch (command) {
    case HELP_QUIT:
        if (browser_)
            static_cast<HelpBrowser *>(browser_.data())->handBack();
        delete browser_.data();
        shown_ = -1;
        break;
    case HELP_CONTENTS:
        show(0, owner);
        break;
    case HELP_CONTEXT:
        show(data, owner);
        break;
    default:
        break; // commands the game never sends
    }
}

void HelpWindow::show(int32_t context, QWidget *owner)
{
    if (!browser_) {
        // A window of its own, with no owner: it stays open beside the game and never blocks it. Closed
        // by the player, it is only hidden, kept until the next command or the end: a key the player types
        // as it closes may already be on its way to it from the window system, which the program takes
        // in only from a window it still has (and hands to the window with the keyboard by then).
        browser_ = new HelpBrowser;
        browser_->setOpenLinks(false);
        browser_->resize(560, 480);
        QObject::connect(browser_, &QTextBrowser::anchorClicked, browser_,
                         [this](const QUrl &url) { followLink(url); });
    }
    const HelpPage *page = findHelpPage(pages_, context);
    browser_->setWindowTitle(page ? QStringLiteral("Tarvello Help - ") + page->title
                                  : QStringLiteral("Tarvello Help"));
    browser_->setHtml(page ? page->html : notFoundPage(context));
    shown_ = page ? context : -1;
    if (owner)
        static_cast<HelpBrowser *>(browser_.data())->setBack(owner->window());
    browser_->show();
    static_cast<HelpBrowser *>(browser_.data())->watchWindowHandle();
    browser_->raise();
    // Opened by the player's command, the page takes the keyboard as a new window does, whatever rule
    // the window manager keeps for new windows; but never from a program the player has gone to.
    if (forms::keyboardInProgram())
        static_cast<HelpBrowser *>(browser_.data())->activateAsShown();
}

void HelpWindow::followLink(const QUrl &url)
{
    if (url.scheme() == QLatin1String(kScheme))
        show(url.path().toInt(), nullptr);
}

} // namespace tarvello::help
