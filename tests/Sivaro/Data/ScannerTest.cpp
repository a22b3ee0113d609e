/*
 * Scans real files in scratch user folders and checks which are listed, what is read from them and
 * what the cache file remembers. Many tests scan twice and change something in between. Damaging a
 * file while its size and modification time stay the same shows whether the second scan opened it,
 * since an opened file would then fail to read. Other tests edit the cache through its own load
 * and save, then check what the next scan makes of it.
 */
#include "Data/Scanner.h"

#include "Data/ArtworkStore.h"
#include "Online/OnlineFiles.h"

#include "AudioFixtures.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

using sivaro::OnlineFiles;
using sivaro::ScanCache;
using sivaro::Scanner;
using sivaro::Track;

namespace {

// Overwrites a file with other bytes of the same length and puts its modification time back,
// so only a reader that opens the file can tell.
bool replaceUnseen(const QString& path, const QByteArray& bytes)
{
    struct stat before { };
    const QByteArray name = QFile::encodeName(path);
    // The length is checked before anything is written, because a change in size alone would give
    // the replacement away.
    if (stat(name.constData(), &before) != 0 || bytes.size() != before.st_size || !writeFileBytes(path, bytes))
        return false;
    // Both times were taken before the write and go back with nanosecond precision, access time
    // first, as utimensat expects. The inode change time cannot be restored this way, so the trick
    // relies on the scanner going by size and modification time.
    const struct timespec times[2] = { before.st_atim, before.st_mtim };
    return utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
}

// Sorted, so that comparisons do not depend on the order in which a scan returns its tracks.
QList<QString> paths(const QList<Track>& tracks)
{
    QList<QString> out;
    for (const Track& track : tracks)
        out.append(track.path);
    std::sort(out.begin(), out.end());
    return out;
}

class ScannerTest : public ::testing::Test {
protected:
    QString music(const QString& relative = {}) const { return home_.root() + QStringLiteral("/Music/") + relative; }

    // A small mono WAV: cheap to make, read exactly by TagLib.
    static bool makeWav(const QString& path, qint64 frames, const QString& title = {}, int rate = 8000)
    {
        QDir().mkpath(QFileInfo(path).path());
        AudioFixtures::Options options;
        options.sampleRate = rate;
        options.frames = frames;
        options.title = title;
        return AudioFixtures::makeAudio(path, options);
    }
    // 31 seconds at the default 8000 Hz, just long enough to count as a song.
    bool makeSong(const QString& relative, const QString& title = {}) { return makeWav(music(relative), 31 * 8000, title); }

    // Reads the file from disk on each call, so a check sees what the latest scan or save left
    // there.
    ScanCache::Entries cacheFile() const { return ScanCache::load(Scanner::cachePath()); }

    ScratchUserFolders home_;
};

}  // namespace

TEST_F(ScannerTest, ThirtySecondsIsASongAndAnythingShorterIsRememberedAsNoSong)
{
    // 1440000 frames at 48000 Hz are exactly 30 seconds. The second file is 48 frames shorter,
    // which is one millisecond, and falls below the limit with 29999 ms.
    ASSERT_TRUE(makeWav(music("exact.wav"), 1440000, {}, 48000));
    ASSERT_TRUE(makeWav(music("short.wav"), 1439952, {}, 48000));
    const QList<Track> first = Scanner::scan({ music() });
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].durationMs, 30000);
    EXPECT_EQ(first[0].path, music("exact.wav"));
    ASSERT_TRUE(cacheFile().contains(music("short.wav")));
    // The record exists but has no track: the file was read and found too short.
    EXPECT_FALSE(cacheFile().value(music("short.wav")).track.has_value());

    // Were the short file opened again, its damaged bytes would drop it from the cache.
    ASSERT_TRUE(replaceUnseen(music("short.wav"), QByteArray(fileBytes(music("short.wav")).size(), 'x')));
    EXPECT_EQ(Scanner::scan({ music() }).size(), 1);
    EXPECT_TRUE(cacheFile().contains(music("short.wav")));
}

TEST_F(ScannerTest, UnchangedFilesComeFromTheCacheWithoutBeingOpened)
{
    ASSERT_TRUE(makeSong("a/one.wav", "One"));
    ASSERT_TRUE(makeSong("a/two.wav", "Two"));
    const QList<Track> first = Scanner::scan({ music() });
    ASSERT_EQ(first.size(), 2);

    // Zeros are no audio, so the song can only stay in the second result if it comes from the
    // cache.
    ASSERT_TRUE(replaceUnseen(music("a/one.wav"), QByteArray(fileBytes(music("a/one.wav")).size(), '\0')));
    const QList<Track> second = Scanner::scan({ music() });
    EXPECT_EQ(paths(second), paths(first));
    for (const Track& track : second)
        EXPECT_TRUE(std::find(first.begin(), first.end(), track) != first.end()) << track.path.toStdString();
}

