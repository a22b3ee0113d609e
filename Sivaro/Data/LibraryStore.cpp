/*
 * Keeps the chosen folders in step with QSettings and turns each background scan into sorted
 * tracks, albums and artists. Adding a new folder or removing one changes the list through
 * setFolders, stores it with saveFolders and then calls rescan; the constructor only restores.
 * rescan hands the readable folders' paths to a worker, which scans and arranges without touching
 * the object, and the watcher's finished handler brings the result back for publish. The scan_
 * counter ties both ends together: a handler publishes and ends loading only while its number is
 * still the current one.
 */
#include "Data/LibraryStore.h"

#include "Data/Scanner.h"
#include "Data/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>

namespace sivaro {

namespace {

// Works on the text alone and does not follow symbolic links, so a link and its target count as
// two different folders.
QString standardizedPath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// "e" followed by a combining acute accent becomes the single "é", so both spellings give the same
// key. Case is kept: "ABBA" and "Abba" stay apart.
QString canonical(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// Lower case then composed, as UTF-8: byte order of UTF-8 is code-point order.
QByteArray sortKey(const QString& text) { return canonical(text.toLower()).toUtf8(); }

// Sorts a list of positions instead of the items, so keys[i] keeps belonging to items[i] while
// sorting; both lists must have the same length. Keys {b, a, a} give the order 1, 2, 0.
template <typename T, typename Key>
QList<T> stableSortedBy(const QList<T>& items, const QList<Key>& keys)
{
    QList<qsizetype> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const qsizetype index : order)
        sorted.append(items[index]);
    return sorted;
}

QList<Track> sortedByPathInFinderOrder(QList<Track> tracks)
{
    std::stable_sort(tracks.begin(), tracks.end(),
        [](const Track& a, const Track& b) { return compareFinderOrder(a.path, b.path) < 0; });
    return tracks;
}

}  // namespace

LibraryStore::LibraryStore(QObject* parent)
    : QObject(parent)
{
    restoreFolders();
}

void LibraryStore::restoreFolders()
{
    QSettings settings;
    QList<Folder> restored;
    // A value that is not an array, a dropped entry or a name made "?" is written back at once;
    // an array that reads back as itself is not rewritten, which keeps a synced settings write
    // off every start.
    bool rewrite = settings.contains(bookmarksKey);
    // An array is stored as a group below the key, so contains() is true only for a plain value
    // sitting directly under it.
    const int count = settings.beginReadArray(bookmarksKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QVariant bookmark = settings.value(QStringLiteral("bookmark"));
        if (bookmark.typeId() != QMetaType::QString || bookmark.toString().isEmpty()) {
            rewrite = true;
            continue;
        }
        const QVariant name = settings.value(QStringLiteral("name"));
        const bool named = name.typeId() == QMetaType::QString;
        // A well-formed entry has exactly two keys, bookmark and name; an extra one also triggers
        // the rewrite, which stores just those two.
        rewrite = rewrite || !named || settings.childKeys().size() != 2;
        restored.append(resolve(bookmark.toString(), named ? name.toString() : QStringLiteral("?")));
    }
    settings.endArray();
    // Must come before saveFolders, which writes whatever folders_ holds.
    setFolders(std::move(restored));
    if (rewrite)
        saveFolders();
}

void LibraryStore::saveFolders() const
{
    QSettings settings;
    // Clears the old array first: shrinking from three folders to two would otherwise leave the
    // third entry's keys behind.
    settings.remove(bookmarksKey);
    settings.beginWriteArray(bookmarksKey, int(folders_.size()));
    for (int i = 0; i < folders_.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("bookmark"), folders_[i].bookmark);
        settings.setValue(QStringLiteral("name"), folders_[i].name);
    }
    settings.endArray();
}

LibraryStore::Folder LibraryStore::resolve(const QString& bookmark, const QString& name)
{
    // For a folder, the executable permission is the right to enter it; without it names might be
    // listed but no file inside opened. A folder failing the test is still returned, only without
    // a url.
    const QFileInfo info(bookmark);
    Folder folder { .id = QUuid::createUuid(), .url = std::nullopt, .name = name, .bookmark = bookmark };
    // Available means it can be read and listed now.
    if (info.isDir() && info.isReadable() && info.isExecutable())
        folder.url = QUrl::fromLocalFile(bookmark);
    return folder;
}

