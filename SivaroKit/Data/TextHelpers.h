#pragma once

#include <QString>

#include <cstddef>

namespace sivaro {

// A duration in milliseconds as minutes and two-digit seconds ("62:05"); negative counts as 0.
QString formatTime(qint64 milliseconds);

// The search key of a text: lower case, "đ" as "d", diacritics removed, nothing else changed.
// Query and candidates are both folded, then tested for containment.
QString foldForSearch(const QString& text);

// Display names are equal when they are canonically equivalent: tags and servers send the
// same name composed or decomposed. Paths never go through this (on Linux those are two files).
bool sameDisplayText(const QString& a, const QString& b);
size_t displayTextHash(const QString& text, size_t seed = 0);

// Plain text order by Unicode code point (UTF-16 order differs above U+FFFF).
int compareCodePoints(const QString& a, const QString& b);

// The file manager's order: case-insensitive, runs of digits by value ("Track 2" < "Track 10").
int compareFinderOrder(const QString& a, const QString& b);

}  // namespace sivaro
