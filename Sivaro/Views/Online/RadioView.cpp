/*
 * Runs the radio page: a search field and genre chips above a stack of browse, genre and search
 * pages. User actions change a small piece of state (the query, the selected genre or a retry
 * counter) and call sync, which hands the keys to the loaders and then renders everything from the
 * current state. Answers come back through coroutines that check they are still wanted, are stored
 * in their list, and lead to another sync. Nothing is requested until the page is first shown.
 */
#include "Views/Online/RadioView.h"

#include "Data/L10n.h"
#include "Views/Components/SChip.h"
#include "Views/Online/ChipStrip.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/RadioBrowse.h"
#include "Views/Online/RadioResults.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sivaro {

namespace {

using Stations = OnlineService::Stations;
using Answer = QCoro::Task<LoadState<Stations>>;
using Store = std::function<void(LoadState<Stations>)>;
using StillWanted = std::function<bool()>;

constexpr QMargins kTopInsets {24, 12, 24, 10};
constexpr int kTopSpacing = 10;
constexpr int kChipSpacing = 8;
constexpr int kChipPadding = 2;

// Free coroutines over values only: the page may be gone when an answer comes, so each
// continuation asks `wanted` before it touches anything of the page.
QCoro::Task<> storeWhenAnswered(StillWanted wanted, Answer answer, Store store)
{
    LoadState<Stations> state = co_await answer;
    if (wanted())
        store(std::move(state));
}

// Both requests are already under way; Popular is stored only after Vietnam, however early it
// came.
QCoro::Task<> storeInOrder(KeyedTask::Token token, Answer vietnam, Answer popular, Store storeVietnam,
    Store storePopular)
{
    LoadState<Stations> first = co_await vietnam;
    // The token is checked after each wait, as the run may have been replaced or the page
    // destroyed meanwhile; the store functions hold pointers into the page and must not run then.
    if (!token.alive())
        co_return;
    storeVietnam(std::move(first));
    LoadState<Stations> second = co_await popular;
    if (!token.alive())
        co_return;
    storePopular(std::move(second));
}

// Filters only a loaded list; loading and failed states pass through. An answer made up entirely
// of HLS stations thus becomes a loaded empty list, not a failure.
LoadState<Stations> visibleState(const LoadState<Stations>& state)
{
    return state.isOk() ? LoadState<Stations>::ok(RadioView::visible(state.value())) : state;
}

}  // namespace

// Marks the list as loading and returns the number its answer must present. Asking again makes
// earlier numbers stale.
quint64 RadioView::List::ask()
{
    state = LoadState<Stations>::loading();
    return ++generation;
}

bool RadioView::List::answer(quint64 asked, LoadState<Stations> answer)
{
    // If request 4 is overtaken by request 5, the answer to 4 is dropped here whichever arrives
    // first, and the state is left as it was.
    if (asked != generation)
        return false;
    state = std::move(answer);
    return true;
}

RadioView::RadioView(AppModel& model, OnlineService& online, QWidget* parent)
    : RadioView(model, online, SearchRule::timerSleeper(), parent)
{
}

