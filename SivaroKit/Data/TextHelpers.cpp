#include "Data/TextHelpers.h"

#include <QCollator>
#include <QHashFunctions>

#include <algorithm>

namespace sivaro {

QString formatTime(qint64 milliseconds)
{
    const qint64 ms = milliseconds < 0 ? 0 : milliseconds;
    const qint64 minutes = ms / 60000;
    const qint64 seconds = (ms / 1000) % 60;
    return QString::number(minutes) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

QString foldForSearch(const QString& text)
{
    // Most tags are plain ASCII, and a search folds every candidate on each keystroke.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLower();
    QString lowered = text.toLower();
    lowered.replace(QChar(0x0111), QLatin1Char('d'));
    const QString decomposed = lowered.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            stripped.append(c);
    }
    return stripped.normalized(QString::NormalizationForm_C);
}

bool sameDisplayText(const QString& a, const QString& b)
{
    return a == b
        || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

size_t displayTextHash(const QString& text, size_t seed)
{
    return qHash(text.normalized(QString::NormalizationForm_C), seed);
}

int compareCodePoints(const QString& a, const QString& b)
{
    // Only the first differing unit decides. Surrogates (U+D800..DFFF) code characters above
    // U+FFFF, so they must sort after U+E000..FFFF, not before: shift both ranges into place.
    const auto codePointRank = [](char16_t unit) -> int {
        if (unit >= 0xE000)
            return unit - 0x800;
        if (unit >= 0xD800)
            return unit + 0x2000;
        return unit;
    };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = a.at(i).unicode();
        const char16_t right = b.at(i).unicode();
        if (left != right)
            return codePointRank(left) < codePointRank(right) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compareFinderOrder(const QString& a, const QString& b)
{
    // A collator is costly to make and not safe to share between threads; searches and scans
    // sort on worker threads.
    thread_local const QCollator collator = [] {
        // Qt's collator in the C locale compares code units and ignores numeric mode; a machine
        // without a locale still sorts like a file manager.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator made(locale);
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator.compare(a, b);
}

}  // namespace sivaro
