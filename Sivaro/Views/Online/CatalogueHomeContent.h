#pragma once

#include "Data/SoundEnums.h"
#include "Online/CloudModels.h"

#include <QScrollArea>

#include <optional>

class QAbstractButton;

namespace sivaro {

class OnlineService;

// The scrolling content of a loaded catalogue home: new releases, the featured collections,
// one row of collections per suggested listening mode and one row of tracks per mood, in the
// catalogue's order, then the donation link while donating is possible. A track card plays its
// row from that card; a collection card asks for its page.
class CatalogueHomeContent : public QScrollArea {
    Q_OBJECT

public:
    // One titled part of the home, in the order shown.
    struct Section {
        QString title;
        // The listening mode a row of collections is suggested for, shown as a badge.
        std::optional<SpatialMode> badge;
        // The strip or grid of its cards.
        QWidget* cards = nullptr;
    };

    CatalogueHomeContent(const CloudHome& home, OnlineService& online, QWidget* parent = nullptr);

    [[nodiscard]] const QList<Section>& sections() const { return sections_; }
    [[nodiscard]] QAbstractButton* donateLink() const { return donate_; }
    void setDonateShown(bool shown);

signals:
    void collectionOpened(const QString& slug);
    void donateRequested();

private:
    void addTrackRow(const QString& title, const QList<CloudTrack>& tracks);
    void addFeaturedGrid(const QList<CloudCollection>& collections);
    void addCollectionRow(const QString& title, std::optional<SpatialMode> badge,
        const QList<CloudCollection>& collections);
    void addSection(const QString& title, std::optional<SpatialMode> badge, QWidget* cards, int padding);

    OnlineService& online_;
    QWidget* column_ = nullptr;
    QList<Section> sections_;
    QAbstractButton* donate_ = nullptr;
};

}  // namespace sivaro