RadioView::RadioView(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , browseTask_(this, [this](KeyedTask::Token token) { return loadBrowse(std::move(token)); })
    , genreTask_(this, [this](KeyedTask::Token token) { return loadGenre(std::move(token)); })
    , search_(
          this, [&online](QString text) { return online.radioSearch(std::move(text)); },
          [this](LoadState<Stations> state) {
              searchState_ = std::move(state);
              sync();
          },
          std::move(sleeper))
{
    pages_ = new QStackedWidget(this);
    searchResults_ = new RadioResults(model_, online_, pages_);
    searchResults_->setTitle(L("radio_section_search_results"));
    genreResults_ = new RadioResults(model_, online_, pages_);
    browse_ = new RadioBrowse(model_, online_, pages_);
    pages_->addWidget(browse_);
    pages_->addWidget(genreResults_);
    pages_->addWidget(searchResults_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopControls());
    column->addWidget(pages_, 1);

    // Clearing the field is enough: its textChanged handler updates query_ and syncs. A genre
    // chosen before the search is still selected, so the page returns to that genre's results, or
    // else to browse.
    connect(searchResults_, &RadioResults::back, this, [this] { searchField_->setText(QString()); });
    connect(searchResults_, &RadioResults::retry, this, [this] {
        ++searchRetryToken_;
        sync();
    });
    connect(genreResults_, &RadioResults::back, this, [this] {
        selectedGenre_.reset();
        sync();
    });
    connect(genreResults_, &RadioResults::retry, this, [this] {
        ++genreRetryToken_;
        sync();
    });
    connect(browse_, &RadioBrowse::retryAll, this, [this] {
        ++browseRetryToken_;
        sync();
    });
    connect(browse_, &RadioBrowse::retryVietnam, this, [this] { retry(vietnam_, &OnlineService::radioVietnam); });
    connect(browse_, &RadioBrowse::retryPopular, this, [this] { retry(popular_, &OnlineService::radioPopular); });
    connect(&online_, &OnlineService::radioFavoritesChanged, this, &RadioView::sync);
    // The last step, because rendering touches the pages, the chips and the strip. As started_ is
    // still false, it draws without sending a request.
    sync();
}

RadioView::~RadioView() = default;

QString RadioView::genreLabel(RadioGenre genre)
{
    return L(QStringLiteral("radio_genre_") + raw(genre));
}

Stations RadioView::visible(const Stations& stations)
{
    Stations shown;
    shown.reserve(stations.size());
    for (const RadioStation& station : stations) {
        if (!station.isHls)
            shown.append(station);
    }
    return shown;
}

// Search wins over a selected genre, and the genre is kept underneath it.
RadioView::Mode RadioView::mode() const
{
    if (isSearching())
        return Mode::search;
    return selectedGenre_ ? Mode::genre : Mode::browse;
}

// A second tap on the selected chip clears the choice and leads back to browsing.
void RadioView::tapGenre(RadioGenre genre)
{
    if (selectedGenre_ == genre)
        selectedGenre_.reset();
    else
        selectedGenre_ = genre;
    sync();
}

// The enum value is the index, so each genre's value must lie within chips_, and buildTopControls
// must have filled the slot first.
SChip* RadioView::chip(RadioGenre genre) const
{
    return chips_.at(static_cast<size_t>(genre));
}

void RadioView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events recur whenever the page is shown again; only the first one opens the gate for
    // loading.
    if (started_)
        return;
    started_ = true;
    sync();
}

QWidget* RadioView::buildTopControls()
{
    auto* controls = new QWidget(this);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(kTopInsets);
    column->setSpacing(kTopSpacing);

    searchField_ = new OnlineSearchField(L("radio_search_placeholder"), kSearchWidth, controls);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchField_, 1);
    searchRow->addStretch(0);
    column->addLayout(searchRow);
    connect(searchField_, &OnlineSearchField::textChanged, this, [this](const QString& text) {
        query_ = text;
        sync();
    });

    strip_ = new ChipStrip(kChipSpacing, kChipPadding, controls);
    for (const auto& [genre, name] : RawCases<RadioGenre>::table) {
        auto* chip = new SChip(genreLabel(genre));
        connect(chip, &QAbstractButton::clicked, this, [this, chosen = genre] { tapGenre(chosen); });
        chips_.at(static_cast<size_t>(genre)) = chip;
        strip_->add(chip);
    }
    column->addWidget(strip_);
    return controls;
}

bool RadioView::isSearching() const
{
    // A query that is too short after trimming counts as no search, so blanks alone do not leave
    // the current page.
    return !SearchRule::tooShort(SearchRule::trimmed(query_));
}

