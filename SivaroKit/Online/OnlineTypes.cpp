/*
 * Hashes an UpdateInfo over the same four fields its equality compares, so equal values hash
 * alike.
 */
#include "Online/OnlineTypes.h"

#include "Online/RecordHash.h"

namespace sivaro {

size_t qHash(const UpdateInfo& info, size_t seed)
{
    seed = qHashMulti(seed, static_cast<int>(info.level), info.latestVersionCode);
    seed = hashOptional(info.message, seed);
    return hashOptional(info.storeUrl, seed);
}

}  // namespace sivaro
