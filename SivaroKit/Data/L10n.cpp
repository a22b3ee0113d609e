/*
 * Keeps the chosen interface language and looks up, formats and pluralises its texts. select()
 * settles the code and locale at once but only drops the old table; the next lookup loads the new
 * one through selectedTable(). Every lookup goes through text(), so formatted() and plural() share
 * its fallback to the key.
 */
#include "Data/L10n.h"

#include <algorithm>

namespace sivaro {

namespace {

const QString english = QStringLiteral("en");

struct Selection {
    QString code = english;
    QLocale locale = QLocale(english);
    std::optional<StringTable> table;
    bool loaded = false;
};

// Built on first use and shared by the whole class; select() is the one place that changes the
// language.
Selection& selection()
{
    static Selection current;
    return current;
}

QString tablePath(const QString& code)
{
    return QStringLiteral(":/Resources/") + code + QStringLiteral(".lproj/Localizable.strings");
}

bool isSupported(const QString& code)
{
    const auto& all = L10n::languages();
    return std::any_of(all.begin(), all.end(), [&code](const L10n::Language& l) { return l.code == code; });
}

// The table of a language, else English: the fallback a missing folder gets.
const StringTable& selectedTable()
{
    // The loaded flag limits loading to one attempt per selection. If neither the chosen table nor
    // the English one loads, an empty table stands in and every text shows its key. The returned
    // reference holds only until the next select(), which destroys the table.
    Selection& current = selection();
    if (!current.loaded) {
        current.table = L10n::table(current.code);
        if (!current.table)
            current.table = L10n::table(english);
        if (!current.table)
            current.table = StringTable();
        current.loaded = true;
    }
    return *current.table;
}

// Maps one system language name to a supported code, or to an empty string so that match() tries
// the next.
QString matchOne(const QString& preference)
{
    // "zh_TW.UTF-8" splits into "zh", "TW.UTF" and "8"; cutting at the '.' then leaves "TW", and
    // the stray "8" matches nothing.
    QStringList parts = QString(preference).replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
    // POSIX forms carry an encoding or modifier: "zh_TW.UTF-8", "sr@latin".
    for (QString& part : parts)
        part = part.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QString language = parts.takeFirst().toLower();
    if (language == QLatin1String("zh")) {
        // The script is checked across all parts before any region, so "zh-Hans-HK" stays
        // simplified although HK alone means traditional.
        for (const QString& part : parts) {
            if (part.compare(QLatin1String("Hant"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("zh-Hant");
            if (part.compare(QLatin1String("Hans"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("zh-Hans");
        }
        static const QStringList traditionalRegions
            = {QStringLiteral("TW"), QStringLiteral("HK"), QStringLiteral("MO")};
        for (const QString& part : parts) {
            if (traditionalRegions.contains(part.toUpper()))
                return QStringLiteral("zh-Hant");
        }
        return QStringLiteral("zh-Hans");
    }
    // Only the primary part is compared, so "en-GB" gives "en". A new code with a region or script
    // needs its own branch, as Chinese has.
    if (isSupported(language))
        return language;
    return {};
}

}  // namespace

// isSupported() reads this list, so an entry here makes a code selectable; its table must exist at
// tablePath().
const QList<L10n::Language>& L10n::languages()
{
    static const QList<Language> all = {
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("vi"), QString::fromUtf8("Tiếng Việt")},
        {QStringLiteral("zh-Hans"), QString::fromUtf8("简体中文")},
        {QStringLiteral("zh-Hant"), QString::fromUtf8("繁體中文")},
        {QStringLiteral("ja"), QString::fromUtf8("日本語")},
        {QStringLiteral("ko"), QString::fromUtf8("한국어")},
    };
    return all;
}

QString L10n::code()
{
    return selection().code;
}

QLocale L10n::locale()
{
    return selection().locale;
}

void L10n::select(const std::optional<QString>& code)
{
    select(code, QLocale::system().uiLanguages());
}

void L10n::select(const std::optional<QString>& code, const QStringList& systemLanguages)
{
    // The comparison is exact and case-sensitive, so a stored "EN" is not taken and the system
    // languages decide.
    const QString chosen = code && isSupported(*code) ? *code : match(systemLanguages);
    Selection& current = selection();
    current.code = chosen;
    current.locale = QLocale(chosen);
    current.table.reset();
    current.loaded = false;
}

QString L10n::match(const QStringList& preferredLanguages)
{
    for (const QString& preference : preferredLanguages) {
        if (const QString matched = matchOne(preference); !matched.isEmpty())
            return matched;
    }
    return english;
}

QString L10n::text(const QString& key)
{
    return selectedTable().text(key).value_or(key);
}

std::optional<StringTable> L10n::table(const QString& code)
{
    if (!isSupported(code))
        return std::nullopt;
    return StringTable::load(tablePath(code));
}

QString L10n::formatted(const QString& key, const QList<FormatArgument>& arguments)
{
    return CFormat::format(text(key), arguments, locale());
}

QString L10n::plural(const QString& key, qint64 count, const QList<FormatArgument>& arguments)
{
    // With key "songs" in English, 1 selects "songs.one", while 0 and 2 select "songs.other".
    const bool one = count == 1 && code() == english;
    return formatted(key + (one ? QStringLiteral(".one") : QStringLiteral(".other")), arguments);
}

}  // namespace sivaro
