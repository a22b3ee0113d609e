#pragma once

#include <QtGlobal>

#include <optional>

namespace sivaro {

// The cases of an enumeration that users pick from, in the order they are listed. Each such
// enumeration specialises EnumCases with a constexpr array `all`.
template <typename E>
struct EnumCases;

template <typename E>
constexpr const auto& allCases()
{
    return EnumCases<E>::all;
}

template <typename E>
constexpr int rawValue(E value)
{
    return static_cast<int>(value);
}

// The case with this integer raw value; a value outside the list makes none.
template <typename E>
std::optional<E> fromRawValue(qint64 raw)
{
    for (const E value : allCases<E>()) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}

}  // namespace sivaro
