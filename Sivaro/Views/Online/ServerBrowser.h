#pragma once

#include "Online/LoadState.h"
#include "Online/OnlineTypes.h"
#include "Online/ServerModels.h"
#include "Views/Online/DebouncedSearch.h"
#include "Views/Online/KeyedTask.h"
#include "Views/Online/SearchRule.h"
#include "Views/Online/ServerRoute.h"

#include <QList>
#include <QWidget>

#include <array>
#include <optional>

class EmptyState;
class SChip;
class QStackedWidget;

namespace sivaro {

class AppModel;
class OnlineLoadView;
class OnlineSearchField;
class OnlineService;
class OnlineWarningBanner;
class ServerHeader;

// The active server's albums, artists, playlists and search, under the server header. Each tab
// keeps its last result while another shows and loads again when it is visited. A load's answer
// is stored only while it is the newest load of its tab, and a search result only while it
// belongs to the active server and the typed text: an answer that arrives after the server,
// tab, order or text changed is dropped.
class ServerBrowser : public QWidget {
    Q_OBJECT
public:
    enum class Tab { albums, artists, playlists, search };
    static constexpr std::array<Tab, 4> kAllTabs {Tab::albums, Tab::artists, Tab::playlists, Tab::search};

    ServerBrowser(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent = nullptr);

    // The owner sets what changed, then calls sync() once.
    void setActive(const std::optional<ServerAccount>& account);
    // Loads the visible tab again (a chosen or added server).
    void reload();
    // The browser shows again after a page: its visible tab loads anew, and so does the search.
    void restart();
    void sync();

    void setTab(Tab tab);
    void setAlbumSort(AlbumSort sort);
    void setQuery(const QString& query);

    [[nodiscard]] Tab tab() const { return tab_; }
    [[nodiscard]] AlbumSort albumSort() const { return albumSort_; }
    [[nodiscard]] int retryToken() const { return retryToken_; }
    [[nodiscard]] const LoadState<QList<ServerAlbum>>& albums() const { return albums_; }
    [[nodiscard]] const LoadState<QList<ServerArtist>>& artists() const { return artists_; }
    [[nodiscard]] const LoadState<QList<ServerPlaylist>>& playlists() const { return playlists_; }
    [[nodiscard]] const LoadState<ServerSearch>& searchResult() const { return search_; }

    [[nodiscard]] ServerHeader* header() const { return header_; }
    [[nodiscard]] OnlineWarningBanner* banner() const { return banner_; }
    [[nodiscard]] SChip* tabChip(Tab tab) const;
    [[nodiscard]] SChip* sortChip(AlbumSort sort) const;
    [[nodiscard]] OnlineLoadView* loadView(Tab tab) const;
    [[nodiscard]] OnlineSearchField* searchField() const { return searchField_; }
    [[nodiscard]] EmptyState* searchBlank() const { return searchBlank_; }

    static QString name(Tab tab);

signals:
    void serverChosen(const QString& id);
    void addRequested();
    void removeRequested();
    void opened(const ServerRoute& route);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The current tab's list, for the current server and sort.
    QCoro::Task<> loadTab(KeyedTask::Token token);

    QWidget* buildTabBar();
    QWidget* buildAlbumsTab();
    QWidget* buildSearchTab();
    OnlineLoadView* addLoadView(Tab tab, const QString& icon, const QString& title, const QString& desc);
    void retry();
    void showTab();
    void showStates();

    AppModel& model_;
    OnlineService& online_;
    std::optional<ServerAccount> account_;
    Tab tab_ = Tab::albums;
    AlbumSort albumSort_ = AlbumSort::newest;
    QString query_;
    int retryToken_ = 0;
    bool started_ = false;
    LoadState<QList<ServerAlbum>> albums_;
    LoadState<QList<ServerArtist>> artists_;
    LoadState<QList<ServerPlaylist>> playlists_;
    LoadState<ServerSearch> search_ = LoadState<ServerSearch>::ok({});

    ServerHeader* header_;
    OnlineWarningBanner* banner_;
    std::array<SChip*, kAllTabs.size()> tabChips_ {};
    std::array<SChip*, 3> sortChips_ {};
    std::array<OnlineLoadView*, kAllTabs.size()> loadViews_ {};
    QStackedWidget* tabs_ = nullptr;
    QStackedWidget* searchBody_ = nullptr;
    OnlineSearchField* searchField_ = nullptr;
    EmptyState* searchBlank_ = nullptr;

    KeyedTask list_;
    DebouncedSearch<ServerSearch> searchTask_;
};

}  // namespace sivaro
