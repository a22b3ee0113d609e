#pragma once

#include <QString>

#include <cstddef>

namespace sivaro {

// A library artist with the number of its albums and tracks; built by the library.
struct Artist {
    QString name;
    int albumCount = 0;
    int trackCount = 0;

    [[nodiscard]] const QString& id() const { return name; }

    friend bool operator==(const Artist& a, const Artist& b);
};

size_t qHash(const Artist& artist, size_t seed = 0);

}  // namespace sivaro
