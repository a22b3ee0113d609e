/*
 * Builds the whole page once, in the constructor, from one CloudHome; after that only the donation
 * link is shown or hidden. Each part that has entries goes through addTrackRow, addFeaturedGrid or
 * addCollectionRow, which make the cards and connect their clicks, and then through addSection,
 * which adds the title and records the part in sections_. A click comes back as a position, which
 * the handler uses as an index into its own copy of the list. Tracks go straight to
 * OnlineService::play, while collections and the donation link leave as signals.
 */
#include "Views/Online/CatalogueHomeContent.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/Theme.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CatalogueCards.h"
#include "Views/Online/CatalogueRules.h"
#include "Views/Online/OnlineBadgesView.h"
#include "Views/Online/OnlineSpatialMode.h"
#include "Views/Online/PlainLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kSpacing = 26;
constexpr int kSide = 24;
constexpr int kTop = 6;
constexpr int kBottom = 28;
constexpr int kSectionSpacing = 10;
constexpr int kTitleSpacing = 8;
constexpr int kStripPadding = 2;
}  // namespace

CatalogueHomeContent::CatalogueHomeContent(const CloudHome& home, OnlineService& online, QWidget* parent)
    : QScrollArea(parent)
    , online_(online)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to exist with its layout before the first section: the add functions build their cards
    // under column_, and addSection appends to its layout.
    column_ = new QWidget(this);
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(kSide, kTop, kSide, kBottom);
    column->setSpacing(kSpacing);

    if (!home.newReleases.isEmpty())
        addTrackRow(L("online_section_new_releases"), home.newReleases);
    if (!home.featuredCollections.isEmpty())
        addFeaturedGrid(home.featuredCollections);
    // Entries keep the catalogue's order, repeats included.
    for (const CloudModeRow& row : home.modeSuggestions) {
        // Skipped whole, so that no title stands over an empty strip; the moods below follow the
        // same rule.
        if (row.collections.isEmpty())
            continue;
        // A row without a mode is still shown: modeRowTitle gives it the generic title and
        // addSection leaves out the badge.
        const std::optional<SpatialMode> mode = onlineSpatialMode(row.mode);
        addCollectionRow(CatalogueRules::modeRowTitle(mode), mode, row.collections);
    }
    for (const CloudMoodRow& row : home.moods) {
        if (!row.tracks.isEmpty())
            addTrackRow(CatalogueRules::moodTitle(row.mood), row.tracks);
    }

    auto* donate = new QPushButton(L("donate_title"), column_);
    donate->setFlat(true);
    donate->setFont(SV::small());
    donate->setCursor(Qt::PointingHandCursor);
    QPalette ink = donate->palette();
    ink.setColor(QPalette::ButtonText, SC::textMuted());
    donate->setPalette(ink);
    // Hidden explicitly, so that showing the page does not show the link with it; it appears on
    // setDonateShown(true).
    donate->hide();
    connect(donate, &QAbstractButton::clicked, this, &CatalogueHomeContent::donateRequested);
    donate_ = donate;
    column->addWidget(donate, 0, Qt::AlignLeft);
    column->addStretch(1);
    setWidget(column_);
}

void CatalogueHomeContent::setDonateShown(bool shown)
{
    donate_->setVisible(shown);
}

// Takes a strip or grid that the caller built under column_ and moves it into a new section. The
// padding goes above and below the cards only, not around the title.
void CatalogueHomeContent::addSection(const QString& title, std::optional<SpatialMode> badge, QWidget* cards,
    int padding)
{
    auto* section = new QWidget(column_);
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kSectionSpacing);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(kTitleSpacing);
    heading->addWidget(new PlainLabel(title, SV::section(), SC::text(), section));
    // Neither a missing mode nor `off` gets a badge, but sections_ records the value as it was
    // given.
    if (badge && *badge != SpatialMode::off)
        heading->addWidget(new OnlineBadgesView({false, badge, false}, section));
    heading->addStretch(1);
    stack->addLayout(heading);
    cards->setParent(section);
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(0, padding, 0, padding);
    padded->addWidget(cards);
    stack->addLayout(padded);
    // Appends at the end of the column, so sections must be added before the constructor puts in
    // the donation link and the stretch; a later one would land below them.
    static_cast<QVBoxLayout*>(column_->layout())->addWidget(section);
    sections_.append({title, badge, cards});
}

void CatalogueHomeContent::addTrackRow(const QString& title, const QList<CloudTrack>& tracks)
{
    QList<OnlineMediaCard> cards;
    for (const CloudTrack& track : tracks)
        cards.append(CatalogueCards::track(track));
    CardStrip* strip = CatalogueCards::strip(std::move(cards), column_);
    // The handler copies the list because `home` is only borrowed during construction. There is
    // one card per track in the same order, so the third card sends p = 2 and the whole row plays
    // from tracks[2].
    connect(strip, &CardStrip::itemClicked, this, [this, tracks](int p) { online_.play(tracks, p); });
    addSection(title, std::nullopt, strip, kStripPadding);
}

void CatalogueHomeContent::addFeaturedGrid(const QList<CloudCollection>& collections)
{
    AdaptiveGrid* grid = CatalogueCards::collectionGrid(collections, column_);
    connect(grid, &AdaptiveGrid::itemClicked, this,
        [this, collections](int p) { emit collectionOpened(collections[p].slug); });
    addSection(L("online_section_featured"), std::nullopt, grid, 0);
}

void CatalogueHomeContent::addCollectionRow(const QString& title, std::optional<SpatialMode> badge,
    const QList<CloudCollection>& collections)
{
    QList<OnlineMediaCard> cards;
    for (const CloudCollection& collection : collections)
        cards.append(CatalogueCards::collection(collection));
    CardStrip* strip = CatalogueCards::strip(std::move(cards), column_);
    // As with tracks, p is valid only while there is one card per collection in list order;
    // leaving a card out above would open the wrong page.
    connect(strip, &CardStrip::itemClicked, this,
        [this, collections](int p) { emit collectionOpened(collections[p].slug); });
    addSection(title, badge, strip, kStripPadding);
}

}  // namespace sivaro
