/*
 * Presents an online catalogue with a search bar, switching between home, a short-query hint and
 * search results, and lays a collection page over them on demand. Typed text passes through
 * queryEdited to sync, which feeds the search and redraws; answers come back through storeSearch.
 * The visible place is derived from the query each time and not stored. Nothing is requested
 * before the first showing. Both render functions reuse drawn content as long as the data behind
 * it is unchanged.
 */
#include "Views/Online/SivaroMusicView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/SChip.h"
#include "Views/Online/CatalogueHomeContent.h"
#include "Views/Online/CatalogueResultsContent.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSearchField.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kBarSide = 24;
constexpr int kBarTop = 12;
constexpr int kBarBottom = 10;
constexpr int kBarSpacing = 8;
constexpr int kFieldMaxWidth = 320;

// One filled section is enough for the home to count as having content.
bool homeIsEmpty(const CloudHome& home)
{
    return home.newReleases.isEmpty() && home.featuredCollections.isEmpty() && home.moods.isEmpty()
        && home.modeSuggestions.isEmpty();
}
}  // namespace

SivaroMusicView::SivaroMusicView(AppModel& model, OnlineService& online, QWidget* parent)
    : SivaroMusicView(model, online, SearchRule::timerSleeper(), parent)
{
}

SivaroMusicView::SivaroMusicView(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , search_(
          this, [&online](QString text) { return online.search(std::move(text)); },
          [this](LoadState<CloudSearch> state) { storeSearch(std::move(state)); }, std::move(sleeper))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    places_ = new QStackedWidget(this);
    column->addWidget(places_);
    mainPage_ = buildMainPage();
    places_->addWidget(mainPage_);

    connect(&online_, &OnlineService::homeChanged, this, &SivaroMusicView::renderHome);
    connect(&model_, &AppModel::donateConfigChanged, this, [this] {
        // Reaches the home only if it is drawn; otherwise renderHome applies the current setting
        // when it builds the content.
        if (CatalogueHomeContent* home = homeContent())
            home->setDonateShown(model_.canDonate());
    });
    // Draws the initial state; shown_ is still false, so no request goes out.
    render();
}

SivaroMusicView::~SivaroMusicView() = default;

QWidget* SivaroMusicView::buildMainPage()
{
    auto* page = new QWidget(places_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSearchBar(page));

    contentStack_ = new QStackedWidget(page);
    home_ = new OnlineLoadView(QStringLiteral("music.note.house"), L("online_empty_home_title"),
        L("online_empty_home_desc"), contentStack_);
    // Not tied to the page: the service runs the forced load to its end and publishes it.
    connect(home_, &OnlineLoadView::retry, this, [this] { online_.loadHome(true); });
    hint_ = new EmptyState(QStringLiteral("magnifyingglass"), L("online_search_blank_title"),
        L("online_search_min_chars"), {}, contentStack_);
    // The title is left blank here because it names the query and is set at each drawing of the
    // results.
    results_ = new OnlineLoadView(QStringLiteral("magnifyingglass"), {},
        L("search_check_the_spelling_or_try_another_word"), contentStack_);
    connect(results_, &OnlineLoadView::retry, this, &SivaroMusicView::retrySearch);
    // render turns a Content value straight into an index of this stack, so the order here must
    // match that enum.
    for (QWidget* place : {static_cast<QWidget*>(home_), static_cast<QWidget*>(hint_), static_cast<QWidget*>(results_)})
        contentStack_->addWidget(place);
    column->addWidget(contentStack_, 1);
    return page;
}

QWidget* SivaroMusicView::buildSearchBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kBarSide, kBarTop, kBarSide, kBarBottom);
    row->setSpacing(kBarSpacing);

    chipRow_ = new QWidget(bar);
    auto* chips = new QHBoxLayout(chipRow_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(kBarSpacing);
    for (SearchFilter filter : CatalogueSearchFilters::kAll) {
        auto* chip = new SChip(CatalogueSearchFilters::chipTitle(filter, {}), {}, false, chipRow_);
        // Stored under the filter's number, which is how render finds the chip again. Titles start
        // from an empty search and are renewed with each answer.
        chips_[int(filter)] = chip;
        chips->addWidget(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { setSearchFilter(filter); });
    }
    row->addWidget(chipRow_);
    row->addStretch(1);

    field_ = new OnlineSearchField(L("online_search_placeholder"), kFieldMaxWidth, bar);
    connect(field_, &OnlineSearchField::textChanged, this, &SivaroMusicView::queryEdited);
    row->addWidget(field_);
    return bar;
}

void SivaroMusicView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later showings keep the home and search as they are.
    if (shown_)
        return;
    shown_ = true;
    // The service fetches the home only until a fetch has succeeded, and publishes it.
    online_.loadHome(false);
    // Comes after shown_ is set, so a query entered before the first showing is sent now.
    sync();
}

SivaroMusicView::Content SivaroMusicView::content() const
{
    // A query of spaces alone counts as blank and shows the home, while one with some text that is
    // still too short shows the hint.
    const QString trimmed = SearchRule::trimmed(query_);
    if (trimmed.isEmpty())
        return Content::home;
    return SearchRule::tooShort(trimmed) ? Content::hint : Content::results;
}

CatalogueHomeContent* SivaroMusicView::homeContent() const
{
    // Null while the load view shows anything but content, such as a load in progress or an error,
    // so callers must check.
    return home_->look() == OnlineLoadView::Look::content ? qobject_cast<CatalogueHomeContent*>(home_->content())
                                                           : nullptr;
}

