/*
 * Pins down the text rules used for showing, searching and sorting: time formatting, search
 * folding, equality and hashing under canonical equivalence, and two orderings. One ordering
 * follows code points strictly, the other is meant for people reading a list of names.
 */
#include "Data/TextHelpers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace sivaro {
namespace {

TEST(TextHelpers, FormatTimeShowsMinutesAndTwoDigitSeconds)
{
    // Part seconds are cut off, not rounded, and hours are not split out: 3725000 ms is 3725 s, or
    // 62 minutes and 5 seconds. Negative times show as zero, including the smallest qint64, which
    // cannot be negated. The last case is 6000000000 seconds, more than 32 bits hold.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {59999, "0:59"},
        {60000, "1:00"},
        {3725000, "62:05"},
        {-5, "0:00"},
        {std::numeric_limits<qint64>::min(), "0:00"},
        // Minutes beyond 32 bits still print whole.
        {6000000000000LL, "100000000:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTime(c.ms), QString::fromUtf8(c.text)) << c.ms;
}

TEST(TextHelpers, FoldForSearchLowersAndStripsDiacritics)
{
    // Đ has no canonical decomposition, so removing combining marks after decomposing leaves it in
    // place; it needs a mapping of its own to reach "d".
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Đà Nẵng", "da nang"},
        {"ÉTÉ", "ete"},
        {"", ""},
        {"Sơn Tùng M-TP", "son tung m-tp"},
        {"Mötley Crüe", "motley crue"},
        {"Beyoncé & Jay-Z", "beyonce & jay-z"},
        {"İstanbul", "istanbul"},
        {"ĐẶNG ĐÌNH", "dang dinh"},
        // Already decomposed input folds the same as composed input.
        {"e\u0301te\u0301", "ete"},
        // Width and kana are left alone: only case and diacritics change.
        {"ＡＢＣ 東京", "ａｂｃ 東京"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

TEST(TextHelpers, DisplayTextIsEqualUnderCanonicalEquivalence)
{
    const QString composed = QString::fromUtf8("Phở");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_NE(composed, decomposed);
    EXPECT_TRUE(sameDisplayText(composed, decomposed));
    // Values that compare equal must hash alike, or a hash container would hold both spellings of
    // one text.
    EXPECT_EQ(displayTextHash(composed), displayTextHash(decomposed));
    EXPECT_FALSE(sameDisplayText(composed, QStringLiteral("Pho")));
}

TEST(TextHelpers, CodePointOrderPutsCharactersAboveTheBasicPlaneLast)
{
    // In UTF-16 the emoji starts with the surrogate 0xD83D, which is below 0xE000, so comparing
    // code units would reverse this order.
    const QString privateUse(QChar(0xE000));
    const QString emoji = QString::fromUtf8("😀");
    EXPECT_LT(compareCodePoints(privateUse, emoji), 0);
    EXPECT_GT(compareCodePoints(emoji, privateUse), 0);
    EXPECT_LT(compareCodePoints(QStringLiteral("a"), QStringLiteral("ab")), 0);
    EXPECT_EQ(compareCodePoints(emoji, emoji), 0);
    EXPECT_LT(compareCodePoints(QStringLiteral("B"), QStringLiteral("a")), 0);
}

TEST(TextHelpers, FinderOrderIgnoresCaseAndComparesNumbersByValue)
{
    QStringList names = {QStringLiteral("track 10"), QStringLiteral("Track 2"), QStringLiteral("album"),
        QStringLiteral("Zebra")};
    // std::sort needs a strict ordering, hence "< 0"; "<= 0" would call equal names less than each
    // other.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return compareFinderOrder(a, b) < 0; });
    EXPECT_EQ(names,
        QStringList({QStringLiteral("album"), QStringLiteral("Track 2"), QStringLiteral("track 10"),
            QStringLiteral("Zebra")}));
}

}  // namespace
}  // namespace sivaro
