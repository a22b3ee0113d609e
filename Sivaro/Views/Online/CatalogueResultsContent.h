#pragma once

#include "Online/CloudModels.h"
#include "Views/Online/CatalogueSearchFilter.h"

#include <QWidget>

class QScrollArea;

namespace sivaro {

class AdaptiveGrid;
class AppModel;
class CardStrip;
class OnlineService;
class TrackList;

// The results of one catalogue search under one filter: the groups of tracks, collections and
// artists that the filter shows, each under a header that counts all its matches, or the
// no-results texts when the filter shows nothing. A track row plays every found track from
// that row; a collection card asks for its page; an artist card for a search of its name.
class CatalogueResultsContent : public QWidget {
    Q_OBJECT

public:
    CatalogueResultsContent(const CloudSearch& search, CatalogueSearchFilter filter, const QString& query,
        AppModel& model, OnlineService& online, QWidget* parent = nullptr);

    [[nodiscard]] const QString& query() const { return query_; }
    // The groups shown; null when hidden.
    [[nodiscard]] TrackList* tracks() const { return tracks_; }
    [[nodiscard]] AdaptiveGrid* collections() const { return collections_; }
    [[nodiscard]] CardStrip* artists() const { return artists_; }
    // The group headers in the order shown, as their labels read.
    [[nodiscard]] QStringList headers() const { return headers_; }

signals:
    void collectionOpened(const QString& slug);
    void artistChosen(const QString& name);

private:
    QWidget* group(const QString& title, qsizetype count, int spacing, QWidget* items, QWidget* parent,
        int padding = 0);

    QString query_;
    QStringList headers_;
    TrackList* tracks_ = nullptr;
    AdaptiveGrid* collections_ = nullptr;
    CardStrip* artists_ = nullptr;
};

}  // namespace sivaro
