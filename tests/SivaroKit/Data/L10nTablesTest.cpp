/*
 * Checks the shipped string tables against the program's own sources and against each other. One
 * pass scans the source folders for looked-up keys, adds the keys built from enumeration cases,
 * and requires them in each language's table. Another reduces every text to the numbers and kinds
 * of its format arguments and compares translations with English. The last pairs the English
 * plural forms.
 */
#include "Data/L10n.h"
#include "Data/SoundEnums.h"
#include "Audio/PlayQueue.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace sivaro {
namespace {

// Keys the sources look up: L("key"...) and LP("key"...), with or without a string macro
// around the literal. Plural keys need ".other" everywhere and ".one" in English.
struct UsedKeys {
    QSet<QString> plain;
    QSet<QString> plural;
};

// Reads the .cpp and .h files below both source folders as text, so a lookup inside a comment or a
// disabled block counts as used too. The folders are found through SIVARO_SOURCE_DIR, which the
// build has to define as a string literal.
UsedKeys keysUsedInSources()
{
    // Capture 1 tells the two kinds of lookup apart and capture 2 is the key as spelled in the
    // source, with escapes left undecoded. The closing lookahead drops a literal followed by "+",
    // even when the bracket of a string macro stands between them.
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(LP?)\(\s*(?:u8?|QStringLiteral\(|QLatin1String\(|QStringView\(|QString::fromUtf8\()?\s*"((?:[^"\\]|\\.)+)"(?!\)?\s*\+))re"));
    // A literal followed by "+" is the prefix of keys made from enumeration cases, listed below.
    UsedKeys used;
    for (const char* folder : {"SivaroKit", "Sivaro"}) {
        QDirIterator files(QStringLiteral(SIVARO_SOURCE_DIR "/") + QString::fromUtf8(folder),
            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : call.globalMatch(source)) {
                (match.captured(1) == QLatin1String("LP") ? used.plural : used.plain).insert(match.captured(2));
            }
        }
    }
    // Keys made from enumeration cases rather than written out.
    for (const SpatialMode mode : allCases<SpatialMode>())
        used.plain.insert(labelKey(mode));
    for (const RoomSize room : allCases<RoomSize>())
        used.plain.insert(labelKey(room));
    for (const EqPreset preset : allCases<EqPreset>())
        used.plain.insert(labelKey(preset));
    for (const ReverbPreset reverb : allCases<ReverbPreset>())
        used.plain.insert(labelKey(reverb));
    // These keys join a fixed prefix to the raw name of the case, so the scan cannot see them. A
    // new RepeatMode case therefore needs a matching toast_repeat_ entry in every table.
    for (const RepeatMode mode : allCases<RepeatMode>())
        used.plain.insert(QStringLiteral("toast_repeat_") + rawString(mode));
    return used;
}

// What a format asks of its arguments: argument number -> kind (text, integer, real, char).
// Written apart from the formatter so that the tables are checked against C's rules, not
// against whatever the formatter happens to accept.
QMap<int, QChar> argumentKinds(const QString& text)
{
    // Capture 1 is the explicit argument number, if there is one, and capture 2 the conversion
    // letter. "%" is among the conversions so that "%%" is consumed as a pair; otherwise the
    // second sign of "%%d" would start a specifier.
    static const QRegularExpression specifier(
        QStringLiteral(R"re(%(?:(\d+)\$)?[-+ 0#']*\d*(?:\.\d*)?(?:hh|h|ll|l|q|L|z|t|j)?([diuxXoDUOfFeEgGaAsS@cC%]))re"));
    QMap<int, QChar> kinds;
    int next = 0;
    for (const QRegularExpressionMatch& match : specifier.globalMatch(text)) {
        const QChar conversion = match.captured(2).at(0);
        if (conversion == QLatin1Char('%'))
            continue;
        // Explicit numbers count from 1 and map keys from 0. Unnumbered specifiers take the next
        // free position, and numbered ones do not advance it: "%@ %d" gives 0 and 1, "%2$@ %1$@"
        // gives 1 and 0.
        const int index = match.captured(1).isEmpty() ? next++ : match.captured(1).toInt() - 1;
        QChar kind = QLatin1Char('i');
        if (QStringLiteral("sS@").contains(conversion))
            kind = QLatin1Char('@');
        else if (QStringLiteral("fFeEgGaA").contains(conversion))
            kind = QLatin1Char('f');
        else if (QStringLiteral("cC").contains(conversion))
            kind = QLatin1Char('c');
        // An argument used twice keeps one entry, so "%1$@ %1$@" asks for the same as "%1$@".
        kinds.insert(index, kind);
    }
    return kinds;
}

