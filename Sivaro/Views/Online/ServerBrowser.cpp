/*
 * Shows one server's albums, artists, playlists and search as four tabs under a header. Chips,
 * field and owner change plain members, and sync() then brings the widgets in line with them and
 * hands the load keys to two tasks: list_ for the visible tab's list, searchTask_ for the typed
 * text. Their answers land in the LoadState members, and showStates() draws those. Nothing is
 * loaded before the first show or without an account, and a chosen card leaves through opened().
 */
#include "Views/Online/ServerBrowser.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Online/RawText.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/SChip.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerCardGrid.h"
#include "Views/Online/ServerHeader.h"
#include "Views/Online/ServerSearchResults.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kPadding = 24;
constexpr int kSpacing = 12;
constexpr int kSearchWidth = 340;
// The order of the chips on screen. Each value is also an index into sortChips_, which has three
// slots.
constexpr std::array<AlbumSort, 3> kSorts {AlbumSort::newest, AlbumSort::frequent, AlbumSort::alphabetical};

QString sortTitle(AlbumSort sort)
{
    switch (sort) {
    case AlbumSort::newest: return L("server_sort_newest");
    case AlbumSort::frequent: return L("server_sort_frequent");
    case AlbumSort::alphabetical: break;
    }
    return L("server_sort_alphabetical");
}

QHBoxLayout* paddedRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kPadding, 0, kPadding, 0);
    row->setSpacing(8);
    return row;
}

template <typename List>
bool noEntries(const List& list)
{
    return list.isEmpty();
}

// One kind of match is enough to count as a result: a search with no albums, no artists and one
// track is not empty.
bool nothingFound(const ServerSearch& found)
{
    return found.albums.isEmpty() && found.artists.isEmpty() && found.tracks.isEmpty();
}
} // namespace

// The two tasks are the last members, so they are destroyed before the states their callbacks
// write. The callbacks also use widgets that are built in the body below, which works because no
// key is set until sync() runs after the first show.
ServerBrowser::ServerBrowser(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , header_(new ServerHeader(this))
    , banner_(new OnlineWarningBanner(L("server_cleartext_warning"), this))
    , list_(this,
          [this](KeyedTask::Token token) {
              return loadTab(std::move(token));
          })
    , searchTask_(
          this, [this](QString query) { return online_.search(*account_, std::move(query)); },
          [this](LoadState<ServerSearch> found) {
              search_ = std::move(found);
              showStates();
          },
          std::move(sleeper))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kSpacing, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(header_);
    auto* bannerRow = paddedRow();
    bannerRow->addWidget(banner_);
    column->addLayout(bannerRow);
    column->addWidget(buildTabBar());

    // The pages must be added in the order of the Tab values, because sync() selects them by
    // number: albums 0, artists 1, playlists 2, search 3.
    tabs_ = new QStackedWidget(this);
    tabs_->addWidget(buildAlbumsTab());
    tabs_->addWidget(addLoadView(Tab::artists, QStringLiteral("person"), L("server_empty_artists_title"),
        L("server_empty_artists_desc")));
    tabs_->addWidget(addLoadView(Tab::playlists, QStringLiteral("music.note.list"), L("server_empty_playlists_title"),
        L("server_empty_playlists_desc")));
    tabs_->addWidget(buildSearchTab());
    column->addWidget(tabs_, 1);

    connect(header_, &ServerHeader::serverChosen, this, &ServerBrowser::serverChosen);
    connect(header_, &ServerHeader::addRequested, this, &ServerBrowser::addRequested);
    connect(header_, &ServerHeader::removeRequested, this, &ServerBrowser::removeRequested);
    connect(header_, &ServerHeader::dataSaverRequested, this, [this](bool on) {
        online_.setDataSaver(on);
        // Reads the value back from the service, so the header shows what the service holds and
        // not merely what was asked for.
        header_->setDataSaver(online_.dataSaver());
    });
    // Covers changes of the setting that do not start in this header.
    connect(&online_, &OnlineService::dataSaverChanged, this,
        [this] { header_->setDataSaver(online_.dataSaver()); });
    header_->setDataSaver(online_.dataSaver());
}

QString ServerBrowser::name(Tab tab)
{
    switch (tab) {
    case Tab::albums: return QStringLiteral("albums");
    case Tab::artists: return QStringLiteral("artists");
    case Tab::playlists: return QStringLiteral("playlists");
    case Tab::search: break;
    }
    return QStringLiteral("search");
}

