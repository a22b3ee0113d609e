/*
 * Converts stations and accounts to and from the JSON of their files, and hashes the records so
 * they can serve as keys in Qt containers. Reading is all or nothing per record: a required member
 * that is missing or unreadable rejects the record, and the caller decides what follows. Each hash
 * covers the same fields as the defaulted operator==, so equal records hash alike; a new field
 * joins the comparison by itself but has to be added to the hash, reader and writer by hand.
 */
#include "Online/ServerModels.h"

#include "Online/JsonValues.h"
#include "Online/RecordHash.h"

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

// Every member is read first and tested together, so the values may be dereferenced freely below.
// Only the icon address is optional.
std::optional<RadioStation> RadioStation::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto uuid = json::text(o.value("uuid"_L1));
    const auto name = json::text(o.value("name"_L1));
    const auto streamUrl = json::url(o.value("streamUrl"_L1));
    const auto country = json::text(o.value("country"_L1));
    const auto countryCode = json::text(o.value("countryCode"_L1));
    const auto codec = json::text(o.value("codec"_L1));
    const auto bitrate = json::integer(o.value("bitrate"_L1));
    const auto tags = json::texts(o.value("tags"_L1));
    const auto isHls = json::boolean(o.value("isHls"_L1));
    if (!uuid || !name || !streamUrl || !country || !countryCode || !codec || !bitrate || !tags || !isHls)
        return std::nullopt;

    // An absent or null icon means the station has none, but one that is present and unreadable
    // rejects the whole station.
    const QJsonValue favicon = o.value("faviconUrl"_L1);
    std::optional<QUrl> faviconUrl;
    if (!favicon.isUndefined() && !favicon.isNull()) {
        faviconUrl = json::url(favicon);
        if (!faviconUrl)
            return std::nullopt;
    }
    // Aggregate initialisation goes by position, so this order must match the fields as declared;
    // several neighbours are strings and a swap would still compile.
    return RadioStation{*uuid, *name, *streamUrl, faviconUrl, *country, *countryCode, *codec, *bitrate, *tags, *isHls};
}

// A missing icon is left out instead of written as null; fromJson() reads that back as no icon.
QJsonObject RadioStation::toJson() const
{
    QJsonObject o{{"uuid"_L1, uuid}, {"name"_L1, name}, {"streamUrl"_L1, json::urlValue(streamUrl)}};
    if (faviconUrl)
        o.insert("faviconUrl"_L1, json::urlValue(faviconUrl));
    o.insert("country"_L1, country);
    o.insert("countryCode"_L1, countryCode);
    o.insert("codec"_L1, codec);
    o.insert("bitrate"_L1, bitrate);
    o.insert("tags"_L1, QJsonArray::fromStringList(tags));
    o.insert("isHls"_L1, isHls);
    return o;
}

bool ServerAccount::isCleartext() const
{
    return baseUrl.scheme().toLower() == u"http";
}

// The four-argument arg() replaces all markers in one pass, so an account name containing "%4" is
// printed as it is and not filled in.
QString ServerAccount::description() const
{
    return u"ServerAccount(id: %1, type: %2, name: %3, baseUrl: %4)"_s.arg(id, raw(type), name, baseUrl.host());
}

QDebug operator<<(QDebug debug, const ServerAccount& account)
{
    // Restores the stream's quoting and spacing afterwards, so whatever is logged next keeps its
    // own format.
    const QDebugStateSaver saver(debug);
    debug.noquote().nospace() << account.description();
    return debug;
}

std::optional<ServerAccount> ServerAccount::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = json::text(o.value("id"_L1));
    const auto typeText = json::text(o.value("type"_L1));
    // The text must match a known type exactly; an unknown one leaves this empty and rejects the
    // account below.
    const auto type = typeText ? fromRaw<ServerType>(*typeText) : std::nullopt;
    const auto name = json::text(o.value("name"_L1));
    const auto baseUrl = json::url(o.value("baseUrl"_L1));
    const auto username = json::text(o.value("username"_L1));
    if (!id || !type || !name || !baseUrl || !username)
        return std::nullopt;
    return ServerAccount{*id, *type, *name, *baseUrl, *username};
}

// The type is stored as its fixed text, the same table that fromJson() searches, so reordering the
// enumeration does not change existing files.
QJsonObject ServerAccount::toJson() const
{
    return {{"id"_L1, id},
            {"type"_L1, raw(type)},
            {"name"_L1, name},
            {"baseUrl"_L1, json::urlValue(baseUrl)},
            {"username"_L1, username}};
}

// Each step's result is the seed of the next, so every field influences the final value.
size_t qHash(const RadioStation& value, size_t seed)
{
    seed = qHashMulti(seed, value.uuid, value.name, value.streamUrl);
    seed = hashOptional(value.faviconUrl, seed);
    seed = qHashMulti(seed, value.country, value.countryCode, value.codec, value.bitrate);
    return qHashMulti(hashList(value.tags, seed), value.isHls);
}

size_t qHash(const ServerAccount& value, size_t seed)
{
    return qHashMulti(seed, value.id, raw(value.type), value.name, value.baseUrl, value.username);
}

// The marker in hashOptional() feeds different input for an album without a year and one whose
// year is 0, matching their inequality.
size_t qHash(const ServerAlbum& value, size_t seed)
{
    seed = qHashMulti(seed, value.id, value.title, value.artist);
    seed = qHashMulti(hashOptional(value.coverUrl, seed), value.trackCount);
    return hashOptional(value.year, seed);
}

size_t qHash(const ServerArtist& value, size_t seed)
{
    return hashOptional(value.coverUrl, qHashMulti(seed, value.id, value.name, value.albumCount));
}

size_t qHash(const ServerPlaylist& value, size_t seed)
{
    return hashOptional(value.coverUrl, qHashMulti(seed, value.id, value.name, value.trackCount));
}

size_t qHash(const ServerSong& value, size_t seed)
{
    seed = qHashMulti(seed, value.id, value.title, value.artist, value.album, value.durationMs);
    return hashOptional(value.coverUrl, seed);
}

// Songs are hashed in sequence through their own qHash(), so track order counts here just as it
// does in operator==.
size_t qHash(const ServerTrackList& value, size_t seed)
{
    seed = qHashMulti(seed, value.id, value.title);
    seed = hashOptional(value.subtitle, seed);
    seed = hashOptional(value.coverUrl, seed);
    return hashList(value.tracks, seed);
}

// An empty list still mixes in its length of 0, so each of the three lists takes part even when a
// search finds nothing.
size_t qHash(const ServerSearch& value, size_t seed)
{
    seed = hashList(value.albums, seed);
    seed = hashList(value.artists, seed);
    return hashList(value.tracks, seed);
}

}  // namespace sivaro
