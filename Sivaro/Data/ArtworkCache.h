#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace sivaro {

// Decoded artwork thumbnails for display, the most recent 400 kept in memory. Main thread
// only. A key whose file is missing is not remembered, so the next call looks again.
class ArtworkCache {
public:
    static constexpr int kMaxEntries = 400;

    // A null image when there is no key or no readable file for it.
    static QImage image(const std::optional<QString>& key);
};

}  // namespace sivaro
