/*
 * Shows one collection, which it asks for when the page is first shown. showEvent and retry set
 * the key of task_, whose work requests the slug from OnlineService and delivers the outcome to
 * store; store keeps it in state_ and render builds the content anew through detailScroll. The
 * mode chip also follows the app's settings, which syncModeChip applies to the existing chip
 * without a new render. Playing always hands over a list of tracks with a start position.
 */
#include "Views/Online/CollectionDetailView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/ClampedText.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/Theme.h"
#include "Views/Online/CatalogueCards.h"
#include "Views/Online/CatalogueRules.h"
#include "Views/Online/CollectionHeader.h"
#include "Views/Online/FramedCover.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineBadgesView.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSpatialMode.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/TrackList.h"

#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace sivaro {

namespace {
constexpr int kSide = 24;
constexpr int kBackTop = 12;
constexpr int kBackBottom = 8;
constexpr int kContentSpacing = 20;
constexpr int kContentTop = 8;
constexpr int kContentBottom = 24;
constexpr int kCoverSize = 180;
constexpr int kRowSpacing = 2;
constexpr int kEmptyMinHeight = 200;
constexpr int kDescriptionLines = 4;
constexpr int kDescriptionMaxWidth = 560;

}  // namespace

// Requests nothing yet: the page renders its initial state and waits for showEvent. The model and
// the service are used for as long as the page lives, so both must outlive it. The back button
// calls onBack directly, so it must hold a function.
CollectionDetailView::CollectionDetailView(AppModel& model, OnlineService& online, QString slug,
    std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , slug_(std::move(slug))
    , onBack_(std::move(onBack))
    , random_(QRandomGenerator::global())
    , task_(this, [this](KeyedTask::Token token) {
        // Only the slug goes to the service; the reload counter serves the key alone.
        return storeAnswer(std::move(token), online_.collection(slug_),
            [this](LoadState<CloudCollection> state) { store(std::move(state)); });
    })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* backRow = new QHBoxLayout;
    backRow->setContentsMargins(kSide, kBackTop, kSide, kBackBottom);
    back_ = new OnlineBackHeader(L("online_tab_sivaro_music"), this);
    connect(back_, &QAbstractButton::clicked, this, [this] { onBack_(); });
    backRow->addWidget(back_);
    backRow->addStretch(1);
    column->addLayout(backRow);

    load_ = new OnlineLoadView(QStringLiteral("music.note"), L("online_empty_collection_title"),
        L("online_empty_collection_desc"), this);
    connect(load_, &OnlineLoadView::retry, this, &CollectionDetailView::retry);
    column->addWidget(load_, 1);

    connect(&model_, &AppModel::settingsChanged, this, &CollectionDetailView::syncModeChip);
    // Comes after load_ is created, because render dereferences it.
    render();
}

CollectionDetailView::~CollectionDetailView() = default;

// Show events arrive each time the page comes back into view; shown_ lets only the first one set
// the key, so returning to the page does not ask for the collection again.
void CollectionDetailView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    task_.setKey(slug_ + QLatin1Char('|') + QString::number(reloadToken_));
}

void CollectionDetailView::retry()
{
    // The slug stays the same, so the counter is what makes the key differ: "jazz|3" becomes
    // "jazz|4".
    ++reloadToken_;
    task_.setKey(slug_ + QLatin1Char('|') + QString::number(reloadToken_));
}

void CollectionDetailView::store(LoadState<CloudCollection> state)
{
    state_ = std::move(state);
    render();
}

void CollectionDetailView::render()
{
    // The chip belongs to the content about to be replaced. Clearing the pointer first keeps a
    // later settings change from reaching an old chip through syncModeChip; buildHeader sets it
    // again if the collection calls for one.
    modeChip_ = nullptr;
    // The qualified name is needed: inside a widget's method a plain show would find QWidget::show
    // instead of the namespace's function.
    sivaro::show(*load_, state_, {}, [this](const CloudCollection& collection, QWidget*) { return detailScroll(collection); });
}

// Hands over the whole collection from position 0, which is the first stored track or, with
// shuffle, whichever track landed first. An empty collection leaves the playback alone.
void CollectionDetailView::playCollection(const CloudCollection& collection, bool shuffle)
{
    if (collection.tracks.isEmpty())
        return;
    QList<CloudTrack> tracks = collection.tracks;
    // Shuffles the local list only; its non-const begin() detaches the shared data, so the
    // collection keeps its order.
    if (shuffle)
        std::shuffle(tracks.begin(), tracks.end(), *random_);
    online_.play(tracks, 0);
}

// The scroll area is returned without a parent, so the receiver has to take it over.
QWidget* CollectionDetailView::detailScroll(const CloudCollection& collection)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kSide, kContentTop, kSide, kContentBottom);
    column->setSpacing(kContentSpacing);
    column->addWidget(buildHeader(collection, body));
    // An empty collection keeps its header, and only the track list gives way to the text.
    if (collection.tracks.isEmpty()) {
        auto* empty = new EmptyState(QStringLiteral("music.note"), L("online_empty_collection_title"),
            L("online_empty_collection_desc"), {}, body);
        empty->setMinimumHeight(kEmptyMinHeight);
        column->addWidget(empty);
    } else {
        column->addWidget(buildTracks(collection, body));
    }
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

