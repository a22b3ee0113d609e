#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace sivaro {

// The files named on the command line, as file addresses. A plain path is made absolute against
// the given working folder, so it means what it meant to whoever launched this process even
// after it travels to another one. Addresses that are not local files are left out.
[[nodiscard]] QList<QUrl> launchFiles(const QStringList& arguments, const QString& workingFolder);

}  // namespace sivaro
