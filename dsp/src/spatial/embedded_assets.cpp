/*
 * Finds an embedded file by exact name in a linear search and returns a view of its bytes, not a
 * copy.
 */
#include "spatial/embedded_assets.h"

#include <algorithm>

namespace sivaro::dsp {

std::optional<std::span<const unsigned char>> findEmbeddedAsset(std::string_view name)
{
    const auto assets = embeddedAssets();
    const auto found = std::ranges::find(assets, name, &EmbeddedAsset::name);
    if (found == assets.end())
        return std::nullopt;
    return found->bytes;
}

}  // namespace sivaro::dsp
