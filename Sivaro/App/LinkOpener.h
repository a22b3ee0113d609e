#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace sivaro {

// The application's one way out to the desktop's browser, mail program and file manager. Each
// door lets through only its own kind of address, so a server, a file or a settings value can
// never make the desktop start a program: `xdg-open` of a `file:` .desktop entry launches it,
// and custom schemes reach whatever handler claims them. Refusals are silent. Copyable, so an
// asynchronous fallback can keep its own.
class LinkOpener {
public:
    // The desktop hand-off; the default is the desktop's own URL service.
    using Open = std::function<bool(const QUrl&)>;

    explicit LinkOpener(Open open = {});

    // True for a valid https address with a host (the scheme in any case).
    [[nodiscard]] static bool isWebAddress(const QUrl& url);

    // Opens a web address in the browser; anything but isWebAddress is refused.
    bool openHttpsUrl(const QUrl& url) const;
    // Hands the support mail to the mail program: only a valid mailto address to the
    // configured support address, as MacAboutLinks::contactUrl builds it.
    bool openMail(const QUrl& contactUrl) const;
    // Shows a folder in the file manager: only an existing local directory, by absolute path.
    bool openFolder(const QString& path) const;

private:
    Open open_;
};

}  // namespace sivaro