void LibraryStore::add(const QUrl& folder)
{
    const QString path = standardizedPath(folder.toLocalFile());
    // Both sides are cleaned before comparing, so a restored bookmark that was stored uncleaned
    // still matches.
    const bool known = std::any_of(folders_.begin(), folders_.end(),
        [&](const Folder& f) { return f.url && standardizedPath(f.url->toLocalFile()) == path; });
    if (known) {
        rescan();
        return;
    }
    // The Linux counterpart of a bookmark that cannot be made: nothing there to remember.
    if (!QFileInfo(path).isDir())
        return;
    QList<Folder> folders = folders_;
    // The cleaned path, not the URL as given: track paths and the cache's pruning are judged by
    // exact path text, so "a/../b/" must scan as "b".
    folders.append(Folder { .id = QUuid::createUuid(), .url = QUrl::fromLocalFile(path), .name = path, .bookmark = path });
    // The url was set without looking at permissions; the rescan below resolves the bookmark and
    // takes the url away again if the folder cannot be read.
    setFolders(std::move(folders));
    saveFolders();
    rescan();
}

void LibraryStore::remove(const Folder& folder)
{
    QList<Folder> folders = folders_;
    // Matched by id, not path. An id changes when rescan replaces an entry, so the argument should
    // come from the current list; an outdated one removes nothing.
    folders.removeIf([&](const Folder& f) { return f.id == folder.id; });
    setFolders(std::move(folders));
    saveFolders();
    rescan();
}

void LibraryStore::rescan()
{
    // Every folder is looked at again: one deleted while Sivaro runs becomes unavailable, and
    // comes back once it exists again.
    QList<Folder> folders = folders_;
    for (Folder& folder : folders) {
        Folder now = resolve(folder.bookmark, folder.name);
        // Only a change of availability replaces the entry. Otherwise the old value stays, and
        // with it the id that callers may be holding.
        if (now.url.has_value() != folder.url.has_value())
            folder = std::move(now);
    }
    setFolders(std::move(folders));
    saveFolders();

    // Unavailable folders are not passed on. The scanner prunes cache records only below the roots
    // it gets, so the records of an unplugged drive survive until it returns.
    QStringList roots;
    for (const Folder& folder : folders_) {
        if (folder.url)
            roots.append(folder.url->toLocalFile());
    }
    // If scans 4 and 5 overlap, the handler of 4 finds scan_ at 5 and returns, whichever ends
    // first; loading then stays true until 5 is done.
    const quint64 scan = ++scan_;
    setLoading(true);
    auto* watcher = new QFutureWatcher<Contents>(this);
    // Connected before setFuture, so that even a scan that ends at once is noticed.
    connect(watcher, &QFutureWatcher<Contents>::finished, this, [this, watcher, scan] {
        // Placed before the early return so superseded watchers are freed too. Deletion waits for
        // the event loop, so result() below is still valid.
        watcher->deleteLater();
        if (scan != scan_)
            return;
        // Published before loading ends, so whoever reacts to loadingChanged already sees the new
        // contents.
        publish(watcher->result());
        setLoading(false);
    });
    // The scan is never cancelled: a superseded one still finishes and writes its cache.
    watcher->setFuture(QtConcurrent::run([roots] { return arrange(Scanner::scan(roots)); }));
}

QList<Track> LibraryStore::tracks(const Album& album) const
{
    // Compared by the same keys as in group, so an album also finds its tracks whose accents are
    // spelled differently from its title.
    const QString title = canonical(album.title);
    const QString artist = canonical(album.artist);
    QList<Track> found;
    for (const Track& track : contents_.tracks) {
        if (canonical(track.album) == title && canonical(track.artist) == artist)
            found.append(track);
    }
    return sortedByPathInFinderOrder(std::move(found));
}

QList<Track> LibraryStore::tracks(const Artist& artist) const
{
    const QString name = canonical(artist.name);
    QList<Track> found;
    for (const Track& track : contents_.tracks) {
        if (canonical(track.artist) == name)
            found.append(track);
    }
    return sortedByPathInFinderOrder(std::move(found));
}

