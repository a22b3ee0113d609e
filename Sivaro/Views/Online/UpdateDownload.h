#pragma once

#include <QUrl>

namespace sivaro {

class LinkOpener;
struct UpdateInfo;

// Where a new build is fetched when the update names no store address: the maker's site.
[[nodiscard]] const QUrl& defaultUpdateDownloadURL();
// The update's store address when it is a web address, else the site.
[[nodiscard]] QUrl updateDownloadUrl(const UpdateInfo& info);
// Opens updateDownloadUrl(info) in the browser.
void openUpdateDownload(const LinkOpener& links, const UpdateInfo& info);

}  // namespace sivaro
