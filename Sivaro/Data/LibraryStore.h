#pragma once

#include "Data/Album.h"
#include "Data/Artist.h"
#include "Data/Track.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <utility>

namespace sivaro {

// The local library: the music folders the user chose and the songs, albums and artists in
// them. Folders persist in the settings under "musicFolders" as absolute paths. A rescan walks
// them in the background; only the newest scan's result is published, though every scan runs to
// its end and writes the cache. Lives on the main thread; setters notify only on change, except
// `folders` (every assignment) and `revision` (every publish).
class LibraryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<sivaro::LibraryStore::Folder> folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(QList<sivaro::Track> tracks READ tracks NOTIFY tracksChanged)
    Q_PROPERTY(QList<sivaro::Album> albums READ albums NOTIFY albumsChanged)
    Q_PROPERTY(QList<sivaro::Artist> artists READ artists NOTIFY artistsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(qint64 revision READ revision NOTIFY revisionChanged)

public:
    struct Folder {
        // New for every folder value made (added, restored, resolved again); never stored.
        QUuid id;
        // The folder when it exists and can be read; absent otherwise, kept and tried again at
        // every rescan.
        std::optional<QUrl> url;
        // The full cleaned path as added, shown in the settings; "?" for a stored entry without.
        QString name;
        // The stored absolute path the folder is found by again.
        QString bookmark;

        friend bool operator==(const Folder&, const Folder&) = default;
    };

    // What one publish assigns: tracks newest first, albums and artists in name order.
    struct Contents {
        QList<Track> tracks;
        QList<Album> albums;
        QList<Artist> artists;
    };

    static inline const QString bookmarksKey = QStringLiteral("musicFolders");

    // Restores the folders; does not scan.
    explicit LibraryStore(QObject* parent = nullptr);

    [[nodiscard]] const QList<Folder>& folders() const { return folders_; }
    [[nodiscard]] const QList<Track>& tracks() const { return contents_.tracks; }
    [[nodiscard]] const QList<Album>& albums() const { return contents_.albums; }
    [[nodiscard]] const QList<Artist>& artists() const { return contents_.artists; }
    [[nodiscard]] bool loading() const { return loading_; }
    [[nodiscard]] qint64 revision() const { return revision_; }

    void rescan();
    // A folder already in the list (same cleaned path, resolved) only rescans; a folder that
    // does not exist is not added.
    void add(const QUrl& folder);
    void remove(const Folder& folder);

    // In file-manager order of their paths.
    [[nodiscard]] QList<Track> tracks(const Album& album) const;
    [[nodiscard]] QList<Track> tracks(const Artist& artist) const;

    static Folder resolve(const QString& bookmark, const QString& name);
    // Sorting and grouping of one scan result; pure, so it runs on the scan's thread.
    static Contents arrange(QList<Track> scanned);
    // Over tracks sorted newest first: albums by lower-cased title then artist, artists by
    // lower-cased name. Names are grouped by canonical equivalence (composed and decomposed
    // accents are one album) and ordered by code point; ties keep their first appearance.
    static std::pair<QList<Album>, QList<Artist>> group(const QList<Track>& sorted);

signals:
    void foldersChanged();
    void tracksChanged();
    void albumsChanged();
    void artistsChanged();
    void loadingChanged();
    void revisionChanged();

private:
    void restoreFolders();
    void saveFolders() const;
    void setFolders(QList<Folder> folders);
    void setLoading(bool loading);
    void publish(Contents contents);

    QList<Folder> folders_;
    Contents contents_;
    bool loading_ = false;
    qint64 revision_ = 0;
    // Identifies the newest rescan; a scan finishing under an older number is not published.
    quint64 scan_ = 0;
};

}  // namespace sivaro
