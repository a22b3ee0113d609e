#pragma once

#include "AudioFixtures.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace sivaro::fuzz {

// An input for the readers of music files: its first byte picks which of the library's
// extensions the rest is stored under, so one corpus covers every format.
struct AudioInput {
    QString extension;
    QByteArray bytes;

    static AudioInput from(const uint8_t* data, size_t size);
    // The rest written to `name`.<extension> in `folder`; the path.
    QString writeTo(const QString& folder, const QString& name) const;
};

// The library's extensions, sorted so an input's first byte keeps its meaning.
const QStringList& libraryExtensions();

// One short fixture per extension, made with `options` (a picture only where the container
// holds one), each behind the byte that picks its extension.
QList<QByteArray> audioSeeds(AudioFixtures::Options options);

// The first byte that picks `extension`.
char extensionByte(const QString& extension);

}  // namespace sivaro::fuzz
