/*
 * Shows one page of a stack at a time, picked by refresh() from the query text, the tab, the
 * store's tracks and loading flag, and the last published search. Changes to these lead back to
 * refresh(), which can run often because it compares revisions and versions before it refills a
 * list. Typed text goes through startSearch() to LibrarySearch, whose signal calls refresh() again
 * once a result is there.
 */
#include "Views/Library/LibraryView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Library/AlbumGridView.h"
#include "Views/Library/LibraryListView.h"
#include "Views/Library/SearchField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sivaro {

namespace {

QWidget* scanningPage()
{
    // Created without a parent; the stack takes ownership when the page is added to it.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(14);
    column->addStretch();
    auto* spinner = new ActivitySpinner(28, page);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* text = new QLabel(L("library_scanning_local_audio_library"), page);
    text->setTextFormat(Qt::PlainText);
    text->setFont(SV::body());
    QPalette colours = text->palette();
    colours.setColor(QPalette::WindowText, SC::textMuted());
    text->setPalette(colours);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

}  // namespace

LibraryView::LibraryView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , search_([&model] {
        // Read anew on each call, so a search works on the library as it is when the pause ends,
        // not when the view was built.
        const LibraryStore& library = model.library();
        return LibraryResults{library.tracks(), library.albums(), library.artists()};
    })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Has to come first: it creates the field, chips and spinner that the connections and
    // refresh() below use.
    column->addWidget(buildHeader());

    pages_ = new QStackedWidget(this);
    column->addWidget(pages_, 1);

    songsPage_ = new QWidget(pages_);
    auto* songsColumn = new QVBoxLayout(songsPage_);
    songsColumn->setContentsMargins(0, 0, 0, 0);
    songsColumn->setSpacing(0);
    auto* songsHeader = new QHBoxLayout;
    // 18 is the delegate's side margin and 10 the inset of a section head within its row, so this
    // header lines up with heads in the results.
    songsHeader->setContentsMargins(18 + 10, 0, 18 + 10, 4);
    songsHeader->setSpacing(8);
    songsHeader->addWidget(new SectionLabel(L("library_all_songs"), songsPage_));
    songCount_ = new QLabel(songsPage_);
    songCount_->setTextFormat(Qt::PlainText);
    songCount_->setFont(SV::label());
    QPalette muted = songCount_->palette();
    muted.setColor(QPalette::WindowText, SC::textMuted());
    songCount_->setPalette(muted);
    songsHeader->addWidget(songCount_);
    songsHeader->addStretch();
    songsHeader->addWidget(new SectionLabel(L("library_recently_added"), songsPage_));
    songsColumn->addLayout(songsHeader);
    songs_ = new LibraryListView(model, songsPage_);
    // Lets the view measure one row for all. That holds here and for the artists, where rows are
    // of one kind; the results list mixes heads with taller or shorter rows and must not set it.
    songs_->setUniformItemSizes(true);
    songsColumn->addWidget(songs_, 1);
    pages_->addWidget(songsPage_);

    artists_ = new LibraryListView(model, pages_);
    artists_->setUniformItemSizes(true);
    pages_->addWidget(artists_);
    results_ = new LibraryListView(model, pages_);
    pages_->addWidget(results_);
    scanning_ = scanningPage();
    pages_->addWidget(scanning_);
    auto* empty = new EmptyState(QStringLiteral("music.note.house"), L("library_no_music_found"),
        L("mac_empty_library"), L("mac_add_folder"), pages_);
    connect(empty, &EmptyState::actionTriggered, this, [this] { model_.chooseFolder(this); });
    emptyLibrary_ = empty;
    pages_->addWidget(emptyLibrary_);
    blank_ = new QWidget(pages_);
    pages_->addWidget(blank_);

