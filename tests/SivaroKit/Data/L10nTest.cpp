/*
 * Covers choosing a language, looking up texts and plurals in it, and parsing the string table
 * format. The selected language is state shared by the whole process: the fixture's tests change
 * it with L10n::select, and later lookups, labels and the locale follow it. The StringTable tests
 * parse literals directly and do not touch that state.
 */
#include "Data/L10n.h"
#include "Data/SoundEnums.h"

#include <gtest/gtest.h>

namespace sivaro {
namespace {

// Every test leaves English selected, as the program starts.
class L10nTest : public ::testing::Test {
protected:
    // gtest runs this even after a failed ASSERT has ended the test early, so a selection cannot
    // leak into the next test.
    void TearDown() override { L10n::select(QStringLiteral("en"), {}); }
};

TEST_F(L10nTest, SelectTakesASupportedCodeElseFollowsTheSystem)
{
    // An explicit code must match exactly: "VI" is not taken and the system list decides. That
    // list is tried in order, so fr-FR is passed over for vi-VN, and English remains when nothing
    // fits. For Chinese a written script outranks the region: zh-Hans-HK is simplified although
    // zh-HK alone is traditional, and bare zh is simplified.
    const struct {
        std::optional<QString> code;
        QStringList system;
        const char* chosen;
    } cases[] = {
        {QStringLiteral("vi"), {QStringLiteral("ja-JP")}, "vi"},
        {QStringLiteral("zh-Hant"), {}, "zh-Hant"},
        {QStringLiteral("fr"), {QStringLiteral("ko-KR")}, "ko"},
        {QStringLiteral("VI"), {QStringLiteral("en-US")}, "en"},
        {std::nullopt, {QStringLiteral("fr")}, "en"},
        {std::nullopt, {QStringLiteral("fr-FR"), QStringLiteral("vi-VN")}, "vi"},
        {std::nullopt, {QStringLiteral("zh-HK")}, "zh-Hant"},
        {std::nullopt, {QStringLiteral("zh-Hant-HK")}, "zh-Hant"},
        {std::nullopt, {QStringLiteral("zh_TW.UTF-8")}, "zh-Hant"},
        {std::nullopt, {QStringLiteral("zh-MO")}, "zh-Hant"},
        {std::nullopt, {QStringLiteral("zh-Hans-HK")}, "zh-Hans"},
        {std::nullopt, {QStringLiteral("zh-CN")}, "zh-Hans"},
        {std::nullopt, {QStringLiteral("zh")}, "zh-Hans"},
        {std::nullopt, {QStringLiteral("en-GB"), QStringLiteral("vi")}, "en"},
        {std::nullopt, {QStringLiteral("ja_JP")}, "ja"},
        {std::nullopt, {QStringLiteral("C")}, "en"},
        {std::nullopt, {}, "en"},
    };
    for (const auto& c : cases) {
        L10n::select(c.code, c.system);
        EXPECT_EQ(L10n::code(), QString::fromUtf8(c.chosen)) << c.code.value_or(QStringLiteral("-")).toStdString()
                                                            << " " << c.system.join(QLatin1Char(',')).toStdString();
        // QLocale names use a territory, such as zh_TW, where the codes here use a script, so just
        // the two language letters can be compared.
        EXPECT_EQ(L10n::locale().name().left(2), QString::fromUtf8(c.chosen).left(2));
    }
}

TEST_F(L10nTest, EverySupportedLanguageHasItsOwnTable)
{
    ASSERT_EQ(L10n::languages().size(), 6);
    for (const L10n::Language& language : L10n::languages()) {
        const auto table = L10n::table(language.code);
        ASSERT_TRUE(table) << language.code.toStdString();
        L10n::select(language.code, {});
        // A table lacking the key fails here, because the lookup falls back to the key's own name
        // while text() comes back empty.
        EXPECT_EQ(L("nav_library"), table->text(QStringLiteral("nav_library"))) << language.code.toStdString();
    }
    EXPECT_FALSE(L10n::table(QStringLiteral("fr")));
}

TEST_F(L10nTest, PluralFormsAreSingularOnlyForOneInEnglish)
{
    // In English 0 and -1 take the plural form along with 2. Vietnamese uses one form for every
    // count in the table.
    const struct {
        const char* code;
        qint64 count;
        const char* text;
    } cases[] = {
        {"en", 0, "0 songs"},
        {"en", 1, "1 song"},
        {"en", 2, "2 songs"},
        {"en", -1, "-1 songs"},
        {"vi", 0, "0 bài hát"},
        {"vi", 1, "1 bài hát"},
        {"vi", 2, "2 bài hát"},
    };
    for (const auto& c : cases) {
        L10n::select(QString::fromUtf8(c.code), {});
        // The count is passed twice: first to choose the form, then as the argument that fills the
        // specifier.
        EXPECT_EQ(LP("count_songs", c.count, c.count).toStdString(), c.text) << c.code << " " << c.count;
    }
}

TEST_F(L10nTest, MissingKeysShowAsTheirKey)
{
    EXPECT_EQ(L("no_such_key"), QStringLiteral("no_such_key"));
    EXPECT_EQ(L("no_such_key", 3), QStringLiteral("no_such_key"));
    // A missing plural shows the suffixed key, which reveals the form that was chosen: ".one" for
    // 1 in English, but ".other" for 1 in Korean below.
    EXPECT_EQ(LP("no_such_count", 1), QStringLiteral("no_such_count.one"));
    L10n::select(QStringLiteral("ko"), {});
    EXPECT_EQ(LP("no_such_count", 1), QStringLiteral("no_such_count.other"));
}

TEST_F(L10nTest, WithoutArgumentsATextIsNotFormattedButPluralsAlwaysAre)
{
    // The "%lld" key is a bare format: L returns it verbatim, LP fills what it can.
    EXPECT_EQ(L("%lld"), QStringLiteral("%lld"));
    EXPECT_EQ(L("%lld", 12), QStringLiteral("12"));
    EXPECT_EQ(L("no_such_100%"), QStringLiteral("no_such_100%"));
    // The missing key is shown with its suffix and is still formatted, which turns "%%" into "%".
    // In the next line the count alone chooses the form and is not an argument, so "%lld" stays as
    // written.
    EXPECT_EQ(LP("no_such_%%", 2), QStringLiteral("no_such_%.other"));
    EXPECT_EQ(LP("count_songs", 2), QStringLiteral("%lld songs"));
}

TEST_F(L10nTest, ArgumentsAreFilledInTheSelectedLanguage)
{
    L10n::select(QStringLiteral("vi"), {});
    EXPECT_EQ(L("mac_system_active", 12), QString::fromUtf8("Đang bật · độ trễ 12 ms"));
    EXPECT_EQ(LP("album_artist_songs", 1, QStringLiteral("Mỹ Tâm"), 1), QString::fromUtf8("Mỹ Tâm · 1 bài hát"));
    L10n::select(QStringLiteral("zh-Hant"), {});
    EXPECT_EQ(L("search_no_results_for", QStringLiteral(" x ")), QString::fromUtf8("找不到「 x 」的相關結果"));
}

TEST_F(L10nTest, LabelsFollowTheSelectedLanguage)
{
    EXPECT_EQ(label(SpatialMode::virtual71), QStringLiteral("Virtual 7.1"));
    EXPECT_EQ(label(EqPreset::rock), QStringLiteral("Rock"));
    L10n::select(QStringLiteral("ja"), {});
    // The labels above were English for the same kind of value, so the text is looked up on each
    // call and must not be cached across a change of language.
    EXPECT_EQ(label(ReverbPreset::hall), QString::fromUtf8("ホール"));
    EXPECT_EQ(label(EqPreset::custom), QString::fromUtf8("カスタム"));
}

TEST(StringTable, ReadsEntriesCommentsAndEscapes)
{
    // Being a raw literal, this hands the backslashes to the parser untouched. "\U" takes four
    // hexadecimal digits here, and the repeated "a" replaces the earlier value, leaving three
    // entries from four assignments.
    const auto table = StringTable::parse(uR"(/* header */
"a" = "plain";   // trailing
"b"="quote \" backslash \\ line\nnext";
/* between */ "c" = "\U00e9t\u00e9";
"a" = "later wins";
)");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->entries().size(), 3);
    EXPECT_EQ(table->text(QStringLiteral("a")), QStringLiteral("later wins"));
    EXPECT_EQ(table->text(QStringLiteral("b")), QStringLiteral("quote \" backslash \\ line\nnext"));
    EXPECT_EQ(table->text(QStringLiteral("c")), QString::fromUtf8("été"));
    EXPECT_FALSE(table->text(QStringLiteral("d")));
}

TEST(StringTable, RefusesAFileThatDoesNotParseWhole)
{
    // In order: no semicolon, no equals sign, an unclosed string, an unquoted value, an unclosed
    // comment, and an escape with two digits where four are needed.
    const char16_t* broken[] = {
        u"\"a\" = \"x\"",
        u"\"a\" \"x\";",
        u"\"a\" = \"x;",
        u"\"a\" = x;",
        u"/* never closed",
        u"\"a\" = \"\\U12\";",
    };
    for (const char16_t* text : broken)
        EXPECT_FALSE(StringTable::parse(text)) << QString::fromUtf16(text).toStdString();
    // A text holding nothing but blanks and comments is a valid table, distinct from the failures
    // above.
    EXPECT_TRUE(StringTable::parse(u"  \n// only a comment\n"));
}

}  // namespace
}  // namespace sivaro
