#pragma once

#include "Views/Online/ServerCard.h"

#include <QListView>

#include <functional>

namespace sivaro {

class ServerCardModel;

// The cards of a media-server list: a scrolling grid of adaptive columns for a tab or a page,
// a grid as tall as its rows inside a page's own scroll area, or a sideways strip. Only the
// cards in view are painted, so their covers are asked for as they scroll in.
class ServerCardGrid : public QListView {
    Q_OBJECT
public:
    enum class Shape { scrolling, fitted, strip };
    using Open = std::function<void(const ServerRoute&)>;

    struct Columns {
        int minimum;
        int maximum;
    };
    static constexpr Columns kAlbumColumns {164, 210};
    static constexpr Columns kArtistColumns {144, 184};

    ServerCardGrid(Shape shape, Columns columns, QWidget* parent = nullptr);

    void setCards(const QList<ServerCard>& cards);
    [[nodiscard]] ServerCardModel* cards() const { return model_; }
    [[nodiscard]] int cellWidth() const { return cell_; }

    // Shows the list in `current` when it is such a grid, else in a new one.
    static QWidget* albums(const QList<ServerAlbum>& albums, QWidget* current, const Open& open);
    static QWidget* artistAlbums(const QList<ServerAlbum>& albums, QWidget* current, const Open& open);
    static QWidget* artists(const QList<ServerArtist>& artists, QWidget* current, const Open& open);
    static QWidget* playlists(const QList<ServerPlaylist>& playlists, QWidget* current, const Open& open);

    [[nodiscard]] bool hasHeightForWidth() const override { return shape_ == Shape::fitted; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void opened(const ServerRoute& route);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static QWidget* show(const QList<ServerCard>& cards, Columns columns, QWidget* current, const Open& open);
    [[nodiscard]] int columnsFor(int width) const;
    [[nodiscard]] int cellFor(int width) const;
    [[nodiscard]] int cardHeight() const;
    void relayout();

    Shape shape_;
    Columns columns_;
    ServerCardModel* model_;
    int cell_ = 0;
};

}  // namespace sivaro