    const LibraryStore& library = model.library();
    connect(&library, &LibraryStore::revisionChanged, this, &LibraryView::libraryChanged);
    connect(&library, &LibraryStore::loadingChanged, this, [this] {
        spinner_->setVisible(model_.library().loading());
        refresh();
    });
    connect(field_, &SearchField::textChanged, this, [this] {
        const bool searching = !query().isEmpty();
        tabChips_->setVisible(!searching);
        filterChips_->setVisible(searching);
        startSearch();
    });
    // An emptied search drops its filter, so the next one starts with all groups.
    connect(&search_, &LibrarySearch::cleared, this, [this] { setFilter(Filter::all); });
    connect(&search_, &LibrarySearch::resultsChanged, this, &LibraryView::refresh);
    connect(&model, &AppModel::searchFocusRequestChanged, this, [this] {
        if (isVisible())
            field_->focusText();
    });
    // The signals connected above report changes only, so the starting state is set by hand.
    spinner_->setVisible(library.loading());
    filterChips_->hide();
    search_.prepare();
    refresh();
}

QWidget* LibraryView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 18, 24, 12);
    row->setSpacing(8);

    tabChips_ = new QWidget(header);
    auto* tabs = new QHBoxLayout(tabChips_);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(8);
    // The order must follow the Tab enum, because the index is cast to it: 1 opens the albums.
    const std::array<std::pair<const char*, const char*>, 3> tabNames {{{"library_tab_songs", "music.note"},
        {"library_tab_albums", "square.stack"}, {"library_tab_artists", "person"}}};
    for (std::size_t i = 0; i < tabNames.size(); ++i) {
        tabChip_[i] = new SChip(L(tabNames[i].first), QString::fromLatin1(tabNames[i].second), i == 0, tabChips_);
        tabs->addWidget(tabChip_[i]);
        connect(tabChip_[i], &QAbstractButton::clicked, this, [this, i] { setTab(Tab(i)); });
    }
    row->addWidget(tabChips_);

    filterChips_ = new QWidget(header);
    auto* filters = new QHBoxLayout(filterChips_);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(8);
    // Same rule as for the tabs, here with the Filter enum: 0 is all, 3 is artists.
    const std::array<const char*, 4> filterNames {
        "search_filter_all", "search_filter_songs", "search_filter_albums", "search_filter_artists"};
    for (std::size_t i = 0; i < filterNames.size(); ++i) {
        filterChip_[i] = new SChip(L(filterNames[i]), {}, i == 0, filterChips_);
        filters->addWidget(filterChip_[i]);
        connect(filterChip_[i], &QAbstractButton::clicked, this, [this, i] { setFilter(Filter(i)); });
    }
    row->addWidget(filterChips_);

    row->addSpacing(12);
    row->addStretch();
    spinner_ = new ActivitySpinner(14, header);
    spinner_->setToolTip(Theme::plainToolTip(L("library_scanning_local_audio_library")));
    row->addWidget(spinner_);
    field_ = new SearchField(header);
    row->addWidget(field_, 1);
    auto* addFolder = new IconButton(QStringLiteral("folder.badge.plus"), L("mac_add_folder"), 15, false, header);
    connect(addFolder, &QAbstractButton::clicked, this, [this] { model_.chooseFolder(this); });
    row->addWidget(addFolder);
    return header;
}

QString LibraryView::query() const
{
    return field_->edit()->text();
}

void LibraryView::setQuery(const QString& query)
{
    field_->edit()->setText(query);
}

void LibraryView::setTab(Tab tab)
{
    tab_ = tab;
    for (std::size_t i = 0; i < tabChip_.size(); ++i)
        tabChip_[i]->setSelected(Tab(i) == tab);
    refresh();
}

void LibraryView::setFilter(Filter filter)
{
    if (filter == filter_)
        return;
    filter_ = filter;
    for (std::size_t i = 0; i < filterChip_.size(); ++i)
        filterChip_[i]->setSelected(Filter(i) == filter);
    refresh();
}

void LibraryView::libraryChanged()
{
    // Published results are copies of the older library, so a search in progress is run again. Its
    // old results stay up until the new ones arrive, while a tab is refilled by the refresh at
    // once.
    search_.prepare();
    if (!query().isEmpty())
        startSearch();
    refresh();
}

void LibraryView::startSearch()
{
    // A start with text keeps the last published results, so the refresh leaves them on screen
    // during the pause. With none published yet it shows the blank page.
    search_.start(query());
    refresh();
}

void LibraryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!query().isEmpty())
        search_.start(query());
    // Queued: whoever shows the screen for a search command raises the request just after.
    QTimer::singleShot(0, this, &LibraryView::takeFocusRequest);
}