CatalogueResultsContent* SivaroMusicView::resultsContent() const
{
    return results_->look() == OnlineLoadView::Look::content
        ? qobject_cast<CatalogueResultsContent*>(results_->content())
        : nullptr;
}

void SivaroMusicView::setQuery(const QString& query)
{
    // Goes through the field so that the visible text and query_ agree; query_ itself is set when
    // the field reports the change.
    field_->setText(query);
}

void SivaroMusicView::queryEdited(const QString& text)
{
    query_ = text;
    sync();
}

void SivaroMusicView::setSearchFilter(SearchFilter filter)
{
    // Filtering works on the answer already held, so a redraw is enough and no request is made.
    searchFilter_ = filter;
    render();
}

void SivaroMusicView::chooseArtist(const QString& name)
{
    setQuery(name);
    // Set after the query, so the artist's results open unfiltered even if a narrower chip was
    // selected. The sync that follows draws this also when the field already held the name and
    // reports no change.
    searchFilter_ = SearchFilter::all;
    sync();
}

void SivaroMusicView::retrySearch()
{
    // The query is the same as before, so the raised token is what sets this request apart from
    // the failed one.
    ++searchRetryToken_;
    sync();
}

void SivaroMusicView::storeSearch(LoadState<CloudSearch> state)
{
    searchState_ = std::move(state);
    render();
}

void SivaroMusicView::openCollection(const QString& slug)
{
    selectedSlug_ = slug;
    // The main page stays alive underneath, with its query, filter and results as they were.
    collection_ = new CollectionDetailView(model_, online_, slug, [this] { closeCollection(); }, places_);
    places_->addWidget(collection_);
    places_->setCurrentWidget(collection_);
}

void SivaroMusicView::closeCollection()
{
    selectedSlug_.reset();
    // Switches away first, so the closing page is off screen while it waits for deletion.
    places_->setCurrentWidget(mainPage_);
    // Back is clicked inside the page, which must outlive its own click.
    if (collection_)
        collection_->deleteLater();
    collection_ = nullptr;
}

void SivaroMusicView::sync()
{
    // A query too short to send puts the filter back; a new search keeps it.
    if (SearchRule::tooShort(SearchRule::trimmed(query_)))
        searchFilter_ = SearchFilter::all;
    // The search, like the home load, starts with the page's first showing.
    if (shown_)
        search_.update(query_, searchRetryToken_);
    render();
}

void SivaroMusicView::render()
{
    const Content shownContent = content();
    contentStack_->setCurrentIndex(int(shownContent));
    if (shownContent == Content::home)
        renderHome();
    else if (shownContent == Content::results)
        renderResults();

    // Chips appear only for a non-blank query whose stored answer has at least one hit; a loading
    // or failed search hides them.
    const bool found = searchState_.isOk() && !CatalogueSearchFilters::isEmpty(searchState_.value());
    chipRow_->setVisible(!SearchRule::trimmed(query_).isEmpty() && found);
    for (SearchFilter filter : CatalogueSearchFilters::kAll) {
        SChip* chip = chips_[int(filter)];
        // Without a usable answer the title is made from an empty search, so nothing from earlier
        // results lingers in it.
        chip->setTitle(CatalogueSearchFilters::chipTitle(filter, found ? searchState_.value() : CloudSearch {}));
        chip->setSelected(filter == searchFilter_);
    }
}

// Also called directly when the service announces a new home, so the home is kept up to date even
// while hint or results are in front.
void SivaroMusicView::renderHome()
{
    const std::function<bool(const CloudHome&)> isEmpty = homeIsEmpty;
    sivaro::show(*home_, online_.home(), isEmpty, [this](const CloudHome& home, QWidget* current) -> QWidget* {
        auto* drawn = qobject_cast<CatalogueHomeContent*>(current);
        // An announcement with equal data keeps the existing widget and whatever state it holds,
        // instead of replacing it.
        if (drawn && drawnHome_ == home)
            return drawn;
        drawnHome_ = home;
        auto* built = new CatalogueHomeContent(home, online_, home_);
        // The change signal reaches only content that is already drawn, so new content has to be
        // given the present value.
        built->setDonateShown(model_.canDonate());
        connect(built, &CatalogueHomeContent::collectionOpened, this, &SivaroMusicView::openCollection);
        connect(built, &CatalogueHomeContent::donateRequested, this,
            [this] { model_.openWindow(SivaroWindow::donate); });
        return built;
    });
}

void SivaroMusicView::renderResults()
{
    const QString trimmed = SearchRule::trimmed(query_);
    results_->setEmptyTitle(L("search_no_results_for", trimmed));
    const std::function<bool(const CloudSearch&)> isEmpty = CatalogueSearchFilters::isEmpty;
    // The callback borrows trimmed by reference, so it may run only while this call lasts.
    sivaro::show(*results_, searchState_, isEmpty, [this, &trimmed](const CloudSearch& search, QWidget* current) -> QWidget* {
        auto* drawn = qobject_cast<CatalogueResultsContent*>(current);
        // All three must match. Two queries can bring equal answers, so the text is compared too;
        // a changed filter rebuilds the content from the same answer.
        if (drawn && drawnResults_ == std::pair(search, searchFilter_) && drawn->query() == trimmed)
            return drawn;
        drawnResults_ = std::pair(search, searchFilter_);
        auto* built = new CatalogueResultsContent(search, searchFilter_, trimmed, model_, online_, results_);
        connect(built, &CatalogueResultsContent::collectionOpened, this, &SivaroMusicView::openCollection);
        connect(built, &CatalogueResultsContent::artistChosen, this, &SivaroMusicView::chooseArtist);
        return built;
    });
}

}  // namespace sivaro
