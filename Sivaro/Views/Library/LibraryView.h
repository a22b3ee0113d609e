#pragma once

#include "Views/Library/LibraryRowsModel.h"
#include "Views/Library/LibrarySearch.h"

#include <QWidget>

#include <array>

class ActivitySpinner;
class QLabel;
class QStackedWidget;
class SChip;
class SearchField;

namespace sivaro {

class AlbumGridView;
class AppModel;
class LibraryListView;

// The library screen: songs, albums and artists in tabs, and a search over all three as the
// user types, with the scan's progress and the action that adds a music folder.
class LibraryView : public QWidget {
    Q_OBJECT

public:
    enum class Tab { songs, albums, artists };
    using Filter = LibraryRowsModel::Groups;
    // What the content area shows.
    enum class Content { tab, scanning, empty, pending, results, noResults };

    explicit LibraryView(AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] Tab tab() const { return tab_; }
    void setTab(Tab tab);
    [[nodiscard]] Filter filter() const { return filter_; }
    void setFilter(Filter filter);
    [[nodiscard]] QString query() const;
    void setQuery(const QString& query);
    [[nodiscard]] Content content() const { return content_; }

    [[nodiscard]] SearchField& searchField() const { return *field_; }
    [[nodiscard]] LibrarySearch& search() { return search_; }
    // The list of the songs or artists tab, or of the results; null while another shows.
    [[nodiscard]] LibraryListView* list() const;
    [[nodiscard]] AlbumGridView* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    void libraryChanged();
    void startSearch();
    void refresh();
    void showTabContent();
    void showResults();
    void setContent(Content content, QWidget* page);
    void takeFocusRequest();

    AppModel& model_;
    LibrarySearch search_;
    Tab tab_ = Tab::songs;
    Filter filter_ = Filter::all;
    Content content_ = Content::tab;

    SearchField* field_ = nullptr;
    QWidget* tabChips_ = nullptr;
    QWidget* filterChips_ = nullptr;
    std::array<SChip*, 3> tabChip_ {};
    std::array<SChip*, 4> filterChip_ {};
    ActivitySpinner* spinner_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    // Built once and refilled: the songs page with its header, the artists list, the results.
    QWidget* songsPage_ = nullptr;
    QLabel* songCount_ = nullptr;
    LibraryListView* songs_ = nullptr;
    LibraryListView* artists_ = nullptr;
    LibraryListView* results_ = nullptr;
    QWidget* scanning_ = nullptr;
    QWidget* emptyLibrary_ = nullptr;
    QWidget* blank_ = nullptr;
    // Rebuilt when shown: their content is fixed at creation.
    AlbumGridView* grid_ = nullptr;
    QWidget* noResults_ = nullptr;
    qint64 gridRevision_ = -1;
    qint64 listRevision_ = -1;
    qint64 artistsRevision_ = -1;
    // The published search and filter the results list shows.
    quint64 shownVersion_ = 0;
    Filter shownFilter_ = Filter::all;
};

}  // namespace sivaro
