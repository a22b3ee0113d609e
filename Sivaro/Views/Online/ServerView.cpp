/*
 * Switches between an empty state, a server browser and a detail page, and manages the dialogs
 * that add and remove servers. Browser and page signals change selectedServerId_ or detailStack_,
 * and showTop then rebuilds what is on screen from those two and the service's account list. The
 * active account is looked up afresh each time, so a removed server drops out by itself. Routes
 * hold no account, which is why the stack must be emptied whenever another server is chosen.
 */
#include "Views/Online/ServerView.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/EmptyState.h"
#include "Views/Online/ServerArtistAlbumsView.h"
#include "Views/Online/ServerBrowser.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerTrackListView.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sivaro {

ServerView::ServerView(AppModel& model, OnlineService& online, QWidget* parent)
    : ServerView(model, online, SearchRule::timerSleeper(), parent)
{
}

// The empty state is added first and so becomes the current widget, until the closing sync looks
// at the accounts and picks the right one.
ServerView::ServerView(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , stack_(new QStackedWidget(this))
    , empty_(new EmptyState(QStringLiteral("server.rack"), L("online_server_title"), L("online_server_desc"),
          L("server_add"), stack_))
    , browser_(new ServerBrowser(model, online, std::move(sleeper), stack_))
    , detailHost_(new QWidget(stack_))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_);
    auto* host = new QVBoxLayout(detailHost_);
    host->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(empty_);
    stack_->addWidget(browser_);
    stack_->addWidget(detailHost_);

    connect(empty_, &EmptyState::actionTriggered, this, &ServerView::openSheet);
    connect(browser_, &ServerBrowser::serverChosen, this, &ServerView::chooseServer);
    connect(browser_, &ServerBrowser::addRequested, this, &ServerView::openSheet);
    connect(browser_, &ServerBrowser::removeRequested, this, &ServerView::openRemovalAlert);
    connect(browser_, &ServerBrowser::opened, this, &ServerView::push);
    connect(&online_, &OnlineService::serversChanged, this, &ServerView::sync);
    sync();
}

std::optional<ServerAccount> ServerView::activeServer() const
{
    const QList<ServerAccount>& accounts = online_.servers();
    // A chosen id that no longer matches falls through to the first account. With servers A and B
    // and a chosen id C, the result is A.
    if (selectedServerId_) {
        for (const ServerAccount& account : accounts)
            if (account.id == *selectedServerId_)
                return account;
    }
    if (accounts.isEmpty())
        return std::nullopt;
    return accounts.first();
}

void ServerView::chooseServer(const QString& id)
{
    selectedServerId_ = id;
    // The routes name items of the server being left and would mean nothing on the new one.
    detailStack_.clear();
    showTop(true);
}

void ServerView::onAdded(const ServerAccount& account) { chooseServer(account.id); }

void ServerView::openSheet()
{
    // Just one sheet is up at a time; one that exists but is hidden does not stop a new one.
    if (const ServerFormSheet* open = sheet_.data(); open && open->isVisible())
        return;
    auto* sheet = new ServerFormSheet(online_, this);
    sheet_ = sheet;
    connect(sheet, &ServerFormSheet::added, this, &ServerView::onAdded);
    // A sheet closed while its request ran still dismisses itself once the answer comes;
    // that must not close a newer sheet.
    connect(sheet, &ServerFormSheet::dismissed, this, [this, sheet] { closeSheet(sheet); });
    sheet->open();
}

void ServerView::closeSheet(ServerFormSheet* sheet)
{
    // Compares the sender with the current sheet, so a late dismissal from an older one ends here.
    if (sheet != sheet_)
        return;
    // Cleared before closing, so a dismissal that the closing itself sets off finds no match and
    // does not come round again.
    sheet_.clear();
    sheet->closeSheet();
}

