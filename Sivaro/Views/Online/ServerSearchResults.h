#pragma once

#include "Online/ServerModels.h"
#include "Views/Online/ServerCard.h"

#include <QScrollArea>

#include <functional>

namespace sivaro {

class AdaptiveGrid;
class AppModel;
class CardStrip;
class OnlineService;
class TrackList;

// The grouped answer of a media-server search: songs, a grid of albums and a strip of artists,
// each only when it has entries. Songs play through the account the answer belongs to.
class ServerSearchResults : public QScrollArea {
    Q_OBJECT
public:
    using Open = std::function<void(const ServerRoute&)>;

    ServerSearchResults(AppModel& model, OnlineService& online, QWidget* parent = nullptr);

    void setResult(const ServerAccount& account, const ServerSearch& found);

    // Shows the answer in `current` when it is such a page, else in a new one.
    static QWidget* update(AppModel& model, OnlineService& online, const ServerAccount& account,
        const ServerSearch& found, QWidget* current, const Open& open);

    [[nodiscard]] TrackList* songs() const { return songs_; }
    [[nodiscard]] AdaptiveGrid* albums() const { return albums_; }
    [[nodiscard]] CardStrip* artists() const { return artists_; }
    [[nodiscard]] QWidget* songsGroup() const { return songsGroup_; }
    [[nodiscard]] QWidget* albumsGroup() const { return albumsGroup_; }
    [[nodiscard]] QWidget* artistsGroup() const { return artistsGroup_; }

signals:
    void opened(const ServerRoute& route);

private:
    QWidget* group(const QString& caption, QWidget* content, int spacing);

    OnlineService& online_;
    ServerAccount account_;
    ServerSearch found_;
    QList<ServerCard> albumCards_;
    QList<ServerCard> artistCards_;
    TrackList* songs_;
    AdaptiveGrid* albums_;
    CardStrip* artists_;
    QWidget* songsGroup_;
    QWidget* albumsGroup_;
    QWidget* artistsGroup_;
};

}  // namespace sivaro