TEST_F(ScannerTest, ACorruptCacheCountsAsEmptyAndIsRewritten)
{
    ASSERT_TRUE(makeSong("one.wav", "One"));
    ASSERT_EQ(Scanner::scan({ music() }).size(), 1);
    const QByteArray good = fileBytes(Scanner::cachePath());
    QByteArray spoiled = good;
    // Turns a size such as 496044 into "size":0.5,"x":496044. The JSON stays well formed but the
    // size is no longer whole, so the decoder rejects the file for its content and not for its
    // syntax.
    spoiled.replace("\"size\":", "\"size\":0.5,\"x\":");
    ASSERT_TRUE(writeFileBytes(Scanner::cachePath(), spoiled));
    // With a working cache this song would still be listed, so an empty result below proves that
    // the cache was ignored.
    ASSERT_TRUE(replaceUnseen(music("one.wav"), QByteArray(fileBytes(music("one.wav")).size(), '\0')));

    // The damaged file is read again (and now is no audio), which only happens without a cache.
    EXPECT_TRUE(Scanner::scan({ music() }).isEmpty());
    // The rewritten file must be readable and not just absent. It holds no entries because the
    // only song is now damaged, and such files are not cached.
    EXPECT_TRUE(ScanCache::decode(fileBytes(Scanner::cachePath())).has_value());
    EXPECT_TRUE(cacheFile().isEmpty());
}

TEST_F(ScannerTest, FilesThatAreNoAudioAreLeftOutAndNotCached)
{
    ASSERT_TRUE(makeSong("good.wav"));
    // Begins like an ID3 tag, so neither the extension nor the first bytes give it away; only
    // reading it shows that it is no audio.
    ASSERT_TRUE(writeFileBytes(music("broken.mp3"), QByteArray("ID3 but nothing else").repeated(50)));
    ASSERT_TRUE(QDir().mkpath(music("folder.flac")));
    ASSERT_TRUE(writeFileBytes(music("notes.txt"), "not a song"));
    const QList<Track> tracks = Scanner::scan({ music() });
    EXPECT_EQ(paths(tracks), QList<QString> { music("good.wav") });
    // Unlike a song that is too short, a file that cannot be read leaves no record, so the next
    // scan tries it again.
    EXPECT_EQ(cacheFile().keys(), QList<QString> { music("good.wav") });
}

TEST_F(ScannerTest, AFifoNamedLikeASongNeitherBlocksNorIsListed)
{
    ASSERT_TRUE(makeSong("good.wav"));
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a scanner that opened it would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(music("pipe.mp3")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(music("album.mp3")));
    QList<QString> listed;
    for (const Scanner::AudioFile& file : Scanner::audioFiles(music()))
        listed.append(file.path);
    std::sort(listed.begin(), listed.end());
    // The listing goes by name and lets a folder called album.mp3 through, but not the pipe. The
    // folder is dropped later, when it cannot be read as a track.
    EXPECT_EQ(listed, (QList<QString> { music("album.mp3"), music("good.wav") }));
    // Reading the pipe directly must come back empty too, without relying on the listing to have
    // filtered it out.
    EXPECT_FALSE(Scanner::readTrack(music("pipe.mp3"), 0).has_value());
    EXPECT_EQ(Scanner::scan({ music() }).size(), 1);
}

TEST_F(ScannerTest, HiddenEntriesAndExtensionsOutsideTheListAreSkipped)
{
    ASSERT_TRUE(makeSong("Song.MP3.wav"));
    // The copies hold valid audio, so only their names can keep them out: a hidden file, a file in
    // a hidden folder, an extension that is not listed and a name with no dot. "Song.MP3.wav"
    // passes because its last extension counts.
    for (const char* copy : { ".hidden.wav", ".cache/inside.wav", "song.wma", "wav" })
        ASSERT_TRUE(writeFileBytes(music(QString::fromLatin1(copy)), fileBytes(music("Song.MP3.wav"))));
    QList<QString> listed;
    for (const Scanner::AudioFile& file : Scanner::audioFiles(music()))
        listed.append(file.path);
    EXPECT_EQ(listed, QList<QString> { music("Song.MP3.wav") });
}

