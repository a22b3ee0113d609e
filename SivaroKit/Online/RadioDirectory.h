#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace sivaro {

// Where the public radio directory lives: the address of its mirror list, the domain every
// listed mirror must belong to, and the mirrors used when the list cannot be had. Tests point
// all three at loopback peers.
struct RadioDirectory {
    QUrl serverList;
    // Compared with the end of each listed host; the product's value starts with a dot so that
    // a look-alike domain ("evil" + domain) is not taken for a mirror.
    QString hostSuffix;
    // Scheme and host only, tried in this order once the listed mirrors are used up.
    QList<QUrl> fallbacks;

    static RadioDirectory product();

    // Whether a listed host belongs to the directory (hosts are compared in lower case).
    bool acceptsHost(const QString& host) const;
};

}  // namespace sivaro
