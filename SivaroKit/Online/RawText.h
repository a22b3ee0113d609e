#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace sivaro {

// Enumerations whose cases travel as fixed texts (stored files, query parameters) specialise
// RawCases with their table; the table order is the order the user interface offers them in.
template <typename E>
struct RawCases;

template <typename E>
QString raw(E value)
{
    for (const auto& [item, text] : RawCases<E>::table) {
        if (item == value)
            return QString::fromLatin1(text);
    }
    return {};
}

// Exact, case-sensitive: "Subsonic" is not a server type.
template <typename E>
std::optional<E> fromRaw(QStringView text)
{
    for (const auto& [item, rawText] : RawCases<E>::table) {
        if (text == QLatin1StringView(rawText))
            return item;
    }
    return std::nullopt;
}

template <typename E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : RawCases<E>::table)
        cases.append(entry.first);
    return cases;
}

}  // namespace sivaro