// QMap iterates in key order, so the result does not depend on where the specifiers stand in the
// text: "%2$d %1$@" and "%@ %d" both become "1$@ 2$i".
QString describe(const QMap<int, QChar>& kinds)
{
    QStringList parts;
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        parts.append(QString::number(it.key() + 1) + QLatin1Char('$') + it.value());
    return parts.join(QLatin1Char(' '));
}

TEST(L10nTables, EveryKeyUsedInTheSourcesIsInEveryTable)
{
    const UsedKeys used = keysUsedInSources();
    ASSERT_FALSE(used.plain.isEmpty());
    for (const L10n::Language& language : L10n::languages()) {
        const auto table = L10n::table(language.code);
        ASSERT_TRUE(table) << language.code.toStdString();
        QStringList needed(used.plain.begin(), used.plain.end());
        // Plural keys appear in the sources without their suffix, so the suffixed names are what
        // must be looked up. The other languages may do without ".one".
        for (const QString& key : used.plural) {
            needed.append(key + QStringLiteral(".other"));
            if (language.code == QLatin1String("en"))
                needed.append(key + QStringLiteral(".one"));
        }
        for (const QString& key : needed)
            EXPECT_TRUE(table->text(key)) << language.code.toStdString() << " lacks " << key.toStdString();
    }
}

TEST(L10nTables, TranslationsAskForTheSameArgumentsAsEnglish)
{
    const auto english = L10n::table(QStringLiteral("en"));
    ASSERT_TRUE(english);
    for (const L10n::Language& language : L10n::languages()) {
        const auto table = L10n::table(language.code);
        ASSERT_TRUE(table) << language.code.toStdString();
        // Walks the translation's entries, not English's, so a stray key in a translation ends the
        // test here, while a key missing from a translation is left to the test above.
        for (auto it = table->entries().begin(); it != table->entries().end(); ++it) {
            const std::optional<QString> source = english->text(it.key());
            ASSERT_TRUE(source) << language.code.toStdString() << " has a key English lacks: "
                                << it.key().toStdString();
            EXPECT_EQ(describe(argumentKinds(it.value())), describe(argumentKinds(*source)))
                << language.code.toStdString() << " " << it.key().toStdString();
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << language.code.toStdString() << " " << it.key().toStdString();
        }
    }
}

TEST(L10nTables, EnglishPluralsHaveBothForms)
{
    const auto english = L10n::table(QStringLiteral("en"));
    ASSERT_TRUE(english);
    for (auto it = english->entries().begin(); it != english->entries().end(); ++it) {
        const QString& key = it.key();
        if (key.endsWith(QLatin1String(".one"))) {
            // chopped() takes off the suffix, four characters for ".one" and six for ".other", so
            // "count_songs.one" is checked against "count_songs.other".
            EXPECT_TRUE(english->text(key.chopped(4) + QStringLiteral(".other"))) << key.toStdString();
        } else if (key.endsWith(QLatin1String(".other"))) {
            EXPECT_TRUE(english->text(key.chopped(6) + QStringLiteral(".one"))) << key.toStdString();
        }
    }
}

}  // namespace
}  // namespace sivaro