// The returned function refers to the page and to one of its lists, so callers must make sure the
// page still exists before running it. A stale answer causes no sync.
RadioView::Store RadioView::storeInto(List& list, quint64 asked)
{
    return [this, &list, asked](LoadState<Stations> answer) {
        if (list.answer(asked, std::move(answer)))
            sync();
    };
}

// Runs of the keyed tasks: they set the list loading, send, and hand the answers to a free
// coroutine that stores them while the run is still the newest.
QCoro::Task<> RadioView::loadBrowse(KeyedTask::Token token)
{
    // Both lists are marked and rendered as loading before sending, and both requests are sent
    // before either is awaited, so the second does not wait for the first to finish.
    const quint64 vietnam = vietnam_.ask();
    const quint64 popular = popular_.ask();
    render();
    Answer vietnamAnswer = online_.radioVietnam();
    Answer popularAnswer = online_.radioPopular();
    return storeInOrder(std::move(token), std::move(vietnamAnswer), std::move(popularAnswer),
        storeInto(vietnam_, vietnam), storeInto(popular_, popular));
}

QCoro::Task<> RadioView::loadGenre(KeyedTask::Token token)
{
    // With no genre there is nothing to request; genre_ keeps its last state, which does not show
    // because mode() no longer picks that page.
    if (!selectedGenre_)
        return noLoad();
    const quint64 asked = genre_.ask();
    render();
    return storeWhenAnswered([token] { return token.alive(); }, online_.radio(*selectedGenre_),
        storeInto(genre_, asked));
}

// A section's own retry is not one of the page's keyed loads: it leaves the retry counters
// alone, and only a newer request of the same list (or the page going) drops its answer.
void RadioView::retry(List& list, QCoro::Task<LoadState<Stations>> (OnlineService::*load)())
{
    const quint64 asked = list.ask();
    render();
    // The task object is dropped on purpose: a QCoro coroutine starts at once and runs on without
    // it. The QPointer turns null when the page is destroyed, which keeps the store function from
    // being called.
    storeWhenAnswered([page = QPointer<RadioView>(this)] { return !page.isNull(); }, (online_.*load)(),
        storeInto(list, asked));
}

void RadioView::sync()
{
    if (started_) {
        // The counters make a retry change the key although the selection is the same: genre "x"
        // goes from "x|0" to "x|1". Stored answers call sync again with unchanged keys, so this
        // relies on a repeated key not starting another load.
        browseTask_.setKey(QString::number(browseRetryToken_));
        genreTask_.setKey((selectedGenre_ ? raw(*selectedGenre_) : QString()) + u'|'
            + QString::number(genreRetryToken_));
        search_.update(query_, searchRetryToken_);
    }
    render();
}

// Redraws all three pages from the stored state, hidden ones included, so switching pages needs no
// catching up. It sends no requests, which lets the loaders call it in the middle of a run.
void RadioView::render()
{
    const Stations& favorites = online_.radioFavorites();
    for (const auto& [genre, name] : RawCases<RadioGenre>::table)
        chip(genre)->setSelected(selectedGenre_ == genre);
    strip_->setVisible(!isSearching());

    searchResults_->setState(visibleState(searchState_), favorites);
    // Without a selection there is no genre to name, so the hidden page keeps its old title.
    if (selectedGenre_)
        genreResults_->setTitle(L("radio_section_genre_results", genreLabel(*selectedGenre_)));
    genreResults_->setState(visibleState(genre_.state), favorites);
    // Favourites go in twice: filtered as a section of their own, and in full for the hearts.
    browse_->setLists({visible(favorites), visibleState(vietnam_.state), visibleState(popular_.state), favorites});

    switch (mode()) {
    case Mode::search:
        pages_->setCurrentWidget(searchResults_);
        break;
    case Mode::genre:
        pages_->setCurrentWidget(genreResults_);
        break;
    case Mode::browse:
        pages_->setCurrentWidget(browse_);
        break;
    }
}

}  // namespace sivaro