void ServerView::openRemovalAlert()
{
    const std::optional<ServerAccount> account = activeServer();
    // There is nothing to remove without an account, and a second request while an alert is
    // visible is dropped.
    if (const QMessageBox* open = alert_.data(); !account || (open && open->isVisible()))
        return;
    auto* alert = new QMessageBox(this);
    alert_ = alert;
    // Deletion on close also turns the guarded pointer alert_ null, which makes room for the next
    // alert.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setWindowTitle(L("server_remove"));
    // The server's name is part of the text; plain format shows it literally even if it contains
    // markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setText(L("server_remove_title", account->name));
    alert->setInformativeText(L("server_remove_desc"));
    QPushButton* confirm = alert->addButton(L("server_remove_confirm"), QMessageBox::DestructiveRole);
    QPushButton* cancel = alert->addButton(L("server_cancel"), QMessageBox::RejectRole);
    // Enter and Escape both land on cancel, so removal takes a deliberate press.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    // The alert removes the server it names, whatever became active while it was open.
    connect(alert, &QMessageBox::buttonClicked, this, [this, confirm, id = account->id](QAbstractButton* button) {
        if (button == confirm)
            remove(id);
    });
    alert->open();
}

void ServerView::remove(const QString& id)
{
    // A copy, not a reference: named points into it and must stay valid while the service changes
    // its own list.
    const QList<ServerAccount> accounts = online_.servers();
    const auto named = std::find_if(accounts.begin(), accounts.end(), [&](const ServerAccount& a) { return a.id == id; });
    // The server may have gone while the alert was open; then neither the stack nor the selection
    // is touched.
    if (named == accounts.end())
        return;
    online_.removeServer(*named);
    detailStack_.clear();
    const QList<ServerAccount>& left = online_.servers();
    // Selects the first remaining account, whichever was active before: removing B from A, B and C
    // selects A. With none left the choice is cleared.
    selectedServerId_ = left.isEmpty() ? std::nullopt : std::optional(left.first().id);
    showTop(false);
}

void ServerView::push(const ServerRoute& route)
{
    detailStack_.append(route);
    showTop(false);
}

void ServerView::pop()
{
    if (detailStack_.isEmpty())
        return;
    detailStack_.removeLast();
    showTop(false);
}

QWidget* ServerView::buildPage(const ServerAccount& account, const ServerRoute& route)
{
    // An artist page can push further routes, while a track page only leads back. Any kind other
    // than artist and playlist is opened as an album.
    if (route.kind == ServerRoute::Kind::artist) {
        auto* page = new ServerArtistAlbumsView(model_, online_, account, route.artist, detailHost_);
        connect(page, &ServerArtistAlbumsView::back, this, &ServerView::pop);
        connect(page, &ServerArtistAlbumsView::opened, this, &ServerView::push);
        return page;
    }
    auto* page = new ServerTrackListView(
        model_, online_, account, route.id, route.kind == ServerRoute::Kind::playlist, account.name, detailHost_);
    connect(page, &ServerTrackListView::back, this, &ServerView::pop);
    return page;
}

// Puts the page of the current state in place. The page below a new top is deleted with its
// state, and one that comes back is built anew and loads again; so does the browser's tab.
void ServerView::showTop(bool reload)
{
    const std::optional<ServerAccount> active = activeServer();
    if (detailPage_) {
        detailHost_->layout()->removeWidget(detailPage_);
        detailPage_->hide();
        // The call may come from a signal of this very page, such as back, so the page is hidden
        // now and deleted once control is back in the event loop.
        detailPage_->deleteLater();
        detailPage_ = nullptr;
    }
    if (active && !detailStack_.isEmpty()) {
        detailPage_ = buildPage(*active, detailStack_.last());
        detailHost_->layout()->addWidget(detailPage_);
        stack_->setCurrentWidget(detailHost_);
        // A page added to a host already on screen stays hidden until told.
        detailPage_->show();
        return;
    }
    // Must be read before the stack switches below. It is true when coming from a detail page or
    // the empty state, and makes the browser restart.
    const bool returning = stack_->currentWidget() != browser_;
    // Runs without an account too, so the browser does not hold on to a removed one.
    browser_->setActive(active);
    if (reload)
        browser_->reload();
    if (returning)
        browser_->restart();
    stack_->setCurrentWidget(active ? static_cast<QWidget*>(browser_) : empty_);
    browser_->sync();
}

void ServerView::sync()
{
    // A page keeps its account while it stays on top; without any account there is nothing
    // left to show on it.
    if (detailPage_ && activeServer())
        return;
    // Routes left behind would otherwise open again as soon as a new server became active.
    if (!activeServer())
        detailStack_.clear();
    showTop(false);
}

}  // namespace sivaro
