/*
 * Gives a QUrl only for text that is not empty and passes Qt's strict parsing.
 */
#include "Data/UrlText.h"

namespace sivaro {

std::optional<QUrl> parseStrictUrl(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

}  // namespace sivaro
