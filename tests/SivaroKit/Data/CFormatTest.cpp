/*
 * Runs CFormat::format over tables of format strings and argument lists and compares the UTF-8
 * result with a literal expectation. The first table holds the locale at English and covers
 * argument numbering, flags, converted kinds and specifiers that cannot be filled. The second
 * varies the locale to show what it changes in a number and what it leaves alone.
 */
#include "Data/CFormat.h"

#include <gtest/gtest.h>

namespace sivaro {
namespace {

TEST(CFormat, FillsSpecifiersLikeCWithoutReadingMissingArguments)
{
    const QLocale english(QStringLiteral("en"));
    // -3.25 lies exactly halfway between two one-decimal results and goes to the even digit, -3.2,
    // while 99.6 without decimals becomes 100. 0x1F3B5 is above U+FFFF, so %c has to produce a
    // surrogate pair in the QString.
    const struct {
        const char* format;
        QList<FormatArgument> arguments;
        const char* expected;
    } cases[] = {
        {"%@ by %@", {"Song", "Artist"}, "Song by Artist"},
        {"%2$@ — %1$@", {"first", "second"}, "second — first"},
        {"%1$@ %1$@", {"echo"}, "echo echo"},
        {"%lld songs", {qint64(1234567)}, "1234567 songs"},
        {"%d:%02d", {62, 5}, "62:05"},
        {"%ld|%i|%u|%lu|%llu", {-3, 4, 5, 6, 7}, "-3|4|5|6|7"},
        {"%.1f dB", {-3.25}, "-3.2 dB"},
        {"%.0f%%", {99.6}, "100%"},
        {"%f", {1.5}, "1.500000"},
        {"%5d|%-5d|%05d|%+d", {42, 42, -42, 42}, "   42|42   |-0042|+42"},
        {"%x %X %#x %o", {255, 255, 255, 8}, "ff FF 0xff 10"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%c", {0x1F3B5}, "\U0001F3B5"},
        // Mismatched kinds convert instead of misreading.
        {"%d and %@", {2.9, 7}, "2 and 7"},
        {"%.2f", {3}, "3.00"},
        // Missing arguments, unknown or unfinished specifiers stay as written.
        {"%@ and %@", {"one"}, "one and %@"},
        {"%3$@", {"a", "b"}, "%3$@"},
        {"100%", {1}, "100%"},
        {"%y", {1}, "%y"},
        {"%0$@", {1}, "%0$@"},
        {"%99999999999999999999d", {1}, "%99999999999999999999d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFormat::format(QString::fromUtf8(c.format), c.arguments, english).toStdString(), c.expected)
            << c.format;
}

TEST(CFormat, RealsTakeTheLocaleSeparatorAndAreNeverGrouped)
{
    // Vietnamese writes a decimal comma, yet 1234.5 becomes 1234,50 with no thousands mark. The
    // double nearest 0.05 is slightly above it, so one decimal gives 0.1 and not 0.0.
    const struct {
        const char* locale;
        const char* format;
        QList<FormatArgument> arguments;
        const char* expected;
    } cases[] = {
        {"vi", "%.1f dB", {-3.25}, "-3,2 dB"},
        {"vi", "%1$@: %2$.2f", {"Bass", 1234.5}, "Bass: 1234,50"},
        {"vi", "%lld", {1234567}, "1234567"},
        {"en", "%.2f", {1234567.891}, "1234567.89"},
        {"ja", "%.1f", {0.05}, "0.1"},
        {"zh-Hant", "%lld 首", {12000}, "12000 首"},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromUtf8(c.locale));
        EXPECT_EQ(CFormat::format(QString::fromUtf8(c.format), c.arguments, locale).toStdString(), c.expected)
            << c.locale << " " << c.format;
    }
}

}  // namespace
}  // namespace sivaro
