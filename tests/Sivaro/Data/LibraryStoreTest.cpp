/*
 * Runs the library store against real audio files in scratch user folders, and its grouping and
 * sorting against tracks made in memory. The store tests add, remove or rescan folders, wait for
 * the background scan to settle, then compare the published folders, tracks, albums and artists or
 * count the change signals. Restarts are played by destroying one store and creating another over
 * the same settings. The grouping tests call the static functions directly and need neither files
 * nor an event loop.
 */
#include "Data/LibraryStore.h"

#include "Data/ArtworkStore.h"
#include "Data/ScanCache.h"
#include "Data/Scanner.h"

#include "AudioFixtures.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using sivaro::Album;
using sivaro::Artist;
using sivaro::ArtworkStore;
using sivaro::LibraryStore;
using sivaro::Track;

namespace {

// Runs the event loop until the store stops loading, and gives false after a minute. It returns at
// once for an idle store, so it only works because add, remove and rescan raise the loading flag
// before they return.
bool settle(const LibraryStore& store) { return QTest::qWaitFor([&] { return !store.loading(); }, 60000); }

// The path doubles as the title, which keeps tracks apart in failure messages. Tracks left at the
// default date of 0 tie on date.
Track track(const QString& path, const QString& album, const QString& artist, double dateAdded = 0,
    std::optional<QString> artworkKey = std::nullopt)
{
    return Track { .path = path, .title = path, .artist = artist, .album = album, .durationMs = 31000,
        .dateAdded = dateAdded, .artworkKey = std::move(artworkKey), .artworkURL = std::nullopt };
}

// Title and artist are joined into one string, so a case can state the expected albums and their
// order as a plain list.
QStringList albumTitles(const QList<Album>& albums)
{
    QStringList out;
    for (const Album& album : albums)
        out.append(album.title + QLatin1Char('/') + album.artist);
    return out;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own scratch
// folders.
class LibraryStoreTest : public ::testing::Test {
protected:
    // The relative part is appended as given and not cleaned, which lets tests pass spellings such
    // as "b/../b/". Without an argument the result ends in a slash.
    QString music(const QString& relative = {}) const { return home_.root() + QStringLiteral("/Music/") + relative; }

    // 31 * 8000 frames at 8000 Hz last 31 seconds, one more than the scanner's minimum for a song.
    // The low rate keeps the files small.
    bool makeSong(const QString& relative, const QString& title, const QString& album = {}, const QString& artist = {})
    {
        AudioFixtures::Options options;
        options.sampleRate = 8000;
        options.frames = 31 * 8000;
        options.title = title;
        options.album = album;
        options.artist = artist;
        return AudioFixtures::makeAudio(music(relative), options);
    }

    ScratchUserFolders home_;
};

}  // namespace

TEST_F(LibraryStoreTest, AFixtureLibraryInAllFourteenFormatsIsFoundTaggedAndGrouped)
{
    // Zed's "Alpha" carries its art in the files, anna's "beta" has a cover image beside it,
    // Bob's "Gamma" has neither, and two untagged files make the album "" by "".
    const QString picture = home_.root() + QStringLiteral("/front.jpg");
    ASSERT_TRUE(AudioFixtures::makeImage(picture, 900, 700, QStringLiteral("orange")));
    ASSERT_TRUE(AudioFixtures::makeImage(music("beta/cover.jpg"), 300, 300, QStringLiteral("teal")));
    struct Song {
        const char* extension;
        const char* folder;
        const char* album;
        const char* artist;
    };
    const Song songs[] = {
        { "mp3", "Alpha", "Alpha", "Zed" }, { "m4a", "Alpha", "Alpha", "Zed" }, { "m4b", "Alpha", "Alpha", "Zed" },
        { "flac", "Alpha", "Alpha", "Zed" }, { "aif", "Alpha", "Alpha", "Zed" }, { "aiff", "beta", "beta", "anna" },
        { "alac", "beta", "beta", "anna" }, { "wav", "beta", "beta", "anna" }, { "caf", "beta", "beta", "anna" },
        { "ogg", "beta", "beta", "anna" }, { "aac", "Gamma", "Gamma", "Bob" }, { "opus", "Gamma", "Gamma", "Bob" },
        { "mp2", "Loose", "", "" }, { "ac3", "Loose", "", "" },
    };
    for (const Song& song : songs) {
        const QString extension = QString::fromLatin1(song.extension);
        AudioFixtures::Options options;
        options.title = QStringLiteral("Song ") + extension;
        options.album = QString::fromLatin1(song.album);
        options.artist = QString::fromLatin1(song.artist);
        options.picture = QLatin1String(song.folder) == QLatin1String("Alpha") ? picture : QString();
        const QString path = music(QStringLiteral("%1/%2.%2").arg(QLatin1String(song.folder), extension));
        ASSERT_TRUE(AudioFixtures::makeAudio(path, options)) << song.extension;
    }
    // Starts like an Ogg file but holds no usable stream. It must not show up as a fifteenth
    // track.
    QFile broken(music("Loose/broken.ogg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("OggS").repeated(1000));
    broken.close();

    LibraryStore store;
    store.add(QUrl::fromLocalFile(music()));
    ASSERT_TRUE(settle(store));

    ASSERT_EQ(store.tracks().size(), 14);
    // Keys are made from the bytes of the original picture, not from the shrunken thumbnail, so
    // they can be computed here without asking the store.
    const QString alphaArt = ArtworkStore::key(fileBytes(picture));
    const QString betaArt = ArtworkStore::key(fileBytes(music("beta/cover.jpg")));
    for (const Song& song : songs) {
        const QString extension = QString::fromLatin1(song.extension);
        SCOPED_TRACE(song.extension);
        const auto found = std::find_if(store.tracks().begin(), store.tracks().end(),
            [&](const Track& t) { return t.path.endsWith(QLatin1Char('.') + extension); });
        ASSERT_NE(found, store.tracks().end());
        // Where the format holds no tags, the title falls back to the file name without its
        // extension. Files are named after their extension here, so ac3.ac3 would be titled "ac3".
        const bool tagged = AudioFixtures::holdsTags(extension);
        EXPECT_EQ(found->title, tagged ? QStringLiteral("Song ") + extension : extension);
        EXPECT_EQ(found->album, QString::fromLatin1(song.album));
        EXPECT_EQ(found->artist, QString::fromLatin1(song.artist));
        // Raw AAC and AC-3 carry no length; it is estimated from their bit rate.
        EXPECT_NEAR(found->durationMs, 31000, extension == "aac" || extension == "ac3" ? 1000 : 60);
        const QLatin1String folder(song.folder);
        if (folder == QLatin1String("Alpha"))
            EXPECT_EQ(found->artworkKey, alphaArt);
        else if (folder == QLatin1String("beta"))
            EXPECT_EQ(found->artworkKey, betaArt);
        else
            EXPECT_FALSE(found->artworkKey.has_value());
    }
    // Tracks list newest first. Equal dates are allowed, since files made in quick succession may
    // share one.
    for (qsizetype i = 1; i < store.tracks().size(); ++i)
        EXPECT_GE(store.tracks()[i - 1].dateAdded, store.tracks()[i].dateAdded);

    // Sorting ignores case: "beta" comes between "Alpha" and "Gamma", and "anna" before "Bob",
    // where a plain comparison would put the lower-case names last. The empty name sorts first.
    EXPECT_EQ(store.albums(), (QList<Album> { { "", "", 2, std::nullopt }, { "Alpha", "Zed", 5, alphaArt },
                                  { "beta", "anna", 5, betaArt }, { "Gamma", "Bob", 2, std::nullopt } }));
    EXPECT_EQ(store.artists(), (QList<Artist> { { "", 1, 2 }, { "anna", 1, 5 }, { "Bob", 1, 2 }, { "Zed", 1, 5 } }));
    // By the order checked above, album 1 is "Alpha" with five tracks and artist 2 is "Bob" with
    // two.
    EXPECT_EQ(store.tracks(store.albums()[1]).size(), 5);
    EXPECT_EQ(store.tracks(store.artists()[2]).size(), 2);
}

TEST_F(LibraryStoreTest, FoldersPersistAcrossARestartOfTheStore)
{
    ASSERT_TRUE(makeSong("a/one.wav", "One"));
    ASSERT_TRUE(QDir().mkpath(music("b")));
    {
        // The block destroys the first store before the second one reads the settings.
        LibraryStore store;
        store.add(QUrl::fromLocalFile(music("a")));
        // An untidy spelling of the path, with a detour and a trailing slash. It must be stored in
        // its clean form, or the same folder could be listed twice under different spellings.
        store.add(QUrl::fromLocalFile(music("b/../b/")));
        ASSERT_TRUE(settle(store));
        EXPECT_EQ(store.folders()[1].url, QUrl::fromLocalFile(home_.root() + QStringLiteral("/Music/b")));
    }
    LibraryStore restarted;
    ASSERT_EQ(restarted.folders().size(), 2);
    EXPECT_EQ(restarted.folders()[0].name, home_.root() + QStringLiteral("/Music/a"));
    EXPECT_EQ(restarted.folders()[1].name, home_.root() + QStringLiteral("/Music/b"));
    EXPECT_EQ(restarted.folders()[1].url, QUrl::fromLocalFile(home_.root() + QStringLiteral("/Music/b")));
    // Only the folder list is restored at start; tracks appear after a rescan.
    EXPECT_TRUE(restarted.tracks().isEmpty());
    restarted.rescan();
    ASSERT_TRUE(settle(restarted));
    EXPECT_EQ(restarted.tracks().size(), 1);
}

TEST_F(LibraryStoreTest, StoredEntriesWithoutAPathAreDroppedAndWithoutANameComeBackAsAQuestionMark)
{
    ASSERT_TRUE(QDir().mkpath(music("x")));
    {
        QSettings settings;
        // Three entries are written: one without a path, one without a name and one complete. The
        // last two share a path, and both are expected back, so loading does not merge stored
        // duplicates.
        settings.beginWriteArray(LibraryStore::bookmarksKey, 3);
        settings.setArrayIndex(0);
        settings.setValue("name", "no path");
        settings.setArrayIndex(1);
        settings.setValue("bookmark", music("x"));
        settings.setArrayIndex(2);
        settings.setValue("bookmark", music("x"));
        settings.setValue("name", "named");
        settings.endArray();
    }
    LibraryStore store;
    ASSERT_EQ(store.folders().size(), 2);
    EXPECT_EQ(store.folders()[0].name, QStringLiteral("?"));
    EXPECT_EQ(store.folders()[1].name, QStringLiteral("named"));
    QSettings settings;
    // The constructor has already written the shortened list back, so the dropped entry is gone
    // from the settings too.
    EXPECT_EQ(settings.beginReadArray(LibraryStore::bookmarksKey), 2);
}

// The settings file is replaced (new inode) whenever it is written.
TEST_F(LibraryStoreTest, AStoredListThatReadsBackAsItselfIsNotWrittenAgainAtStart)
{
    ASSERT_TRUE(QDir().mkpath(music("x")));
    QString file;
    {
        QSettings settings;
        settings.beginWriteArray(LibraryStore::bookmarksKey, 2);
        settings.setArrayIndex(0);
        settings.setValue("bookmark", music("x"));
        settings.setValue("name", "present");
        settings.setArrayIndex(1);
        // This folder does not exist. A missing folder is still a valid entry, so it must not
        // cause the list to be written again.
        settings.setValue("bookmark", music("gone"));
        settings.setValue("name", "missing");
        settings.endArray();
        // The name is taken while the settings object is alive. Its destruction at the end of the
        // block writes the values to disk, which has to happen before the file is examined below.
        file = settings.fileName();
    }
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    LibraryStore store;
    ASSERT_EQ(store.folders().size(), 2);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(LibraryStoreTest, AMissingFolderIsKeptWithoutURLAndResolvedWhenItAppears)
{
    ASSERT_TRUE(QDir().mkpath(music("later")));
    ASSERT_TRUE(makeSong("later/one.wav", "One"));
    {
        LibraryStore store;
        store.add(QUrl::fromLocalFile(music("later")));
        ASSERT_TRUE(settle(store));
    }
    // Renaming the folder makes the stored path point nowhere while the entry itself stays in the
    // settings.
    ASSERT_TRUE(QDir().rename(music("later"), music("away")));
    LibraryStore store;
    ASSERT_EQ(store.folders().size(), 1);
    EXPECT_FALSE(store.folders()[0].url.has_value());
    // Remembered to show further down that an entry which becomes resolved gets a new id. Code
    // that holds on to a folder's id cannot count on finding it after a rescan.
    const QUuid before = store.folders()[0].id;
    store.rescan();
    ASSERT_TRUE(settle(store));
    EXPECT_TRUE(store.tracks().isEmpty());
    // A rescan while the folder is still away neither drops the entry nor invents a URL for it.
    EXPECT_FALSE(store.folders()[0].url.has_value());

    // Back in place but not yet resolved again: adding its path makes a second entry, and the
    // rescan that follows resolves both without listing a file twice.
    ASSERT_TRUE(QDir().rename(music("away"), music("later")));
    store.add(QUrl::fromLocalFile(music("later")));
    ASSERT_TRUE(settle(store));
    ASSERT_EQ(store.folders().size(), 2);
    EXPECT_TRUE(store.folders()[0].url.has_value());
    EXPECT_NE(store.folders()[0].id, before);
    EXPECT_EQ(store.tracks().size(), 1);
}

TEST_F(LibraryStoreTest, AddingAKnownFolderOnlyRescansAndAMissingOneAddsNothing)
{
    ASSERT_TRUE(makeSong("one.wav", "One"));
    LibraryStore store;
    store.add(QUrl::fromLocalFile(music()));
    ASSERT_TRUE(settle(store));
    const QList<LibraryStore::Folder> folders = store.folders();
    // Attached after the first scan has settled, so only what follows is counted.
    QSignalSpy revisions(&store, &LibraryStore::revisionChanged);
    // "Music/." is the same folder in another spelling. It must be recognised, leave the list and
    // its ids alone, and still start one scan.
    store.add(QUrl::fromLocalFile(music(".")));
    ASSERT_TRUE(settle(store));
    EXPECT_EQ(store.folders(), folders);
    EXPECT_EQ(revisions.count(), 1);
    store.add(QUrl::fromLocalFile(home_.root() + QStringLiteral("/nowhere")));
    EXPECT_EQ(store.folders(), folders);
    // Checked without settling first: adding a folder that does not exist must not start a scan at
    // all.
    EXPECT_FALSE(store.loading());
}

TEST_F(LibraryStoreTest, RemovingAFolderRemovesItsTracksAndTheCacheKeepsThem)
{
    ASSERT_TRUE(makeSong("a/one.wav", "One"));
    ASSERT_TRUE(makeSong("b/two.wav", "Two"));
    LibraryStore store;
    store.add(QUrl::fromLocalFile(music("a")));
    store.add(QUrl::fromLocalFile(music("b")));
    ASSERT_TRUE(settle(store));
    ASSERT_EQ(store.tracks().size(), 2);
    store.remove(store.folders()[0]);
    ASSERT_TRUE(settle(store));
    ASSERT_EQ(store.tracks().size(), 1);
    EXPECT_EQ(store.tracks()[0].title, QStringLiteral("Two"));
    // Index 0 is now the folder "b", which moved up when "a" was removed.
    store.remove(store.folders()[0]);
    ASSERT_TRUE(settle(store));
    EXPECT_TRUE(store.folders().isEmpty());
    EXPECT_TRUE(store.tracks().isEmpty());
    EXPECT_TRUE(store.albums().isEmpty());
    EXPECT_TRUE(store.artists().isEmpty());
    // A scan prunes only entries below the folders it was given. Those of a removed folder stay in
    // the cache file, so both songs are still there.
    EXPECT_EQ(sivaro::ScanCache::load(sivaro::Scanner::cachePath()).size(), 2);
}

TEST_F(LibraryStoreTest, TwoQuickRescansPublishOnceAndLoadingStaysTrueBetween)
{
    ASSERT_TRUE(makeSong("one.wav", "One"));
    LibraryStore store;
    store.add(QUrl::fromLocalFile(music()));
    ASSERT_TRUE(settle(store));
    QSignalSpy loading(&store, &LibraryStore::loadingChanged);
    QSignalSpy revisions(&store, &LibraryStore::revisionChanged);
    store.rescan();
    // Comes while the first scan is still pending and replaces it; only the result of the later
    // one may be published.
    store.rescan();
    ASSERT_TRUE(settle(store));
    // The superseded scan finishes too; give it time to (not) publish.
    QTest::qWait(200);
    // One change to true and one to false. A count of four would mean loading had dropped between
    // the two scans.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(revisions.count(), 1);
}

TEST_F(LibraryStoreTest, ARescanWithTheSameTracksNotifiesOnlyFoldersAndRevision)
{
    ASSERT_TRUE(makeSong("one.wav", "One", "Album", "Artist"));
    LibraryStore store;
    store.add(QUrl::fromLocalFile(music()));
    ASSERT_TRUE(settle(store));
    // The spies are created after the first scan has settled, so the signals of the initial fill
    // are not counted.
    QSignalSpy folders(&store, &LibraryStore::foldersChanged);
    QSignalSpy tracks(&store, &LibraryStore::tracksChanged);
    QSignalSpy albums(&store, &LibraryStore::albumsChanged);
    QSignalSpy artists(&store, &LibraryStore::artistsChanged);
    QSignalSpy revisions(&store, &LibraryStore::revisionChanged);
    const qint64 revision = store.revision();
    store.rescan();
    ASSERT_TRUE(settle(store));
    EXPECT_EQ(folders.count(), 1);
    // Tracks, albums and artists are unchanged, so none of their signals may fire and views of
    // them need not be rebuilt. The sum is zero only if each count is.
    EXPECT_EQ(tracks.count() + albums.count() + artists.count(), 0);
    EXPECT_EQ(revisions.count(), 1);
    // The revision goes up by one for a published scan even when it found nothing new.
    EXPECT_EQ(store.revision(), revision + 1);
}

TEST(LibraryStoreGrouping, AlbumsAndArtistsGroupAndSortAsNamesCompare)
{
    // Two spellings of the same text: one character for the accented e, or a plain e followed by a
    // combining accent. Comparing raw strings would make them two albums.
    const QString composed = QStringLiteral("Caf\u00e9");
    const QString decomposed = QStringLiteral("Cafe\u0301");
    // In UTF-16 this character starts with the surrogate 0xD83C, which is below 0xE000, so
    // comparing code units would sort it before the private-use title. By code point, 0x1F3B5 is
    // the larger and comes last.
    const QString astral = QStringLiteral("\U0001F3B5 Notes");
    const QString privateUse = QStringLiteral("\uE000 Notes");
    struct Case {
        const char* name;
        QList<Track> tracks;
        QStringList albums;
        QList<Artist> artists;
    };
    // Artists are given as name, album count and track count. Case does not merge titles: "abc",
    // "ABC" and "Zed" give artist "A" three albums. Where two spellings do merge, the first
    // track's spelling is shown, which is why the expected album is composed and its artist
    // decomposed.
    const Case cases[] = {
        { "untagged tracks form one album per artist and one nameless artist",
            { track("/1", "", ""), track("/2", "", ""), track("/3", "", "X") }, { "/", "/X" },
            { { "", 1, 2 }, { "X", 1, 1 } } },
        { "titles differing only in case are two adjacent albums",
            { track("/1", "abc", "A"), track("/2", "Zed", "A"), track("/3", "ABC", "A") }, { "abc/A", "ABC/A", "Zed/A" },
            { { "A", 3, 3 } } },
        { "composed and decomposed accents are one album and one artist",
            { track("/1", composed, decomposed), track("/2", decomposed, composed) }, { composed + "/" + decomposed },
            { { decomposed, 1, 2 } } },
        { "characters beyond U+FFFF sort by code point after private use",
            { track("/1", astral, "A"), track("/2", privateUse, "A") }, { privateUse + "/A", astral + "/A" },
            { { "A", 2, 2 } } },
        { "same title by two artists sorts by artist",
            { track("/1", "Best", "b"), track("/2", "Best", "A") }, { "Best/A", "Best/b" },
            { { "A", 1, 1 }, { "b", 1, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [albums, artists] = LibraryStore::group(c.tracks);
        EXPECT_EQ(albumTitles(albums), c.albums);
        EXPECT_EQ(artists, c.artists);
    }
}

TEST(LibraryStoreGrouping, AnAlbumTakesTheFirstArtworkKeyOfItsNewestFirstTracks)
{
    // Sorted newest first, the dates run 3, 2, 1. The newest track has no art, so the album takes
    // "mid.jpg" from the next one, although "old.jpg" comes first in the input.
    const LibraryStore::Contents contents = LibraryStore::arrange({ track("/old", "A", "X", 1, "old.jpg"),
        track("/new-no-art", "A", "X", 3), track("/mid", "A", "X", 2, "mid.jpg") });
    EXPECT_EQ(contents.tracks[0].path, QStringLiteral("/new-no-art"));
    ASSERT_EQ(contents.albums.size(), 1);
    EXPECT_EQ(contents.albums[0].artworkKey, QStringLiteral("mid.jpg"));
    EXPECT_EQ(contents.albums[0].trackCount, 3);
}

TEST(LibraryStoreGrouping, TracksWithEqualDatesListByPathInCodePointOrder)
{
    // "/m/B" has the later date 6 and leads. The other three tie on 5 and fall back to the path:
    // b, then U+E000, then U+1F3B5, the reverse of the order they are passed in.
    const LibraryStore::Contents contents = LibraryStore::arrange(
        { track("/m/\U0001F3B5", "A", "X", 5), track("/m/\uE000", "A", "X", 5), track("/m/b", "A", "X", 5), track("/m/B", "A", "X", 6) });
    QStringList order;
    for (const Track& t : contents.tracks)
        order.append(t.path);
    EXPECT_EQ(order, (QStringList { "/m/B", "/m/b", "/m/\uE000", "/m/\U0001F3B5" }));
}

TEST_F(LibraryStoreTest, TracksOfAnAlbumOrArtistListInFileManagerOrder)
{
    for (const char* name : { "Track 10.wav", "track 2.wav", "Track 1.wav" })
        ASSERT_TRUE(makeSong(QString::fromLatin1(name), QString::fromLatin1(name), QStringLiteral("Caf\u00e9"), QStringLiteral("X")));
    LibraryStore store;
    store.add(QUrl::fromLocalFile(music()));
    ASSERT_TRUE(settle(store));
    QStringList order;
    // The files are tagged with the composed spelling and looked up with the decomposed one. The
    // lookup must treat names as equal just as the grouping does, or an album could be listed and
    // yet appear empty.
    for (const Track& t : store.tracks(Album { .title = QStringLiteral("Cafe\u0301"), .artist = "X", .trackCount = 3, .artworkKey = {} }))
        order.append(QFileInfo(t.path).fileName());
    // Digits compare as numbers and case is ignored. Plain text order would give 1, 10, 2.
    EXPECT_EQ(order, (QStringList { "Track 1.wav", "track 2.wav", "Track 10.wav" }));
    EXPECT_EQ(store.tracks(Artist { .name = "X", .albumCount = 1, .trackCount = 3 }).size(), 3);
}