TEST_F(ScannerTest, NestedRootsListAFileOnceAndPruningIsJudgedPerRoot)
{
    ASSERT_TRUE(makeSong("inner/one.wav"));
    // The inner folder is reached through both roots, yet its song must be returned once.
    ASSERT_EQ(Scanner::scan({ music(), music("inner") }).size(), 1);

    // Entries under /Music2 survive a scan of /Music; gone files under /Music do not.
    const QString music2 = home_.root() + QStringLiteral("/Music2/kept.wav");
    ScanCache::Entries cache = cacheFile();
    // Neither this file nor gone.wav exists on disk. What sets them apart is whether they lie
    // under the scanned root.
    cache.insert(music2, { .size = 1, .mtime = 1, .track = std::nullopt });
    cache.insert(music("gone.wav"), { .size = 1, .mtime = 1, .track = std::nullopt });
    ASSERT_TRUE(ScanCache::save(cache, Scanner::cachePath()));
    // Written without a trailing slash on purpose: "/Music" is also the beginning of "/Music2", so
    // a plain prefix test would prune the wrong entry.
    const QString root = home_.root() + QStringLiteral("/Music");
    ASSERT_EQ(Scanner::scan({ root }).size(), 1);
    QList<QString> kept = cacheFile().keys();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (QList<QString> { music("inner/one.wav"), music2 }));
}

TEST_F(ScannerTest, ATouchedFileIsReadAgainAndKeepsItsDateAdded)
{
    ASSERT_TRUE(makeSong("one.wav", "Before"));
    const QList<Track> first = Scanner::scan({ music() });
    ASSERT_EQ(first.size(), 1);
    // The later comparison of dates would prove little if both were zero.
    EXPECT_GT(first[0].dateAdded, 0);

    // The same length and rate as makeSong uses, so the title is what differs between the two
    // recordings.
    AudioFixtures::Options options;
    options.sampleRate = 8000;
    options.frames = 31 * 8000;
    options.title = QStringLiteral("After");
    const QString fresh = home_.root() + QStringLiteral("/fresh.wav");
    ASSERT_TRUE(AudioFixtures::makeAudio(fresh, options));
    // Rewrite in place: same inode, so the birth time and thus the date added stay.
    ASSERT_TRUE(writeFileBytes(music("one.wav"), fileBytes(fresh)));
    const QList<Track> second = Scanner::scan({ music() });
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].title, QStringLiteral("After"));
    EXPECT_EQ(second[0].dateAdded, first[0].dateAdded);
}

TEST_F(ScannerTest, ADeletedArtworkFileMakesTheSongBeReadAndItsArtStoredAgain)
{
    ASSERT_TRUE(makeSong("album/one.wav"));
    ASSERT_TRUE(AudioFixtures::makeImage(music("album/cover.jpg"), 90, 90, QStringLiteral("blue")));
    const QList<Track> first = Scanner::scan({ music() });
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(first[0].artworkKey, sivaro::ArtworkStore::key(fileBytes(music("album/cover.jpg"))));
    const QString art = OnlineFiles::artworkURL(*first[0].artworkKey).toLocalFile();
    // The audio file is untouched, so its cache record still matches by size and time. The scan
    // must also notice that the thumbnail is gone, or the song would keep a key that leads to no
    // picture.
    ASSERT_TRUE(QFile::remove(art));
    // The cover is unchanged and keys depend only on its bytes, so reading the song again gives an
    // equal track.
    EXPECT_EQ(Scanner::scan({ music() }), first);
    EXPECT_TRUE(QFileInfo::exists(art));
}

TEST_F(ScannerTest, AnArtworkKeyThatLeavesTheArtworkFolderIsAMiss)
{
    ASSERT_TRUE(makeSong("one.wav", "One"));
    ASSERT_EQ(Scanner::scan({ music() }).size(), 1);
    ScanCache::Entries cache = cacheFile();
    // The key is planted in an otherwise valid record. It must count as missing art, so the song
    // is read again, and as it has no picture it ends up without a key.
    cache[music("one.wav")].track->artworkKey = QStringLiteral("../library-v2.json");
    ASSERT_TRUE(ScanCache::save(cache, Scanner::cachePath()));
    const QList<Track> again = Scanner::scan({ music() });
    ASSERT_EQ(again.size(), 1);
    EXPECT_FALSE(again[0].artworkKey.has_value());
}

