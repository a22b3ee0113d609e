/*
 * Builds the results of one search once, in the constructor; another search or filter takes a new
 * object. CatalogueSearchFilters::shown decides which groups appear and how many track rows, and
 * from that comes either the no-results text or a scrolling column. Each list, grid or strip is
 * connected to its click handler and wrapped by group(), which also notes the header's text in
 * headers_. Track clicks go to OnlineService::play, the others leave as signals.
 */
#include "Views/Online/CatalogueResultsContent.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CatalogueCards.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/TrackList.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kSpacing = 22;
constexpr int kSide = 24;
constexpr int kTop = 6;
constexpr int kBottom = 28;
constexpr int kTrackSpacing = 6;
constexpr int kGroupSpacing = 10;
constexpr int kStripPadding = 2;
}  // namespace

CatalogueResultsContent::CatalogueResultsContent(const CloudSearch& search, CatalogueSearchFilter filter,
    const QString& query, AppModel& model, OnlineService& online, QWidget* parent)
    : QWidget(parent)
    , query_(query)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const CatalogueSearchFilters::Shown shown = CatalogueSearchFilters::shown(search, filter);
    if (shown.nothing()) {
        // The chips stay above, so another filter can be chosen.
        outer->addWidget(new EmptyState(QStringLiteral("magnifyingglass"), L("search_no_results_for", query),
            L("search_check_the_spelling_or_try_another_word"), {}, this));
        // Returning here leaves the three group pointers null and headers_ empty, so the accessors
        // report every group as hidden.
        return;
    }

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kSide, kTop, kSide, kBottom);
    column->setSpacing(kSpacing);

    if (shown.trackRows > 0) {
        QList<OnlineTrackRow> rows;
        // shown() keeps trackRows within the list's size, so p stays in range. With 20 tracks
        // found, `all` makes rows 0 to 5 and the tracks filter rows 0 to 19.
        for (qsizetype p = 0; p < shown.trackRows; ++p)
            rows.append(CatalogueCards::row(search.tracks[p]));
        tracks_ = new TrackList(model, kTrackSpacing, body);
        tracks_->setRows(std::move(rows));
        // Every found track plays, also those that `all` leaves out.
        const QList<CloudTrack> found = search.tracks;
        // The rows are the head of `found` in the same order, so a position fits both: the last of
        // 6 rows sends p = 5, and all 20 tracks are handed over to play from there. The service is
        // held by reference and must outlive this widget.
        connect(tracks_, &TrackList::itemClicked, this, [&online, found](int p) { online.play(found, p); });
        column->addWidget(group(L("online_search_group_tracks"), search.tracks.size(), kTrackSpacing, tracks_, body));
    }
    if (shown.collections) {
        collections_ = CatalogueCards::collectionGrid(search.collections, body);
        const QList<CloudCollection> collections = search.collections;
        // The copy is what p indexes, since `search` is only borrowed during construction. The
        // grid is made from the same list, so card and entry share their position.
        connect(collections_, &AdaptiveGrid::itemClicked, this,
            [this, collections](int p) { emit collectionOpened(collections[p].slug); });
        column->addWidget(group(L("online_search_group_collections"), collections.size(), kGroupSpacing,
            collections_, body));
    }
    if (shown.artists) {
        QList<OnlineMediaCard> cards;
        for (const CloudArtistRef& artist : search.artists)
            cards.append(CatalogueCards::artist(artist));
        artists_ = CatalogueCards::strip(std::move(cards), body);
        const QList<CloudArtistRef> artists = search.artists;
        connect(artists_, &CardStrip::itemClicked, this, [this, artists](int p) { emit artistChosen(artists[p].name); });
        column->addWidget(group(L("online_search_group_artists"), artists.size(), kGroupSpacing, artists_, body,
            kStripPadding));
    }
    // Takes up the spare height, so that a few results stay at the top instead of spreading over
    // the page.
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

// Puts items under a header and returns the whole for the caller to place. The count is that of
// the matches, which can exceed the rows in items. Spacing separates header and items; padding
// adds room above and below the items alone.
QWidget* CatalogueResultsContent::group(const QString& title, qsizetype count, int spacing, QWidget* items,
    QWidget* parent, int padding)
{
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto* header = new QHBoxLayout;
    header->addWidget(new SectionLabel(title.toUpper(), group));
    header->addStretch(1);
    const QString matches = LP("count_matches", count, count);
    header->addWidget(new PlainLabel(matches, SV::small(), SC::textMuted(), group));
    column->addLayout(header);
    items->setParent(group);
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(0, padding, 0, padding);
    padded->addWidget(items);
    column->addLayout(padded);
    // Only the title is in capitals: "Tracks" with the count text "20 matches" is noted as "TRACKS
    // 20 matches". One entry is added per call, so the order of the calls is the order of
    // headers().
    headers_.append(title.toUpper() + QLatin1Char(' ') + matches);
    return group;
}

}  // namespace sivaro
