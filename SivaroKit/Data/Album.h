#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace sivaro {

// A group of library tracks that share an album title and artist; built by the library.
struct Album {
    QString title;
    QString artist;
    int trackCount = 0;
    // The cover of one of its tracks.
    std::optional<QString> artworkKey;

    // Title and artist joined by U+0001, a character no tag holds, so "A" by "" and "" by "A"
    // stay apart.
    [[nodiscard]] QString id() const;

    friend bool operator==(const Album& a, const Album& b);
};

size_t qHash(const Album& album, size_t seed = 0);

}  // namespace sivaro
