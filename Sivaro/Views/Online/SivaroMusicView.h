#pragma once

#include "Online/CloudModels.h"
#include "Online/LoadState.h"
#include "Views/Online/CatalogueSearchFilter.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Online/DebouncedSearch.h"
#include "Views/Online/SearchRule.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class EmptyState;
class QStackedWidget;
class SChip;

namespace sivaro {

class AppModel;
class CatalogueHomeContent;
class CatalogueResultsContent;
class OnlineLoadView;
class OnlineSearchField;
class OnlineService;

// The catalogue tab: the home of the online catalogue (new releases, featured collections,
// rows per listening mode and per mood) under a search bar whose results take the home's place
// while the user searches. A collection card opens the collection page in place of the whole
// page; going back finds the home or the results as they were left. The home is the service's
// own published value; the page keeps only view state.
class SivaroMusicView : public QWidget {
    Q_OBJECT

public:
    using SearchFilter = CatalogueSearchFilter;
    // What the page shows below its search bar.
    enum class Content { home, hint, results };

    SivaroMusicView(AppModel& model, OnlineService& online, QWidget* parent = nullptr);
    // Tests release the pause before each search by hand.
    SivaroMusicView(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent = nullptr);
    ~SivaroMusicView() override;

    [[nodiscard]] QString query() const { return query_; }
    // As if typed into the field.
    void setQuery(const QString& query);
    [[nodiscard]] SearchFilter searchFilter() const { return searchFilter_; }
    [[nodiscard]] const LoadState<CloudSearch>& searchState() const { return searchState_; }
    [[nodiscard]] int searchRetryToken() const { return searchRetryToken_; }
    [[nodiscard]] const std::optional<QString>& selectedSlug() const { return selectedSlug_; }
    [[nodiscard]] Content content() const;

    [[nodiscard]] OnlineSearchField& searchField() const { return *field_; }
    [[nodiscard]] SChip* filterChip(SearchFilter filter) const { return chips_[int(filter)]; }
    [[nodiscard]] QWidget* chipRow() const { return chipRow_; }
    [[nodiscard]] OnlineLoadView& homeView() const { return *home_; }
    [[nodiscard]] OnlineLoadView& resultsView() const { return *results_; }
    // The home's scroll content while a home is shown, else null.
    [[nodiscard]] CatalogueHomeContent* homeContent() const;
    [[nodiscard]] CatalogueResultsContent* resultsContent() const;
    // The open collection page, else null.
    [[nodiscard]] CollectionDetailView* collectionPage() const { return collection_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildMainPage();
    QWidget* buildSearchBar(QWidget* parent);
    void queryEdited(const QString& text);
    void setSearchFilter(SearchFilter filter);
    void openCollection(const QString& slug);
    void closeCollection();
    void chooseArtist(const QString& name);
    void retrySearch();
    void storeSearch(LoadState<CloudSearch> state);
    // Recomputes the derived values and the search key, then redraws.
    void sync();
    void render();
    void renderHome();
    void renderResults();

    AppModel& model_;
    OnlineService& online_;

    QString query_;
    SearchFilter searchFilter_ = SearchFilter::all;
    LoadState<CloudSearch> searchState_ = LoadState<CloudSearch>::ok({});
    int searchRetryToken_ = 0;
    std::optional<QString> selectedSlug_;
    bool shown_ = false;
    // The home and the results last drawn, so that an equal value keeps the scroll position.
    std::optional<CloudHome> drawnHome_;
    std::optional<std::pair<CloudSearch, SearchFilter>> drawnResults_;

    QStackedWidget* places_ = nullptr;
    QWidget* mainPage_ = nullptr;
    QPointer<CollectionDetailView> collection_;
    OnlineSearchField* field_ = nullptr;
    QWidget* chipRow_ = nullptr;
    std::array<SChip*, CatalogueSearchFilters::kAll.size()> chips_ {};
    QStackedWidget* contentStack_ = nullptr;
    OnlineLoadView* home_ = nullptr;
    EmptyState* hint_ = nullptr;
    OnlineLoadView* results_ = nullptr;

    // Declared last: its answers write to the members above, so it must go first.
    DebouncedSearch<CloudSearch> search_;
};

}  // namespace sivaro