// The fixed positions used below rely on the order in which CollectionHeader fills its rows; a
// change of that order has to be matched here.
QWidget* CollectionDetailView::buildHeader(const CloudCollection& collection, QWidget* parent)
{
    auto* header = new CollectionHeader(buildCover(collection, parent),
        CatalogueRules::kindLabel(collection.kind), collection.title, parent);
    header->titleLabel()->setObjectName(QStringLiteral("title"));
    const std::optional<SpatialMode> mode = onlineSpatialMode(collection.suggestedMode);
    // The badges follow the kind, before the row's closing stretch.
    header->kindRow()->insertWidget(1, new OnlineBadgesView({CatalogueRules::hasAi(collection.tracks), mode, false}, header));

    const qint64 songs = CatalogueRules::songCount(collection);
    // With no tracks listed the count comes from the catalogue, so "12 songs" can stand above an
    // empty list. A count below 1 leaves the meta line unset.
    if (songs >= 1) {
        header->setMeta(LP("count_songs", songs, songs));
        header->metaLabel()->setObjectName(QStringLiteral("songCount"));
    }
    if (CatalogueRules::showsDescription(collection)) {
        // showsDescription has made sure that there is a value to dereference. It trims only for
        // its test; the text is passed on as sent.
        auto* description = new ClampedText(*collection.description, SV::body(), SC::textMuted(),
            kDescriptionLines, header);
        description->setObjectName(QStringLiteral("description"));
        description->setMaximumWidth(kDescriptionMaxWidth);
        // Below the meta line, above the buttons.
        QVBoxLayout* info = header->infoColumn();
        // With 4 items in the column the index is 3, so the description goes in just before the
        // last one.
        info->insertWidget(info->count() - 1, description);
    }

    header->setButtonsVisible(!collection.tracks.isEmpty());
    header->playButton()->setObjectName(QStringLiteral("playAll"));
    // The handlers hold their own copy of the collection and so do not depend on state_, which
    // store overwrites.
    connect(header, &CollectionHeader::playRequested, this, [this, collection] { playCollection(collection, false); });
    connect(header, &CollectionHeader::shuffleRequested, this, [this, collection] { playCollection(collection, true); });
    // The chip needs a mode other than `off` and at least one track listed.
    if (mode && *mode != SpatialMode::off && !collection.tracks.isEmpty()) {
        // Set before the chip is used, since both its click and syncModeChip read it.
        chipMode_ = *mode;
        modeChip_ = new SChip({}, *mode == SpatialMode::orbit8D ? QStringLiteral("person.wave.2.fill")
                                                               : QStringLiteral("hifispeaker.2"),
            false, header);
        // The click changes the model and not the chip, whose look is left to syncModeChip.
        connect(modeChip_, &QAbstractButton::clicked, this, [this] { model_.setMode(chipMode_); });
        // After Play all and Shuffle, before the row's closing stretch.
        header->buttonRow()->insertWidget(2, modeChip_);
        // Gives the new chip its title and its first selected state; from then on settingsChanged
        // does.
        syncModeChip();
    }
    return header;
}

void CollectionDetailView::syncModeChip()
{
    if (!modeChip_)
        return;
    const AudioSettings& settings = model_.settings();
    // The same mode with spatialEnabled false does not count as listening, so the chip stays
    // unselected and keeps its inviting title.
    const bool selected = settings.spatialEnabled && settings.mode == chipMode_;
    modeChip_->setSelected(selected);
    modeChip_->setTitle(L(selected ? "online_listening_with_mode" : "online_listen_with_mode", label(chipMode_)));
}

QWidget* CollectionDetailView::buildCover(const CloudCollection& collection, QWidget* parent)
{
    return new FramedCover({collection.coverUrl, collection.title, QStringLiteral("square.stack")}, kCoverSize,
        CollectionHeader::kRadius, CollectionHeader::kCoverBorderOpacity, parent);
}

QWidget* CollectionDetailView::buildTracks(const CloudCollection& collection, QWidget* parent)
{
    QList<OnlineTrackRow> rows;
    // The position and the collection make these the rows of a collection page, unlike the plain
    // rows of the search results.
    for (int p = 0; p < collection.tracks.size(); ++p)
        rows.append(CatalogueCards::row(collection.tracks[p], p, &collection));
    auto* list = new TrackList(model_, kRowSpacing, parent);
    list->setRows(std::move(rows));
    tracks_ = list;
    // The stored order, whatever order an earlier shuffle played.
    const QList<CloudTrack> stored = collection.tracks;
    // Row and stored track share their position: a click on the third row sends p = 2, and the
    // full list is handed over, the two tracks before it included.
    connect(list, &TrackList::itemClicked, this, [this, stored](int p) { online_.play(stored, p); });
    return list;
}

}  // namespace sivaro