void LibraryView::takeFocusRequest()
{
    // A request that finds the view hidden is left standing, and the next showEvent() picks it up.
    if (!isVisible() || model_.searchFocusRequest() <= 0)
        return;
    field_->focusText();
    // Reset once served, or showing the screen again would take the focus again.
    model_.setSearchFocusRequest(0);
}

LibraryListView* LibraryView::list() const
{
    QWidget* shown = pages_->currentWidget();
    // The songs list sits inside a page with its own header, so the page is compared and the list
    // returned. The other two lists are pages themselves, which is what makes the cast below
    // valid.
    if (shown == songsPage_)
        return songs_;
    if (shown == artists_ || shown == results_)
        return static_cast<LibraryListView*>(shown);
    return nullptr;
}

void LibraryView::refresh()
{
    // Trimmed as in LibrarySearch::start(), so a query of spaces shows the tab and not a search.
    if (!query().trimmed().isEmpty())
        showResults();
    else
        showTabContent();
}

void LibraryView::setContent(Content content, QWidget* page)
{
    content_ = content;
    if (pages_->currentWidget() != page)
        pages_->setCurrentWidget(page);
}

void LibraryView::showTabContent()
{
    const LibraryStore& library = model_.library();
    // Having no tracks overrides the tab, whichever is chosen. A scan that runs while tracks are
    // present leaves the tabs in place, with only the header's spinner to show it.
    if (library.tracks().isEmpty()) {
        setContent(library.loading() ? Content::scanning : Content::empty,
            library.loading() ? scanning_ : emptyLibrary_);
        return;
    }
    switch (tab_) {
    case Tab::songs:
        // refresh() also runs for tab changes and typing; the comparison spares a model reset when
        // the library is the same. The revision starts at -1, and each page keeps its own, so a
        // tab not shown is refilled only when it is next opened.
        if (listRevision_ != library.revision()) {
            songs_->rows().showTracks(library.tracks());
            songCount_->setText(L("%lld", qint64(library.tracks().size())));
            listRevision_ = library.revision();
        }
        setContent(Content::tab, songsPage_);
        break;
    case Tab::albums:
        if (!grid_ || gridRevision_ != library.revision()) {
            // The old grid may still be the current page. deleteLater() keeps it alive until
            // control is back in the event loop, by which time setContent() has switched to the
            // new one.
            auto* grid = new AlbumGridView(model_, library.albums(), pages_);
            pages_->addWidget(grid);
            if (grid_)
                grid_->deleteLater();
            grid_ = grid;
            gridRevision_ = library.revision();
        }
        setContent(Content::tab, grid_);
        break;
    case Tab::artists:
        if (artistsRevision_ != library.revision()) {
            artists_->rows().showArtists(library.artists());
            artistsRevision_ = library.revision();
        }
        setContent(Content::tab, artists_);
        break;
    }
}

void LibraryView::showResults()
{
    const std::optional<LibraryResults>& found = search_.results();
    // Nothing published yet is not the same as nothing found, so no message appears here.
    if (!found) {
        setContent(Content::pending, blank_);
        return;
    }
    if (found->empty()) {
        if (noResults_)
            noResults_->deleteLater();
        // The message contains the query, so the page is made anew on each refresh that finds no
        // matches.
        noResults_ = new EmptyState(QStringLiteral("magnifyingglass"), L("search_no_results_for", query()),
            L("search_check_the_spelling_or_try_another_word"), {}, pages_);
        pages_->addWidget(noResults_);
        setContent(Content::noResults, noResults_);
        return;
    }
    // Typing refreshes before the new result exists. With version 5 on screen, another letter
    // arrives here with 5 and leaves the list alone; publication raises it to 6 and the list is
    // refilled. Coming from another page also refills.
    if (content_ != Content::results || shownVersion_ != search_.version() || shownFilter_ != filter_) {
        results_->rows().showResults(*found, filter_);
        shownVersion_ = search_.version();
        shownFilter_ = filter_;
    }
    // Must follow the check above, which reads the content_ that this call overwrites.
    setContent(Content::results, results_);
}

}  // namespace sivaro
