/*
 * Supplies the addresses of the public radio directory and decides by suffix which listed hosts
 * belong to it.
 */
#include "Online/RadioDirectory.h"

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

RadioDirectory RadioDirectory::product()
{
    return RadioDirectory{
        QUrl(u"https://all.api.radio-browser.info/json/servers"_s),
        u".api.radio-browser.info"_s,
        {QUrl(u"https://de1.api.radio-browser.info"_s), QUrl(u"https://nl1.api.radio-browser.info"_s),
         QUrl(u"https://at1.api.radio-browser.info"_s)},
    };
}

// With the product's suffix, de1.api.radio-browser.info passes, but the bare
// api.radio-browser.info does not.
bool RadioDirectory::acceptsHost(const QString& host) const
{
    return !host.isEmpty() && host.toLower().endsWith(hostSuffix.toLower());
}

}  // namespace sivaro