TEST_F(ScannerTest, NoRootsReturnNothingAndLeaveTheCacheAsItWas)
{
    ASSERT_TRUE(makeSong("one.wav"));
    ASSERT_EQ(Scanner::scan({ music() }).size(), 1);
    const ScanCache::Entries before = cacheFile();
    // An empty list of roots must not be taken as a reason to prune the whole cache.
    EXPECT_TRUE(Scanner::scan({}).isEmpty());
    EXPECT_EQ(cacheFile(), before);
}

TEST_F(ScannerTest, TagsOfOnlyBlanksOrControlCharactersFallBackToTheFileName)
{
    AudioFixtures::Options options;
    options.sampleRate = 8000;
    options.frames = 8000;
    // A space, a tab, a no-break space and a zero-width space: nothing visible remains, so the
    // title counts as missing.
    options.title = QStringLiteral(" \t\u00a0\u200b ");
    // The outer blanks and the bell character go, while the accented letter stays.
    options.artist = QStringLiteral("  Thảo\u0007 ");
    ASSERT_TRUE(AudioFixtures::makeAudio(music("My.Song.mp3"), options));
    // The recording lasts one second and still gives a track: readTags does not apply the
    // thirty-second minimum. The 42 is the date added and is passed through unchanged.
    const std::optional<Track> track = Scanner::readTags(music("My.Song.mp3"), 42);
    ASSERT_TRUE(track.has_value());
    // Only the last extension is cut from the file name, so the dot inside "My.Song" stays.
    EXPECT_EQ(track->title, QStringLiteral("My.Song"));
    EXPECT_EQ(track->artist, QStringLiteral("Thảo"));
    EXPECT_EQ(track->album, QString());
    EXPECT_EQ(track->dateAdded, 42);
}

TEST_F(ScannerTest, AFileWithoutLengthIsNoTrackEvenWithFullTags)
{
    AudioFixtures::Options options;
    // The tags are complete, so a missing length is the only thing that can make the reader refuse
    // the file.
    options.frames = 0;
    options.title = QStringLiteral("T");
    options.artist = QStringLiteral("A");
    options.album = QStringLiteral("B");
    ASSERT_TRUE(AudioFixtures::makeAudio(music("empty.mp3"), options));
    EXPECT_FALSE(Scanner::readTrack(music("empty.mp3"), 0).has_value());
}

TEST_F(ScannerTest, ArtComesFromTheTagFirstThenCoverJpgBeforeFolderJpg)
{
    const QString tagArt = home_.root() + QStringLiteral("/tag.png");
    // Colours and sizes differ, so the tag art, cover.jpg and folder.jpg have different bytes and
    // thus different keys. The cover in "b" repeats the one in "a".
    ASSERT_TRUE(AudioFixtures::makeImage(tagArt, 50, 50, QStringLiteral("red")));
    ASSERT_TRUE(AudioFixtures::makeImage(music("a/cover.jpg"), 60, 60, QStringLiteral("green")));
    ASSERT_TRUE(AudioFixtures::makeImage(music("a/folder.jpg"), 70, 70, QStringLiteral("blue")));
    ASSERT_TRUE(AudioFixtures::makeImage(music("b/cover.jpg"), 60, 60, QStringLiteral("green")));
    AudioFixtures::Options options;
    options.frames = 44100;
    options.picture = tagArt;
    ASSERT_TRUE(AudioFixtures::makeAudio(music("a/tagged.mp3"), options));
    // The next two files carry no picture of their own and must take the one beside them.
    options.picture.clear();
    ASSERT_TRUE(AudioFixtures::makeAudio(music("a/plain.mp3"), options));
    ASSERT_TRUE(AudioFixtures::makeAudio(music("b/plain.mp3"), options));

    EXPECT_EQ(Scanner::readTrack(music("a/tagged.mp3"), 0)->artworkKey, sivaro::ArtworkStore::key(fileBytes(tagArt)));
    const QString coverKey = sivaro::ArtworkStore::key(fileBytes(music("a/cover.jpg")));
    EXPECT_EQ(Scanner::readTrack(music("a/plain.mp3"), 0)->artworkKey, coverKey);
    // The same picture beside two albums is one thumbnail under one key.
    EXPECT_EQ(Scanner::readTrack(music("b/plain.mp3"), 0)->artworkKey, coverKey);
    // The two thumbnails are the red tag art and the green cover shared by both folders. The blue
    // folder.jpg lost to cover.jpg and was not stored at all.
    EXPECT_EQ(QDir(OnlineFiles::directory() + QStringLiteral("/artwork")).entryList(QDir::Files).size(), 2);
}
