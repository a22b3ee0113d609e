/*
 * Checks the online cards, rows, badges and placeholder colours: by value where a function returns
 * one, and by pixels where the result exists only as paint. Most pixel checks draw an item twice
 * into images of equal size, with one property changed, and compare the two, so they need no
 * stored reference picture. Both painting tests call useTheme() before they draw, since the ground
 * and the expected colours come from the theme, and pass a loader of their own to paint().
 */
#include "../Components/ThemedApp.h"

#include "Data/L10n.h"
#include "Views/Components/Artwork.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/OnlineBadges.h"
#include "Views/Online/OnlineMediaCard.h"
#include "Views/Online/OnlineSpatialMode.h"
#include "Views/Online/OnlineTrackRow.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sivaro {
namespace {

// What a card or row paints on a dark ground, at device pixel ratio 1.
template <typename Paint>
QImage painted(QSize size, Paint&& paint)
{
    // A new QImage holds undefined pixels. Without the fill, places an item leaves unpainted could
    // differ between two draws and spoil the comparison.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(SC::background());
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Blends channel by channel and gives an opaque colour: alpha 0 yields base, 1 yields top. With
// base 0.2, top 0.6 and alpha 0.7 a channel becomes 0.2 * 0.3 + 0.6 * 0.7 = 0.48.
QColor over(const QColor& top, qreal alpha, const QColor& base)
{
    return QColor::fromRgbF(base.redF() * (1 - alpha) + top.redF() * alpha, base.greenF() * (1 - alpha) + top.greenF() * alpha,
                            base.blueF() * (1 - alpha) + top.blueF() * alpha);
}

// The smallest rectangle holding every pixel where two images differ.
QRect difference(const QImage& a, const QImage& b)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel; equal images
    // therefore return a null rectangle. Differences at (2, 3) and (5, 4) give left 2, top 3,
    // width 4, height 2. Image b must be at least as large as a, whose size alone bounds the
    // loops.
    QRect found;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

// Texts, seed and width stay fixed, so two cards made here can differ in paint only through the
// three arguments.
OnlineMediaCard card(bool circular, bool isAi, std::optional<SpatialMode> mode)
{
    return {{std::nullopt, QStringLiteral("seed"), QStringLiteral("square.stack")},
            QStringLiteral("Title"), QStringLiteral("Subtitle"), 152, circular, isAi, mode};
}

}  // namespace

TEST(OnlineSpatialMode, ReadsTheSuggestedModeInAnyLetterCaseAndNothingElse)
{
    // Letter case is ignored but spacing is not: a leading blank or "7 1" gives no mode. The word
    // "off" also gives no mode, which is not the same as SpatialMode::off.
    const std::pair<std::optional<QString>, std::optional<SpatialMode>> cases[] = {
        {QStringLiteral("ORBIT"), SpatialMode::orbit8D},     {QStringLiteral("Orbit8D"), SpatialMode::orbit8D},
        {QStringLiteral("8d"), SpatialMode::orbit8D},        {QStringLiteral("VIRTUAL71"), SpatialMode::virtual71},
        {QStringLiteral("7.1"), SpatialMode::virtual71},     {QStringLiteral("71"), SpatialMode::virtual71},
        {QStringLiteral(" 8d"), std::nullopt},               {QStringLiteral("off"), std::nullopt},
        {QStringLiteral("7 1"), std::nullopt},               {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(onlineSpatialMode(text), mode) << text.value_or(QStringLiteral("(none)")).toStdString();
}

TEST(OnlinePlaceholder, ThePaletteSumsUnicodeScalarsNotUtf16Units)
{
    // The values fit a sum modulo 4. "abc" is 97 + 98 + 99 = 294, remainder 2, and its reverse has
    // the same sum. The last seed is 97 + 128512 = 128609, remainder 1; its surrogate halves,
    // 55357 and 56832, would make 112286, remainder 2, so this case tells the two ways of counting
    // apart.
    const std::pair<QString, int> cases[] = {
        {QString(), 0}, {QStringLiteral("abc"), 2}, {QStringLiteral("cba"), 2}, {QStringLiteral("a\U0001F600"), 1},
    };
    for (const auto& [seed, palette] : cases)
        EXPECT_EQ(Artwork::paletteIndex(seed), palette) << seed.toStdString();
}

TEST(OnlineBadges, ShowAiFirstThenTheModeAndNothingWithoutEither)
{
    // Entry i of accents belongs to entry i of texts, so both lists must have the same length.
    struct Case {
        bool isAi;
        std::optional<SpatialMode> mode;
        QStringList texts;
        QList<bool> accents;
    };
    // A mode that is set but off counts like no mode at all. The AI badge is plain, while the mode
    // badges take the accent.
    const Case cases[] = {
        {false, std::nullopt, {}, {}},
        {false, SpatialMode::off, {}, {}},
        {true, std::nullopt, {L("online_badge_ai")}, {false}},
        {false, SpatialMode::orbit8D, {L("online_badge_8d")}, {true}},
        {true, SpatialMode::virtual71, {L("online_badge_ai"), L("online_badge_71")}, {false, true}},
    };
    for (const Case& c : cases) {
        const OnlineBadges badges{c.isAi, c.mode, false};
        QStringList texts;
        QList<bool> accents;
        for (const OnlineBadge& badge : badges.badges()) {
            texts << badge.text;
            accents << badge.accent;
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(accents, c.accents);
        EXPECT_EQ(badges.size().isEmpty(), c.texts.isEmpty()) << "no badge takes no room";
    }
}

TEST(OnlineMediaCard, BadgesSitInsetInTheCoversTopTrailingCornerOfSquareCardsOnly)
{
    useTheme();
    CoverLoader loader;
    const QRectF box(QPointF(0, 0), OnlineMediaCard::sizeFor(152));
    const auto draw = [&](const OnlineMediaCard& item, bool hover) {
        return painted(box.size().toSize(), [&](QPainter& p) { item.paint(p, box, hover, loader); });
    };
    const OnlineMediaCard plain = card(false, false, std::nullopt);
    const OnlineMediaCard marked = card(false, true, SpatialMode::orbit8D);
    // Neither card is hovered and they share everything but the marks, so the box around the
    // differences is the box around the badges.
    const QRect badges = difference(draw(plain, false), draw(marked, false));
    const QRectF cover = plain.coverRect(box);
    // QRect::right() is the last column inside, left + width - 1, while QRectF::right() is the
    // edge itself; the 1 added brings both to the same measure. The tolerance of one pixel allows
    // for soft edges.
    EXPECT_NEAR(badges.right() + 1, cover.right() - OnlineMediaCard::kBadgeInset, 1);
    EXPECT_NEAR(badges.top(), cover.top() + OnlineMediaCard::kBadgeInset, 1);
    EXPECT_EQ(cover.width(), 152);

    EXPECT_TRUE(difference(draw(card(true, false, std::nullopt), false), draw(card(true, true, SpatialMode::orbit8D), false))
                    .isNull())
        << "a round card shows no badges";

    // The round card's hover darkens the circle, not the square's corners.
    const QImage still = draw(card(true, false, std::nullopt), false);
    const QImage hovered = draw(card(true, false, std::nullopt), true);
    // In a square cover 152 wide, this point is 73 from the centre on both axes, about 103 away,
    // so it lies outside the circle of radius 76 and shows what is behind it.
    const QPoint corner = (cover.topLeft() + QPointF(3, 3)).toPoint();
    // About 42 from the centre: well inside the circle, but off its middle.
    const QPoint middle = cover.center().toPoint() + QPoint(30, 30);
    EXPECT_TRUE(near(hovered.pixelColor(corner), over(SC::surface(), 0.7, SC::background()), 8))
        << "only the card's hover fill lies in the corner";
    EXPECT_LT(qGray(hovered.pixel(middle)), qGray(still.pixel(middle)));
}

TEST(OnlineTrackRow, ShowsPositionLengthAndTheMarkOfTheCurrentTrack)
{
    Track playing;
    playing.path = QStringLiteral("sivaro://track/t1");
    struct Case {
        std::optional<int> index;
        qint64 durationMs;
        std::optional<QString> path;
        const char* indexText;
        const char* duration;
        bool current;
    };
    // The index counts from zero and is shown plus one. 61000 ms is 61 seconds, shown as 1:01,
    // while a length of zero or less shows nothing. The path decides which row is current, so a
    // row without one does not match the playing track.
    const Case cases[] = {
        {0, 61000, QStringLiteral("sivaro://track/t1"), "1", "1:01", true},
        {4, 0, QStringLiteral("sivaro://track/t2"), "5", "", false},
        {std::nullopt, -5, std::nullopt, "", "", false},
    };
    for (const Case& c : cases) {
        OnlineTrackRow row;
        row.index = c.index;
        row.durationMs = c.durationMs;
        row.path = c.path;
        EXPECT_EQ(row.indexText(), QString::fromLatin1(c.indexText));
        EXPECT_EQ(row.durationText(), QString::fromLatin1(c.duration));
        EXPECT_EQ(row.isCurrent(playing), c.current);
        // With nothing playing, even the row whose path matched above is not current.
        EXPECT_FALSE(row.isCurrent(std::nullopt));
    }
}

TEST(OnlineTrackRow, HoverShowsPlayInThePositionColumnOrOverTheCover)
{
    useTheme();
    CoverLoader loader;
    const QRectF box(0, 0, 480, OnlineTrackRow::kHeight);
    OnlineTrackRow numbered;
    numbered.title = QStringLiteral("Title");
    numbered.index = 0;
    // A copy without the index: it has no position column to hold the play symbol, so hover has to
    // use the cover.
    OnlineTrackRow plain = numbered;
    plain.index.reset();
    const auto draw = [&](const OnlineTrackRow& row, bool current, bool hover) {
        return painted(box.size().toSize(), [&](QPainter& p) { row.paint(p, box, current, hover, loader); });
    };
    // Inside the cover's rounded corners, where the row's ground does not show.
    const QRect cover = numbered.coverRect(box).toRect().adjusted(4, 4, -4, -4);
    const QImage still = draw(numbered, false, false);
    const QImage hovered = draw(numbered, false, true);
    EXPECT_EQ(still.copy(cover), hovered.copy(cover).convertToFormat(still.format()))
        << "a numbered row keeps its cover on hover";
    // Beside the play symbol, the overlay darkens the cover.
    const QPoint beside = plain.coverRect(box).toRect().topLeft() + QPoint(7, 7);
    EXPECT_LT(qGray(draw(plain, false, true).pixel(beside)), qGray(draw(plain, false, false).pixel(beside)));

    // The current row's mark: 3 wide, 34 high, accent, on the leading edge.
    const QImage current = draw(numbered, true, false);
    // A mark 34 high centred on y 28 runs from 11 to 45. The samples at 28 and 13 fall inside it
    // and the one at 9 above it; x 1 is within its width of 3 and x 5 is past it. The misses use a
    // wide tolerance, so a colour merely close to the accent fails there too.
    EXPECT_TRUE(near(current.pixelColor(1, 28), SC::accent(), 10));
    EXPECT_TRUE(near(current.pixelColor(1, 28 - 15), SC::accent(), 10));
    EXPECT_FALSE(near(current.pixelColor(1, 28 - 19), SC::accent(), 40));
    EXPECT_FALSE(near(current.pixelColor(5, 28), SC::accent(), 40));
}

}  // namespace sivaro
