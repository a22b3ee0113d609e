#pragma once

#include "Online/LoadState.h"
#include "Online/OnlineService.h"
#include "Views/Online/DebouncedSearch.h"
#include "Views/Online/KeyedTask.h"
#include "Views/Online/SearchRule.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QStackedWidget;
class SChip;

namespace sivaro {

class AppModel;
class ChipStrip;
class OnlineSearchField;
class RadioBrowse;
class RadioResults;

// The online screen's radio page: favourites, Vietnam and popular stations to browse, one
// genre's stations from a row of chips, or the stations found by name. It keeps only view
// state; the service owns the favourites. Its loads start when it is first shown and go on
// while it is hidden behind another tab. Every list stores only the answer to its newest
// request: a slower, older answer (rock after jazz, a list before its own retry) is dropped, and
// nothing is stored once the page is gone.
class RadioView : public QWidget {
    Q_OBJECT

public:
    using Stations = OnlineService::Stations;
    enum class Mode { browse, genre, search };

    static constexpr int kSearchWidth = 340;

    RadioView(AppModel& model, OnlineService& online, QWidget* parent = nullptr);
    // `sleeper` paces the search; tests hand in one they release by hand.
    RadioView(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent = nullptr);
    ~RadioView() override;

    // The localised name of a genre.
    [[nodiscard]] static QString genreLabel(RadioGenre genre);
    // The stations a list shows: streams in segmented playlists (HLS) are left out.
    [[nodiscard]] static Stations visible(const Stations& stations);

    [[nodiscard]] Mode mode() const;
    [[nodiscard]] const QString& query() const { return query_; }
    [[nodiscard]] const std::optional<RadioGenre>& selectedGenre() const { return selectedGenre_; }
    // What a tap on the genre's chip does: selects it, or deselects it when it is the selected one.
    void tapGenre(RadioGenre genre);

    [[nodiscard]] const LoadState<Stations>& vietnamState() const { return vietnam_.state; }
    [[nodiscard]] const LoadState<Stations>& popularState() const { return popular_.state; }
    [[nodiscard]] const LoadState<Stations>& genreState() const { return genre_.state; }
    [[nodiscard]] const LoadState<Stations>& searchState() const { return searchState_; }

    [[nodiscard]] OnlineSearchField* searchField() const { return searchField_; }
    [[nodiscard]] ChipStrip* genreStrip() const { return strip_; }
    [[nodiscard]] SChip* chip(RadioGenre genre) const;
    [[nodiscard]] QStackedWidget* pages() const { return pages_; }
    [[nodiscard]] RadioResults* searchResults() const { return searchResults_; }
    [[nodiscard]] RadioResults* genreResults() const { return genreResults_; }
    [[nodiscard]] RadioBrowse* browse() const { return browse_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One list's state and the number of its newest request: an answer is stored only if no
    // request of that list was made after it.
    struct List {
        LoadState<Stations> state;
        quint64 generation = 0;

        quint64 ask();
        bool answer(quint64 asked, LoadState<Stations> answer);
    };
    using Store = std::function<void(LoadState<Stations>)>;

    QWidget* buildTopControls();
    void sync();
    void render();
    [[nodiscard]] bool isSearching() const;
    [[nodiscard]] Store storeInto(List& list, quint64 asked);

    QCoro::Task<> loadBrowse(KeyedTask::Token token);
    QCoro::Task<> loadGenre(KeyedTask::Token token);
    void retry(List& list, QCoro::Task<LoadState<Stations>> (OnlineService::*load)());

    AppModel& model_;
    OnlineService& online_;

    QString query_;
    std::optional<RadioGenre> selectedGenre_;
    List vietnam_;
    List popular_;
    List genre_;
    LoadState<Stations> searchState_ = LoadState<Stations>::ok({});
    int browseRetryToken_ = 0;
    int genreRetryToken_ = 0;
    int searchRetryToken_ = 0;
    bool started_ = false;

    OnlineSearchField* searchField_ = nullptr;
    ChipStrip* strip_ = nullptr;
    std::array<SChip*, 8> chips_ {};
    QStackedWidget* pages_ = nullptr;
    RadioResults* searchResults_ = nullptr;
    RadioResults* genreResults_ = nullptr;
    RadioBrowse* browse_ = nullptr;

    // Last: the tasks go first, so no run outlives the state it writes.
    KeyedTask browseTask_;
    KeyedTask genreTask_;
    DebouncedSearch<Stations> search_;
};

}  // namespace sivaro
