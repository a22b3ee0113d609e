#pragma once

#include <QByteArray>
#include <QString>

namespace sivaro {

// What a tag reader found in one audio file, as the file holds it: texts untrimmed, empty when
// the file has no such tag, and the bytes of the first embedded picture if any.
struct AudioTags {
    QString title;
    QString artist;
    QString album;
    qint64 durationMs = 0;
    QByteArray artwork;
};

}  // namespace sivaro