QWidget* ServerBrowser::buildTabBar()
{
    struct Chip {
        Tab tab;
        const char* title;
        const char* icon;
    };
    static constexpr std::array<Chip, 4> chips {{
        {Tab::albums, "server_tab_albums", "square.stack"},
        {Tab::artists, "server_tab_artists", "person"},
        {Tab::playlists, "server_tab_playlists", "music.note.list"},
        {Tab::search, "server_tab_search", "magnifyingglass"},
    }};
    auto* bar = new QWidget(this);
    auto* row = paddedRow();
    bar->setLayout(row);
    for (const Chip& chip : chips) {
        auto* button = new SChip(L(chip.title), QString::fromLatin1(chip.icon), false, bar);
        connect(button, &SChip::clicked, this, [this, tab = chip.tab] { setTab(tab); });
        // Stored by the tab's value, not by its place in the row, since tabChip() looks it up that
        // way.
        tabChips_[size_t(chip.tab)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    return bar;
}

// Creates a tab's load view and files it under the tab. Each tab needs one before the first
// sync(), because showStates() dereferences all four.
OnlineLoadView* ServerBrowser::addLoadView(Tab tab, const QString& icon, const QString& title, const QString& desc)
{
    auto* view = new OnlineLoadView(icon, title, desc, this);
    connect(view, &OnlineLoadView::retry, this, &ServerBrowser::retry);
    loadViews_[size_t(tab)] = view;
    return view;
}

QWidget* ServerBrowser::buildAlbumsTab()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* sorts = paddedRow();
    for (AlbumSort sort : kSorts) {
        auto* chip = new SChip(sortTitle(sort), {}, false, page);
        connect(chip, &SChip::clicked, this, [this, sort] { setAlbumSort(sort); });
        sortChips_[size_t(sort)] = chip;
        sorts->addWidget(chip);
    }
    sorts->addStretch(1);
    column->addLayout(sorts);
    column->addWidget(addLoadView(Tab::albums, QStringLiteral("square.stack"), L("server_empty_albums_title"),
                          L("server_empty_albums_desc")),
        1);
    return page;
}

QWidget* ServerBrowser::buildSearchTab()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    auto* fieldRow = paddedRow();
    searchField_ = new OnlineSearchField(L("server_search_placeholder"), kSearchWidth, page);
    connect(searchField_, &OnlineSearchField::textChanged, this, &ServerBrowser::setQuery);
    fieldRow->addWidget(searchField_);
    fieldRow->addStretch(1);
    column->addLayout(fieldRow);
    // Two pages: the blank hint, and the load view with the results. sync() picks one by the
    // length of the typed text.
    searchBody_ = new QStackedWidget(page);
    searchBlank_ = new EmptyState(QStringLiteral("magnifyingglass"), L("server_tab_search"), L("server_search_blank"),
        {}, searchBody_);
    searchBody_->addWidget(searchBlank_);
    searchBody_->addWidget(addLoadView(Tab::search, QStringLiteral("magnifyingglass"),
        L("server_empty_search_title"), L("server_empty_search_desc")));
    column->addWidget(searchBody_, 1);
    return page;
}

SChip* ServerBrowser::tabChip(Tab tab) const { return tabChips_[size_t(tab)]; }
SChip* ServerBrowser::sortChip(AlbumSort sort) const { return sortChips_[size_t(sort)]; }
OnlineLoadView* ServerBrowser::loadView(Tab tab) const { return loadViews_[size_t(tab)]; }

void ServerBrowser::setActive(const std::optional<ServerAccount>& account)
{
    const auto id = [](const std::optional<ServerAccount>& a) { return a ? std::optional(a->id) : std::nullopt; };
    // Compares ids alone, so a changed record of the same server keeps its search result. No
    // account and some account count as different; two missing accounts are equal. The comparison
    // needs the old account_, so the new one is stored last.
    if (id(account) != id(account_)) {
        // A result of another server is never shown, nor played through this one.
        searchTask_.restart();
        search_ = LoadState<ServerSearch>::ok({});
    }
    account_ = account;
}

// Changes only the load key; the load starts with the owner's next sync().
void ServerBrowser::reload() { ++retryToken_; }

// Resets the tasks and leaves retryToken_ alone, so server, tab, sort and text may all be the same
// as before. The visible list gets its key again from the next sync().
void ServerBrowser::restart()
{
    list_.cancel();
    searchTask_.restart();
}

// Shared by the load views of all tabs: the count is part of the list's key and is also handed to
// the search.
void ServerBrowser::retry()
{
    ++retryToken_;
    sync();
}

