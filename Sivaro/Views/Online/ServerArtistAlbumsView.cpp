/*
 * Loads the albums of one artist and shows them as cards under a back header. The first show sets
 * started_ and calls sync(), which gives the task a key made of the account, the artist and the
 * retry count. The task's run asks the service and hands the answer to a callback that stores it
 * in state_ and redraws through showState(). A retry raises the count and takes the same path
 * under a new key.
 */
#include "Views/Online/ServerArtistAlbumsView.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ServerCardGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sivaro {

ServerArtistAlbumsView::ServerArtistAlbumsView(
    AppModel&, OnlineService& online, ServerAccount account, ServerArtist artist, QWidget* parent)
    : QWidget(parent)
    , online_(online)
    , account_(std::move(account))
    , artist_(std::move(artist))
    , back_(new OnlineBackHeader(L("server_back"), this))
    , load_(new OnlineLoadView(
          QStringLiteral("square.stack"), L("server_empty_albums_title"), L("server_empty_albums_desc"), this))
    , task_(this, [this](KeyedTask::Token token) {
        return storeAnswer(std::move(token), online_.artistAlbums(account_, artist_.id),
            [this](LoadState<QList<ServerAlbum>> state) {
                state_ = std::move(state);
                showState();
            });
    })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 0, 24, 0);
    header->setSpacing(12);
    header->addWidget(back_);
    auto* name = new PlainLabel(artist_.name, SV::title(), SC::text(), this);
    // The ignored size hint lets the layout squeeze a long name, so it cannot force the page
    // wider.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(name, 1);
    column->addLayout(header);
    column->addWidget(load_, 1);
    connect(qobject_cast<OnlineBackHeader*>(back_), &OnlineBackHeader::clicked, this, &ServerArtistAlbumsView::back);
    connect(load_, &OnlineLoadView::retry, this, [this] {
        // Account and artist stay the same here, so the count is what makes the key differ:
        // "s1|a7|0" becomes "s1|a7|1".
        ++retryToken_;
        sync();
    });
    // Draws the initial state, before a load has been asked for.
    showState();
}

void ServerArtistAlbumsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event on each later show too; the first one alone starts the load.
    if (started_)
        return;
    started_ = true;
    sync();
}

void ServerArtistAlbumsView::sync()
{
    if (started_)
        task_.setKey(QStringList {account_.id, artist_.id, QString::number(retryToken_)}.join(u'|'));
}

void ServerArtistAlbumsView::showState()
{
    sivaro::show(*load_, state_, std::function([](const QList<ServerAlbum>& albums) { return albums.isEmpty(); }),
        [this](const QList<ServerAlbum>& albums, QWidget* current) {
            return ServerCardGrid::artistAlbums(
                albums, current, [this](const ServerRoute& route) { emit opened(route); });
        });
}

}  // namespace sivaro
