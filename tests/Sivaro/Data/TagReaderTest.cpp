/*
 * Checks what TagReader::read returns for generated audio files and for files that hold no audio.
 * The parameterised test runs once per extension from AudioFixtures, writes a tagged file into a
 * temporary folder and reads it back. Tags and pictures are compared only for the formats the
 * fixtures say can hold them, while the length is checked for each one.
 */
#include "Data/TagReader.h"

#include "AudioFixtures.h"
#include "FileBytes.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sivaro::AudioTags;
using sivaro::TagReader;

namespace {

class TagReaderFormats : public ::testing::TestWithParam<QString> { };

}  // namespace

TEST_P(TagReaderFormats, ReadsTagsDurationAndEmbeddedPicture)
{
    const QString extension = GetParam();
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("art.jpg"));
    ASSERT_TRUE(AudioFixtures::makeImage(picture, 80, 60, QStringLiteral("red")));
    AudioFixtures::Options options;
    // Frames divided by the sample rate give the length, so this is 2 seconds at whatever rate the
    // options default to, hence the 2000 ms expected below.
    options.frames = 2 * options.sampleRate;
    options.title = QStringLiteral("Café %1").arg(extension);
    options.artist = QStringLiteral("Thảo");
    options.album = QStringLiteral("Ánh");
    options.picture = picture;
    const QString path = folder.filePath(QStringLiteral("song.") + extension);
    ASSERT_TRUE(AudioFixtures::makeAudio(path, options));

    const std::optional<AudioTags> tags = TagReader::read(path);
    ASSERT_TRUE(tags.has_value());
    if (AudioFixtures::holdsTags(extension)) {
        EXPECT_EQ(tags->title, QStringLiteral("Café %1").arg(extension));
        EXPECT_EQ(tags->artist, QStringLiteral("Thảo"));
        EXPECT_EQ(tags->album, QStringLiteral("Ánh"));
    }
    // Raw AAC and AC-3 carry no length: it is estimated from the bit rate.
    const bool estimated = extension == "aac" || extension == "ac3";
    EXPECT_NEAR(tags->durationMs, 2000, estimated ? 300 : 60);
    if (AudioFixtures::holdsPictures(extension))
        EXPECT_EQ(tags->artwork, fileBytes(picture));
    else
        EXPECT_TRUE(tags->artwork.isEmpty());
}

// Googletest allows only ASCII letters, digits and underscores in these names, and they must be
// unique, so the extension alone serves as the name.
INSTANTIATE_TEST_SUITE_P(AllLibraryFormats, TagReaderFormats, ::testing::ValuesIn(AudioFixtures::extensions()),
    [](const ::testing::TestParamInfo<QString>& param) { return param.param.toStdString(); });

TEST(TagReader, FilesThatAreNoAudioGiveNoLength)
{
    QTemporaryDir folder;
    // The CAF bytes carry an explicit length of 8 because a QByteArray built from a plain literal
    // stops at the first NUL, which would leave only "caff".
    const std::pair<const char*, QByteArray> cases[] = {
        { "empty.mp3", QByteArray() },
        { "text.flac", QByteArray("this is not audio\n").repeated(100) },
        { "playlist.mp3", QByteArray("#EXTM3U\nhttp://127.0.0.1:1/x.mp3\n") },
        { "truncated.caf", QByteArray("caff\0\1\0\0", 8) },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const std::optional<AudioTags> tags = TagReader::read(file.fileName());
        // Both outcomes pass: no tags at all, or tags whose length is zero.
        EXPECT_FALSE(tags && tags->durationMs > 0);
    }
}
