#include "ThemedApp.h"

#include "Views/Components/Artwork.h"

#include "Online/OnlineFiles.h"

#include "ScratchUserFolders.h"

#include <gtest/gtest.h>


TEST(Artwork, PaletteComesFromTheSumOfTheSeedsScalars)
{
    struct Case {
        QString seed;
        int palette;
    };
    for (const auto& [seed, palette] : {Case {QStringLiteral("abc"), 2}, Case {QStringLiteral("cba"), 2}, Case {QString(), 0},
             Case {QStringLiteral("b"), 2},
             // One scalar, U+1F600 (128512): counted as its two UTF-16 halves it would give 1.
             Case {QString::fromUcs4(U"\U0001F600"), 0}})
        EXPECT_EQ(Artwork::paletteIndex(seed), palette) << seed.toStdString();
}

TEST(Artwork, KeyWithoutAnImageShowsTheSeedsPlaceholder)
{
    useTheme();
    Artwork cover(QStringLiteral("missing-key"), QStringLiteral("abc"), 120, 12);
    const QImage image = cover.grab().toImage();
    ASSERT_EQ(image.size(), QSize(120, 120));
    const auto& [from, to] = Artwork::palettes()[2];
    EXPECT_TRUE(near(image.pixelColor(14, 14), from, 24));
    EXPECT_TRUE(near(image.pixelColor(105, 105), to, 24));
    // The note sits in the middle, lighter than the gradient beside it. The gradient runs along
    // the diagonal, so a pixel with the same x + y far from the middle shows it without the note.
    int lighterThanGradient = 0;
    for (int y = 45; y < 75; ++y)
        for (int x = 45; x < 75; ++x)
            if (image.pixelColor(x, y).lightness() > image.pixelColor(x + y - 10, 10).lightness() + 20)
                ++lighterThanGradient;
    EXPECT_GT(lighterThanGradient, 60);
}

TEST(Artwork, StoredImageFillsTheSquareCroppedFromItsMiddle)
{
    useTheme();
    // A wide image: red in the middle third, blue at both sides that the crop must cut away.
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            wide.setPixelColor(x, y, Qt::red);
    ScratchUserFolders home;
    const QString key = QStringLiteral("wide-cover-for-artwork-test");
    ASSERT_TRUE(wide.save(sivaro::OnlineFiles::artworkURL(key).toLocalFile(), "PNG"));

    Artwork cover(key, QStringLiteral("abc"), 60, 10);
    const QImage image = cover.grab().toImage();
    for (const QPointF at : {QPointF(4, 30), QPointF(30, 30), QPointF(56, 30)})
        EXPECT_TRUE(near(pixel(image, at), Qt::red, 10)) << at.x();
    // The rounded corner is cut off: the window behind it shows.
    EXPECT_FALSE(near(image.pixelColor(0, 0), Qt::red, 60));
}
