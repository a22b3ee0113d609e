#pragma once

#include <QString>
#include <QUrl>

namespace sivaro {

class LinkOpener;

// The maker's web site, its privacy page and the support mail, as the build configured them.
namespace MacAboutLinks {

[[nodiscard]] QString siteHost();
[[nodiscard]] QString supportAddress();
[[nodiscard]] QString developerCredit();

// https://<host>/
[[nodiscard]] const QUrl& website();
// https://<host>/privacy/
[[nodiscard]] const QUrl& privacy();
// A mailto address to support whose subject names this platform and the given version;
// empty when no valid address results.
[[nodiscard]] QUrl contactUrl(const QString& version);
// Hands contactUrl(version) to the user's mail program.
void contact(const LinkOpener& links, const QString& version);

}  // namespace MacAboutLinks

}  // namespace sivaro
