#pragma once

#include <QString>

namespace sivaro {

// A text as a menu item's title: an ampersand in it is shown, not taken as a mnemonic mark.
inline QString menuText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace sivaro
