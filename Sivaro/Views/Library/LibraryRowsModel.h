#pragma once

#include "Views/Library/LibraryResults.h"

#include <QAbstractListModel>

namespace sivaro {

// The rows of one library list: songs, artists, or search results with their section heads.
// Rows point into the lists they were built from, so a list of any length costs one small
// record per row.
class LibraryRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Kind { head, artist, album, track };
    // Section heads: the upper-cased group title and the whole count of its matches.
    struct Head {
        QString title;
        qsizetype count = 0;
    };
    // Which groups a search shows; under `all`, long artist and album groups are shortened.
    enum class Groups { all, songs, albums, artists };

    static constexpr int KindRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void showTracks(const QList<Track>& tracks);
    void showArtists(const QList<Artist>& artists);
    // Artists, then albums, then songs, each under its head.
    void showResults(const LibraryResults& results, Groups groups);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    [[nodiscard]] Kind kind(int row) const { return rows_[row].kind; }
    [[nodiscard]] const Track& track(int row) const { return content_.tracks[rows_[row].index]; }
    [[nodiscard]] const Album& album(int row) const { return content_.albums[rows_[row].index]; }
    [[nodiscard]] const Artist& artist(int row) const { return content_.artists[rows_[row].index]; }
    [[nodiscard]] const Head& head(int row) const { return heads_[rows_[row].index]; }

private:
    struct Row {
        Kind kind;
        qsizetype index;
    };

    void append(Kind kind, qsizetype count);
    void appendHead(const QString& key, qsizetype count);

    LibraryResults content_;
    QList<Head> heads_;
    QList<Row> rows_;
};

}  // namespace sivaro
