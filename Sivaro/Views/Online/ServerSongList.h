#pragma once

#include <QListView>
#include <QUrl>

#include <optional>

class QStandardItemModel;

namespace sivaro {

class AppModel;

// The song rows of a media-server page, as tall as its rows inside the page's scroll area. A
// row is marked while its path is the current track's; pressing one asks to play the list
// from it.
class ServerSongList : public QListView {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString subtitle;
        std::optional<QUrl> coverUrl;
        QString seed;
        qint64 durationMs = 0;
        std::optional<int> index;
        QString path;
    };
    static constexpr int kRowHeight = 56;

    ServerSongList(AppModel& model, int spacing, QWidget* parent = nullptr);

    void setRows(const QList<Row>& rows);
    [[nodiscard]] const QList<Row>& rows() const { return rows_; }
    // Whether the row shows the playing mark.
    [[nodiscard]] bool isCurrent(int row) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void played(int row);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    AppModel& model_;
    int spacing_;
    QList<Row> rows_;
    QStandardItemModel* items_;
};

}  // namespace sivaro
