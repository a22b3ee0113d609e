#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace sivaro {

// The one reading of an address that came from outside (a stored record, a tag, a server):
// strict, valid and not empty, or nothing. Lenient parsing would turn typing errors into
// addresses that point somewhere else.
std::optional<QUrl> parseStrictUrl(const QString& text);

}  // namespace sivaro
