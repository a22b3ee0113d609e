/*
 * Declares the value types that carry the catalogue's replies, each with a JSON reader, a JSON
 * writer, equality and a hash. They nest: the home page holds rows, collections and tracks, a mode
 * row holds collections, a collection holds tracks, and a track holds its artist. Everything is
 * held by value, so a copy of a page does not depend on the reply it came from.
 */
#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace sivaro {

// Records of the catalogue. Their readers forgive: a missing, null or mistyped field takes
// its default, so one bad field never costs a page. Only a value that is not an object is
// refused, and a list holding such a value reads as empty.

struct CloudArtistRef {
    QString id;
    QString slug;
    QString name;
    bool isAi = false;

    static std::optional<CloudArtistRef> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudArtistRef&, const CloudArtistRef&) = default;
};

struct CloudTrack {
    QString id;
    QString slug;
    QString title;
    CloudArtistRef artist;
    // In milliseconds. A missing or unreadable length also reads as 0, so 0 does not prove that
    // the track is empty.
    qint64 durationMs = 0;
    // Without a value when the key was missing or unreadable; toJson then writes no key at all.
    std::optional<QUrl> coverUrl;
    bool isAi = false;

    static std::optional<CloudTrack> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudTrack&, const CloudTrack&) = default;
};

struct CloudCollection {
    QString id;
    QString slug;
    // Plain text that the reader does not check against a set of known kinds, so code that
    // branches on it has to cope with others.
    QString kind;
    QString title;
    std::optional<QString> description;
    std::optional<QUrl> coverUrl;
    std::optional<QString> suggestedMode;
    // Read from its own key and never compared with tracks: {"trackCount": 40} without a "tracks"
    // key gives a count of 40 and an empty list. Use tracks.size() for the tracks actually held.
    qint64 trackCount = 0;
    QList<CloudTrack> tracks;

    static std::optional<CloudCollection> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudCollection&, const CloudCollection&) = default;
};

struct CloudMoodRow {
    QString mood;
    QList<CloudTrack> tracks;

    static std::optional<CloudMoodRow> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudMoodRow&, const CloudMoodRow&) = default;
};

struct CloudModeRow {
    QString mode;
    QList<CloudCollection> collections;

    static std::optional<CloudModeRow> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudModeRow&, const CloudModeRow&) = default;
};

struct CloudHome {
    QList<CloudTrack> newReleases;
    QList<CloudCollection> featuredCollections;
    QList<CloudMoodRow> moods;
    QList<CloudModeRow> modeSuggestions;

    static std::optional<CloudHome> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudHome&, const CloudHome&) = default;
};

struct CloudSearch {
    QList<CloudTrack> tracks;
    QList<CloudCollection> collections;
    QList<CloudArtistRef> artists;

    static std::optional<CloudSearch> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const CloudSearch&, const CloudSearch&) = default;
};

// The overloads sit in the namespace of their types, where argument-dependent lookup finds them,
// so the records can serve as QHash keys.
size_t qHash(const CloudArtistRef& value, size_t seed = 0);
size_t qHash(const CloudTrack& value, size_t seed = 0);
size_t qHash(const CloudCollection& value, size_t seed = 0);
size_t qHash(const CloudMoodRow& value, size_t seed = 0);
size_t qHash(const CloudModeRow& value, size_t seed = 0);
size_t qHash(const CloudHome& value, size_t seed = 0);
size_t qHash(const CloudSearch& value, size_t seed = 0);

}  // namespace sivaro
