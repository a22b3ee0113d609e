#pragma once

#include "Online/OnlineTypes.h"

#include <QDebug>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace sivaro {

// Records of internet radio and of the user's media servers. Stations and accounts are what
// the favourites and account files hold; their readers are strict and report failure per
// element, so the owner of a file decides what an unreadable element costs.

struct RadioStation {
    QString uuid;
    QString name;
    QUrl streamUrl;
    std::optional<QUrl> faviconUrl;
    QString country;
    QString countryCode;
    QString codec;
    qint64 bitrate = 0;
    QList<QString> tags;
    bool isHls = false;

    const QString& id() const { return uuid; }

    static std::optional<RadioStation> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const RadioStation&, const RadioStation&) = default;
};

struct ServerAccount {
    QString id;
    ServerType type = ServerType::subsonic;
    QString name;
    QUrl baseUrl;
    QString username;

    bool isCleartext() const;
    // For logs: the identifier, type, name and host only; never the user name, path or secret.
    QString description() const;

    static std::optional<ServerAccount> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const ServerAccount&, const ServerAccount&) = default;
};

QDebug operator<<(QDebug debug, const ServerAccount& account);

struct ServerAlbum {
    QString id;
    QString title;
    QString artist;
    std::optional<QUrl> coverUrl;
    qint64 trackCount = 0;
    std::optional<qint64> year;
    friend bool operator==(const ServerAlbum&, const ServerAlbum&) = default;
};

struct ServerArtist {
    QString id;
    QString name;
    qint64 albumCount = 0;
    std::optional<QUrl> coverUrl;
    friend bool operator==(const ServerArtist&, const ServerArtist&) = default;
};

struct ServerPlaylist {
    QString id;
    QString name;
    qint64 trackCount = 0;
    std::optional<QUrl> coverUrl;
    friend bool operator==(const ServerPlaylist&, const ServerPlaylist&) = default;
};

struct ServerSong {
    QString id;
    QString title;
    QString artist;
    QString album;
    qint64 durationMs = 0;
    std::optional<QUrl> coverUrl;
    friend bool operator==(const ServerSong&, const ServerSong&) = default;
};

struct ServerTrackList {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QUrl> coverUrl;
    QList<ServerSong> tracks;
    friend bool operator==(const ServerTrackList&, const ServerTrackList&) = default;
};

struct ServerSearch {
    QList<ServerAlbum> albums;
    QList<ServerArtist> artists;
    QList<ServerSong> tracks;
    friend bool operator==(const ServerSearch&, const ServerSearch&) = default;
};

size_t qHash(const RadioStation& value, size_t seed = 0);
size_t qHash(const ServerAccount& value, size_t seed = 0);
size_t qHash(const ServerAlbum& value, size_t seed = 0);
size_t qHash(const ServerArtist& value, size_t seed = 0);
size_t qHash(const ServerPlaylist& value, size_t seed = 0);
size_t qHash(const ServerSong& value, size_t seed = 0);
size_t qHash(const ServerTrackList& value, size_t seed = 0);
size_t qHash(const ServerSearch& value, size_t seed = 0);

}  // namespace sivaro
