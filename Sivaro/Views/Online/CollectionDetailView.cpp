#include "Views/Online/CollectionDetailView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/ClampedText.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Online/CatalogueCards.h"
#include "Views/Online/CatalogueRules.h"
#include "Views/Online/FramedCover.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineBadgesView.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSpatialMode.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ShuffleButton.h"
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
constexpr int kHeaderSpacing = 22;
constexpr int kInfoSpacing = 8;
constexpr int kButtonSpacing = 10;
constexpr int kButtonTop = 4;
constexpr int kCoverSize = 180;
constexpr qreal kCoverRadius = 16;
constexpr qreal kCoverBorderOpacity = 0.6;
constexpr int kRowSpacing = 2;
constexpr int kEmptyMinHeight = 200;
constexpr int kDescriptionLines = 4;
constexpr int kDescriptionMaxWidth = 560;
constexpr qreal kTitlePixels = 24;

QCoro::Task<> loadCollection(KeyedTask::Token token, OnlineService* online, QString slug,
    std::function<void(LoadState<CloudCollection>)> store)
{
    store(LoadState<CloudCollection>::loading());
    LoadState<CloudCollection> answer = co_await online->collection(std::move(slug));
    if (!token.alive())
        co_return;
    store(std::move(answer));
}
}  // namespace

CollectionDetailView::CollectionDetailView(AppModel& model, OnlineService& online, QString slug,
    std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , slug_(std::move(slug))
    , onBack_(std::move(onBack))
    , random_(QRandomGenerator::global())
    , task_(this, [this](KeyedTask::Token token) {
        return loadCollection(token, &online_, slug_, [this](LoadState<CloudCollection> state) { store(std::move(state)); });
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
    render();
}

CollectionDetailView::~CollectionDetailView() = default;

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
    modeChip_ = nullptr;
    sivaro::show(*load_, state_, {}, [this](const CloudCollection& collection, QWidget*) { return detailScroll(collection); });
}

void CollectionDetailView::playCollection(const CloudCollection& collection, bool shuffle)
{
    if (collection.tracks.isEmpty())
        return;
    QList<CloudTrack> tracks = collection.tracks;
    if (shuffle)
        std::shuffle(tracks.begin(), tracks.end(), *random_);
    online_.play(tracks, 0);
}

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

QWidget* CollectionDetailView::buildHeader(const CloudCollection& collection, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kHeaderSpacing);
    row->addWidget(buildCover(collection, header), 0, Qt::AlignBottom);

    auto* info = new QWidget(header);
    auto* lines = new QVBoxLayout(info);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kInfoSpacing);

    const std::optional<SpatialMode> mode = onlineSpatialMode(collection.suggestedMode);
    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(kInfoSpacing);
    kindRow->addWidget(new SectionLabel(CatalogueRules::kindLabel(collection.kind).toUpper(), info));
    kindRow->addWidget(new OnlineBadgesView({CatalogueRules::hasAi(collection.tracks), mode, false}, info));
    kindRow->addStretch(1);
    lines->addLayout(kindRow);

    auto* title = new PlainLabel(collection.title, SV::poppins(QFont::DemiBold, kTitlePixels), SC::text(), info);
    title->setWrapping(true);
    title->setObjectName(QStringLiteral("title"));
    lines->addWidget(title);

    const qint64 songs = CatalogueRules::songCount(collection);
    if (songs >= 1) {
        auto* count = new PlainLabel(LP("count_songs", songs, songs), SV::small(), SC::textMuted(), info);
        count->setObjectName(QStringLiteral("songCount"));
        lines->addWidget(count);
    }
    if (CatalogueRules::showsDescription(collection)) {
        auto* description = new ClampedText(*collection.description, SV::body(), SC::textMuted(),
            kDescriptionLines, info);
        description->setObjectName(QStringLiteral("description"));
        description->setMaximumWidth(kDescriptionMaxWidth);
        lines->addWidget(description);
    }
    if (!collection.tracks.isEmpty())
        lines->addWidget(buildButtons(collection, mode, info));
    row->addWidget(info, 1, Qt::AlignBottom);
    return header;
}

QWidget* CollectionDetailView::buildButtons(const CloudCollection& collection, std::optional<SpatialMode> mode,
    QWidget* parent)
{
    auto* buttons = new QWidget(parent);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, kButtonTop, 0, 0);
    row->setSpacing(kButtonSpacing);
    auto* playAll = new PrimaryButton(L("online_play_all"), QStringLiteral("play.fill"), buttons);
    playAll->setObjectName(QStringLiteral("playAll"));
    connect(playAll, &QAbstractButton::clicked, this, [this, collection] { playCollection(collection, false); });
    row->addWidget(playAll);
    auto* shuffle = new ShuffleButton(buttons);
    connect(shuffle, &QAbstractButton::clicked, this, [this, collection] { playCollection(collection, true); });
    row->addWidget(shuffle);
    if (mode && *mode != SpatialMode::off) {
        chipMode_ = *mode;
        modeChip_ = new SChip({}, *mode == SpatialMode::orbit8D ? QStringLiteral("person.wave.2.fill")
                                                               : QStringLiteral("hifispeaker.2"),
            false, buttons);
        connect(modeChip_, &QAbstractButton::clicked, this, [this] { model_.setMode(chipMode_); });
        row->addWidget(modeChip_);
        syncModeChip();
    }
    row->addStretch(1);
    return buttons;
}

void CollectionDetailView::syncModeChip()
{
    if (!modeChip_)
        return;
    const AudioSettings& settings = model_.settings();
    const bool selected = settings.spatialEnabled && settings.mode == chipMode_;
    modeChip_->setSelected(selected);
    modeChip_->setTitle(L(selected ? "online_listening_with_mode" : "online_listen_with_mode", label(chipMode_)));
}

QWidget* CollectionDetailView::buildCover(const CloudCollection& collection, QWidget* parent)
{
    return new FramedCover({collection.coverUrl, collection.title, QStringLiteral("square.stack")}, kCoverSize,
        kCoverRadius, kCoverBorderOpacity, parent);
}

QWidget* CollectionDetailView::buildTracks(const CloudCollection& collection, QWidget* parent)
{
    QList<OnlineTrackRow> rows;
    for (int p = 0; p < collection.tracks.size(); ++p)
        rows.append(CatalogueCards::row(collection.tracks[p], p, &collection));
    auto* list = new TrackList(model_, kRowSpacing, parent);
    list->setRows(std::move(rows));
    tracks_ = list;
    // The stored order, whatever order an earlier shuffle played.
    const QList<CloudTrack> stored = collection.tracks;
    connect(list, &TrackList::itemClicked, this, [this, stored](int p) { online_.play(stored, p); });
    return list;
}

}  // namespace sivaro
