#pragma once

#include "Views/Online/ServerCard.h"

#include <QScrollArea>

#include <functional>

namespace sivaro {

class AdaptiveGrid;

// A tab's or a page's cards in a scrolling grid of adaptive columns. Only the cards in view are
// painted, so their covers are asked for as they scroll in; a card opens its route.
class ServerCardGrid : public QScrollArea {
    Q_OBJECT
public:
    using Open = std::function<void(const ServerRoute&)>;

    struct Columns {
        qreal minimum;
        qreal maximum;
    };
    static constexpr Columns kAlbumColumns {164, 210};
    static constexpr Columns kArtistColumns {144, 184};
    static constexpr qreal kSpacing = 14;
    static constexpr qreal kRowSpacing = 16;

    explicit ServerCardGrid(Columns columns, QWidget* parent = nullptr);

    void setCards(const QList<ServerCard>& cards);
    [[nodiscard]] const QList<ServerCard>& cards() const { return cards_; }
    [[nodiscard]] AdaptiveGrid* grid() const { return grid_; }

    // Shows the list in `current` when it is such a grid, else in a new one.
    static QWidget* albums(const QList<ServerAlbum>& albums, QWidget* current, const Open& open);
    static QWidget* artistAlbums(const QList<ServerAlbum>& albums, QWidget* current, const Open& open);
    static QWidget* artists(const QList<ServerArtist>& artists, QWidget* current, const Open& open);
    static QWidget* playlists(const QList<ServerPlaylist>& playlists, QWidget* current, const Open& open);

signals:
    void opened(const ServerRoute& route);

private:
    static QWidget* show(const QList<ServerCard>& cards, Columns columns, QWidget* current, const Open& open);

    QList<ServerCard> cards_;
    AdaptiveGrid* grid_;
};

}  // namespace sivaro