LibraryStore::Contents LibraryStore::arrange(QList<Track> scanned)
{
    // The path decides between equal dates. The scan returns cached songs before fresh ones, so
    // without it the order would depend on the state of the cache.
    std::stable_sort(scanned.begin(), scanned.end(), [](const Track& a, const Track& b) {
        if (a.dateAdded != b.dateAdded)
            return a.dateAdded > b.dateAdded;
        return compareCodePoints(a.path, b.path) < 0;
    });
    // Has to run before scanned is moved into the result.
    auto [albums, artists] = group(scanned);
    return Contents { std::move(scanned), std::move(albums), std::move(artists) };
}

std::pair<QList<Album>, QList<Artist>> LibraryStore::group(const QList<Track>& sorted)
{
    QList<Album> albums;
    QHash<QString, qsizetype> albumIndex;
    QList<Artist> artists;
    QHash<QString, qsizetype> artistIndex;
    QList<QSet<QString>> artistAlbums;
    for (const Track& track : sorted) {
        const QString album = canonical(track.album);
        const QString artist = canonical(track.artist);
        // The separator keeps the pairs apart: "ab" with "c" and "a" with "bc" would otherwise
        // both become "abc".
        const QString albumKey = album + QChar(0x0001) + artist;
        auto albumAt = albumIndex.constFind(albumKey);
        if (albumAt == albumIndex.constEnd()) {
            albumAt = albumIndex.insert(albumKey, albums.size());
            albums.append(Album { .title = track.album, .artist = track.artist, .trackCount = 0, .artworkKey = std::nullopt });
        }
        // The hash stores positions because they stay valid as the list grows; this reference is
        // taken only after any append.
        Album& grouped = albums[*albumAt];
        ++grouped.trackCount;
        // The first track with a picture supplies the cover, which is the newest one given the
        // input order.
        if (!grouped.artworkKey)
            grouped.artworkKey = track.artworkKey;

        auto artistAt = artistIndex.constFind(artist);
        if (artistAt == artistIndex.constEnd()) {
            artistAt = artistIndex.insert(artist, artists.size());
            artists.append(Artist { .name = track.artist, .albumCount = 0, .trackCount = 0 });
            artistAlbums.append(QSet<QString>());
        }
        ++artists[*artistAt].trackCount;
        // A set, so ten tracks of one album count as one album. Its position in artistAlbums
        // equals the artist's position in artists.
        artistAlbums[*artistAt].insert(album);
    }
    for (qsizetype i = 0; i < artists.size(); ++i)
        artists[i].albumCount = int(artistAlbums[i].size());

    // Keys are built once per item rather than in every comparison; the pair compares titles first
    // and artists only on equal titles.
    QList<std::pair<QByteArray, QByteArray>> albumKeys;
    albumKeys.reserve(albums.size());
    for (const Album& album : albums)
        albumKeys.append({ sortKey(album.title), sortKey(album.artist) });
    QList<QByteArray> artistKeys;
    artistKeys.reserve(artists.size());
    for (const Artist& artist : artists)
        artistKeys.append(sortKey(artist.name));
    return { stableSortedBy(albums, albumKeys), stableSortedBy(artists, artistKeys) };
}

void LibraryStore::setFolders(QList<Folder> folders)
{
    folders_ = std::move(folders);
    emit foldersChanged();
}

void LibraryStore::setLoading(bool loading)
{
    if (loading_ == loading)
        return;
    loading_ = loading;
    emit loadingChanged();
}

void LibraryStore::publish(Contents contents)
{
    // Unchanged lists are neither replaced nor announced. A slot on tracksChanged may still see
    // the old albums and artists; all three agree once revisionChanged is emitted.
    if (contents_.tracks != contents.tracks) {
        contents_.tracks = std::move(contents.tracks);
        emit tracksChanged();
    }
    if (contents_.albums != contents.albums) {
        contents_.albums = std::move(contents.albums);
        emit albumsChanged();
    }
    if (contents_.artists != contents.artists) {
        contents_.artists = std::move(contents.artists);
        emit artistsChanged();
    }
    ++revision_;
    emit revisionChanged();
}

}  // namespace sivaro
