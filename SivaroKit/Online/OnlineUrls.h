#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace sivaro {

// Addresses that come from servers, files or settings pass through these, never through a
// bare QUrl: QUrl accepts relative text, hosts left empty, and lower-cases what it parses.

// A strictly valid URL (parseStrictUrl) that is also absolute; http(s) must name a host.
std::optional<QUrl> parseUrl(const QString& text);

// The scheme and host as written, before QUrl lower-cases them: "exactly https" is a rule
// about the text the server or the user gave.
bool hasRawScheme(QStringView text, QStringView scheme);
QString rawHost(QStringView text);

// One value as exactly one path segment ("/" becomes %2F). An empty value, "." and ".." would
// change the route and are refused.
std::optional<QByteArray> encodePathSegment(const QString& value);

// A query value with every reserved character encoded, "+" as %2B included: servers decode a
// literal "+" as a space.
QByteArray encodeQueryValue(const QString& value);

// Appends already encoded segments to the base address's path, keeping their escapes.
QUrl appendPathSegments(const QUrl& base, const QList<QByteArray>& encodedSegments);

}  // namespace sivaro
