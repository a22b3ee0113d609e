#pragma once

#include "Data/CFormat.h"
#include "Data/FormatArgument.h"
#include "Data/StringTable.h"

#include <QAnyStringView>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace sivaro {

// The interface language and its string table. Process-wide, main thread only. Until select()
// runs, texts are English.
class L10n {
public:
    struct Language {
        QString code;
        // In the language itself: a menu of languages must be readable by whoever needs it.
        QString name;
    };

    // The six interface languages, in the order the settings list them.
    static const QList<Language>& languages();
    static QString code();
    // Formats numbers inside texts; never groups digits.
    static QLocale locale();

    // A supported code is taken as it is; anything else follows the desktop's UI languages.
    static void select(const std::optional<QString>& code);
    static void select(const std::optional<QString>& code, const QStringList& systemLanguages);
    // The first preferred language that is one of ours, else English. Chinese goes to the
    // traditional script for "Hant" or Taiwan, Hong Kong and Macau, else to the simplified one.
    static QString match(const QStringList& preferredLanguages);

    // The selected table's text, or the key itself, so a missing translation shows as its key.
    static QString text(const QString& key);
    // A language's table as compiled in; none when it is missing or does not parse.
    static std::optional<StringTable> table(const QString& code);

    static QString formatted(const QString& key, const QList<FormatArgument>& arguments);
    // English alone tells one from many; every other language uses ".other" always.
    static QString plural(const QString& key, qint64 count, const QList<FormatArgument>& arguments);
};

// The text of a key; with arguments, the text is a C-style format filled in the interface
// language's locale. Without arguments it is returned untouched (a "%" stays a "%").
template <typename... Arguments>
QString L(QAnyStringView key, const Arguments&... arguments)
{
    if constexpr (sizeof...(Arguments) == 0)
        return L10n::text(key.toString());
    else
        return L10n::formatted(key.toString(), {FormatArgument(arguments)...});
}

// The count form of a key (".one" or ".other"), always formatted. The count only chooses the
// form: pass it again among the arguments where the text shows it.
template <typename... Arguments>
QString LP(QAnyStringView key, qint64 count, const Arguments&... arguments)
{
    return L10n::plural(key.toString(), count, {FormatArgument(arguments)...});
}

}  // namespace sivaro
