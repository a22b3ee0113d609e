#pragma once

#include "Online/RawText.h"

#include <QHashFunctions>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <utility>

namespace sivaro {

enum class AlbumSort { newest, frequent, alphabetical };
enum class ServerType { subsonic, jellyfin };
enum class RadioGenre { pop, rock, jazz, classical, electronic, lofi, news, talk };

template <>
struct RawCases<AlbumSort> {
    static constexpr std::array<std::pair<AlbumSort, const char*>, 3> table{{
        {AlbumSort::newest, "newest"},
        {AlbumSort::frequent, "frequent"},
        {AlbumSort::alphabetical, "alphabetical"},
    }};
};

template <>
struct RawCases<ServerType> {
    static constexpr std::array<std::pair<ServerType, const char*>, 2> table{{
        {ServerType::subsonic, "subsonic"},
        {ServerType::jellyfin, "jellyfin"},
    }};
};

template <>
struct RawCases<RadioGenre> {
    static constexpr std::array<std::pair<RadioGenre, const char*>, 8> table{{
        {RadioGenre::pop, "pop"},
        {RadioGenre::rock, "rock"},
        {RadioGenre::jazz, "jazz"},
        {RadioGenre::classical, "classical"},
        {RadioGenre::electronic, "electronic"},
        {RadioGenre::lofi, "lofi"},
        {RadioGenre::news, "news"},
        {RadioGenre::talk, "talk"},
    }};
};

// The tag sent to the radio directory and the suffix of the genre's label key.
inline QString id(RadioGenre genre)
{
    return raw(genre);
}

// How urgent an update is; drives the banner, the forced-update overlay and the transport gate.
struct UpdateInfo {
    enum class Level { none, available, required };

    Level level = Level::none;
    qint64 latestVersionCode = 0;
    std::optional<QString> message;
    std::optional<QUrl> storeUrl;

    friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

size_t qHash(const UpdateInfo& info, size_t seed = 0);

// The media-server client's error; equal when the case and its payload are.
struct ServerProblem {
    enum class Kind { http, api, invalidUrl, cleartext, badCredentials, notAServer, network, removed };

    Kind kind = Kind::network;
    qint64 status = 0;  // http only
    QString apiCode;    // api only: the server's numeric error code in decimal

    static ServerProblem http(qint64 code) { return {Kind::http, code, {}}; }
    static ServerProblem api(QString code) { return {Kind::api, 0, std::move(code)}; }
    static ServerProblem of(Kind kind) { return {kind, 0, {}}; }

    friend bool operator==(const ServerProblem&, const ServerProblem&) = default;
};

}  // namespace sivaro
