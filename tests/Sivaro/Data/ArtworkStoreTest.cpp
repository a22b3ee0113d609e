/*
 * Checks how picture bytes become a key and a JPEG thumbnail, and when a thumbnail is written. The
 * key depends on the source bytes alone, so the tests can work out where a thumbnail belongs
 * without storing it first. Pictures are generated at known sizes, and the stored files live in
 * scratch user folders.
 */
#include "Data/ArtworkStore.h"

#include "Online/OnlineFiles.h"

#include "AudioFixtures.h"
#include "FileBytes.h"
#include "ScratchUserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using sivaro::ArtworkStore;
using sivaro::OnlineFiles;

TEST(ArtworkStore, KeysAreFnv1aHexWithoutLeadingZerosAndTheByteCount)
{
    // The number after the dash is the length of the input: "foobar" has six bytes and ends in -6.
    const std::pair<QByteArray, const char*> cases[] = {
        { "", "cbf29ce484222325-0.jpg" },
        { "a", "af63dc4c8601ec8c-1.jpg" },
        { "foobar", "85944171f73967e8-6.jpg" },
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(ArtworkStore::key(bytes), QLatin1String(expected));
        EXPECT_TRUE(OnlineFiles::isArtworkKey(ArtworkStore::key(bytes)));
    }
}

TEST(ArtworkStore, HashesBelowTwoToTheSixtyHaveFewerThanSixteenDigits)
{
    // Search a small range of inputs for one whose hash has a zero top nibble; about one in 16.
    for (int i = 0; i < 256; ++i) {
        const QByteArray bytes = QByteArray::number(i);
        const QString key = ArtworkStore::key(bytes);
        const QString hex = key.section(QLatin1Char('-'), 0, 0);
        if (hex.size() < 16) {
            EXPECT_FALSE(hex.startsWith(QLatin1Char('0')));
            return;
        }
    }
    // Reached only if all 256 inputs give sixteen digits, so the test cannot pass without having
    // checked a short hash.
    FAIL() << "no short hash found";
}

TEST(ArtworkStore, LargePicturesShrinkToSixHundredOnTheLongerSideSmallOnesKeepTheirSize)
{
    QTemporaryDir folder;
    // 1500x1000 is scaled by 600/1500 = 0.4 to 600x400, and 300x1200 by 0.5 to 150x600. 200x100 is
    // within the limit and must not be enlarged.
    const std::tuple<const char*, int, int, QSize> cases[] = {
        { "wide.png", 1500, 1000, QSize(600, 400) },
        { "tall.jpg", 300, 1200, QSize(150, 600) },
        { "small.bmp", 200, 100, QSize(200, 100) },
    };
    for (const auto& [name, width, height, expected] : cases) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(AudioFixtures::makeImage(path, width, height, QStringLiteral("#20a0ff")));
        const std::optional<QByteArray> jpeg = ArtworkStore::thumbnail(fileBytes(path));
        ASSERT_TRUE(jpeg.has_value());
        const QImage image = QImage::fromData(*jpeg, "JPEG");
        EXPECT_EQ(image.size(), expected);
        // JPEG is lossy, hence the tolerance. Blue is 0xff and red 0x20 in the source colour, so
        // swapped channels would fail here.
        EXPECT_NEAR(qBlue(image.pixel(image.width() / 2, image.height() / 2)), 0xff, 6);
    }
}

TEST(ArtworkStore, BytesThatAreNoAcceptedImageStoreNothing)
{
    ScratchUserFolders home;
    for (const QByteArray& bytes : { QByteArray(), QByteArray("not an image"), QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") }) {
        EXPECT_FALSE(ArtworkStore::store(bytes).has_value());
        // A key can be computed even for refused bytes, which tells where a thumbnail would have
        // been left.
        EXPECT_FALSE(QFileInfo::exists(OnlineFiles::artworkURL(ArtworkStore::key(bytes)).toLocalFile()));
    }
}

TEST(ArtworkStore, AnExistingThumbnailIsNotDecodedOrWrittenAgain)
{
    ScratchUserFolders home;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cover.jpg"));
    ASSERT_TRUE(AudioFixtures::makeImage(path, 700, 700, QStringLiteral("green")));
    const QByteArray bytes = fileBytes(path);
    const std::optional<QString> key = ArtworkStore::store(bytes);
    ASSERT_EQ(key, ArtworkStore::key(bytes));
    const QString stored = OnlineFiles::artworkURL(*key).toLocalFile();
    EXPECT_EQ(QImage(stored).size(), QSize(600, 600));

    // The thumbnail is overwritten with text that is no image. A second store that wrote again
    // would replace the text, and one that decoded the file would fail.
    QFile marker(stored);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("kept");
    marker.close();
    EXPECT_EQ(ArtworkStore::store(bytes), key);
    EXPECT_EQ(fileBytes(stored), "kept");
}
