#pragma once

#include <QHashFunctions>
#include <QList>

#include <optional>

namespace sivaro {

// Hash pieces for records: an absent optional hashes as the marker 0, a present one as 1 and
// its value; a list element by element and then its length, so that [a][b] differs from [ab].
template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

template <typename T>
size_t hashList(const QList<T>& items, size_t seed)
{
    for (const T& item : items)
        seed = qHash(item, seed);
    return qHashMulti(seed, items.size());
}

}  // namespace sivaro