void ServerBrowser::setTab(Tab tab)
{
    tab_ = tab;
    sync();
}

void ServerBrowser::setAlbumSort(AlbumSort sort)
{
    if (sort == albumSort_)
        return;
    albumSort_ = sort;
    sync();
}

void ServerBrowser::setQuery(const QString& query)
{
    query_ = query;
    sync();
}

void ServerBrowser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (started_)
        return;
    // Must be set before sync(), which hands out no keys while it is false.
    started_ = true;
    sync();
}

// Applies the members to the widgets, then sets the keys, then draws the states. Calling it again
// with nothing changed builds the same key.
void ServerBrowser::sync()
{
    header_->setAccounts(online_.servers(), account_ ? account_->id : QString());
    banner_->setVisible(account_ && account_->isCleartext());
    for (Tab tab : kAllTabs)
        tabChip(tab)->setSelected(tab == tab_);
    for (AlbumSort sort : kSorts)
        sortChip(sort)->setSelected(sort == albumSort_);
    // Typed text comes from the field and already matches; a setQuery() made from code still has
    // to be written into it.
    if (searchField_->text() != query_)
        searchField_->setText(query_);
    tabs_->setCurrentIndex(int(tab_));
    // White space at the ends does not count: " a " has one character, below the minimum of two,
    // and shows the blank page, while "ab" shows the results.
    searchBody_->setCurrentWidget(SearchRule::tooShort(SearchRule::trimmed(query_)) ? static_cast<QWidget*>(searchBlank_)
                                                                                   : loadView(Tab::search));
    if (started_ && account_) {
        // The tab is part of the key, so going from albums to artists and back changes it twice
        // and loads the albums again. The search tab sets a key too, which replaces that of the
        // list left behind.
        list_.setKey(QStringList {account_->id, name(tab_), raw(albumSort_), QString::number(retryToken_)}.join(u'|'));
        // Text set while another tab is in front is handed over once the search tab is chosen.
        if (tab_ == Tab::search)
            searchTask_.update(query_, retryToken_, account_->id);
    }
    showStates();
}

// Picks the request for the current tab and returns its task. The account is set here, because
// sync() gives list_ a key only when there is one.
QCoro::Task<> ServerBrowser::loadTab(KeyedTask::Token token)
{
    // Each list is shown as it changes, the others as they stand.
    const auto into = [this](auto& state) {
        // The capture refers to the member itself, not to the parameter of into, so it stays valid
        // after into has returned.
        return [this, &state](auto answer) {
            state = std::move(answer);
            showStates();
        };
    };
    switch (tab_) {
    case Tab::albums: return storeAnswer(std::move(token), online_.albums(*account_, albumSort_), into(albums_));
    case Tab::artists: return storeAnswer(std::move(token), online_.artists(*account_), into(artists_));
    case Tab::playlists: return storeAnswer(std::move(token), online_.playlists(*account_), into(playlists_));
    case Tab::search: break;
    }
    // The search has its own task, so list_ gets an empty run for this tab.
    return noLoad();
}

// Redraws all four tabs, hidden ones included, so a tab that comes to the front already shows its
// last result.
void ServerBrowser::showStates()
{
    // Lives for this call only. A new ServerCardGrid stores its own copy in its connection, and
    // that copy holds nothing but this.
    const auto open = [this](const ServerRoute& route) { emit opened(route); };
    sivaro::show(*loadView(Tab::albums), albums_, std::function(noEntries<QList<ServerAlbum>>),
        [&](const QList<ServerAlbum>& list, QWidget* current) { return ServerCardGrid::albums(list, current, open); });
    sivaro::show(*loadView(Tab::artists), artists_, std::function(noEntries<QList<ServerArtist>>),
        [&](const QList<ServerArtist>& list, QWidget* current) { return ServerCardGrid::artists(list, current, open); });
    sivaro::show(*loadView(Tab::playlists), playlists_, std::function(noEntries<QList<ServerPlaylist>>),
        [&](const QList<ServerPlaylist>& list, QWidget* current) {
            return ServerCardGrid::playlists(list, current, open);
        });
    // Non-empty results imply a set account: setActive() empties search_ when the account goes
    // away or is replaced by another.
    sivaro::show(*loadView(Tab::search), search_, std::function(nothingFound), [&](const ServerSearch& found, QWidget* current) {
        return ServerSearchResults::update(model_, online_, *account_, found, current, open);
    });
}

}  // namespace sivaro
