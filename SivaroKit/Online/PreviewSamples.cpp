/*
 * Builds sample tracks, collections, stations and server items as plain values in memory, from
 * fixed text and numbers, so that each run sees the same catalogue. The helpers turn a number or
 * an identifier into matching addresses, and make() fills the lists with their results. Tracks
 * come first, because the collections copy entries from that list by position, and home() later
 * picks from the finished lists by position as well. The store functions stand apart and need no
 * catalogue.
 */
#include "Online/PreviewSamples.h"

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

// The name goes into the address as it is, so it must need no escaping: "track-1" ends up as
// /track-1.jpg.
QUrl cover(const QString& name)
{
    return QUrl(u"https://covers.example.com/"_s + name + u".jpg"_s);
}

CloudArtistRef artist(const QString& slug, const QString& name)
{
    return CloudArtistRef{u"artist-"_s + slug, slug, name, false};
}

// The length comes in seconds and is stored times 1000, so 214 becomes 214000.
CloudTrack track(int n, const QString& title, const CloudArtistRef& by, qint64 seconds)
{
    const QString number = QString::number(n);
    return CloudTrack{u"sample-track-"_s + number, u"sample-track-"_s + number, title, by, seconds * 1000,
                      cover(u"track-"_s + number), false};
}

CloudCollection collection(int n, const QString& kind, const QString& title, std::optional<QString> description,
                           std::optional<QString> mode, QList<CloudTrack> tracks)
{
    const QString number = QString::number(n);
    // Braced values are evaluated left to right, so the size is read before the list is moved
    // away; in the other order it could count an emptied list.
    return CloudCollection{u"sample-collection-"_s + number,
                           u"sample-collection-"_s + number,
                           kind,
                           title,
                           std::move(description),
                           cover(u"collection-"_s + number),
                           std::move(mode),
                           tracks.size(),
                           std::move(tracks)};
}

// The uuid also names the stream and the picture, so it has to be unique in the catalogue and fit
// a URL path unescaped.
RadioStation station(const QString& uuid, const QString& name, const QString& country, const QString& code,
                     const QString& tag)
{
    return RadioStation{uuid,
                        name,
                        QUrl(u"https://radio.example.org/"_s + uuid + u".mp3"_s),
                        QUrl(u"https://radio.example.org/"_s + uuid + u".png"_s),
                        country,
                        code,
                        u"MP3"_s,
                        128,
                        {tag},
                        false};
}

ServerSong song(int n, const QString& title, const QString& by, const QString& album, qint64 seconds)
{
    return ServerSong{u"sample-song-"_s + QString::number(n), title, by, album, seconds * 1000, std::nullopt};
}

}  // namespace

PreviewSamples PreviewSamples::make()
{
    PreviewSamples samples;
    const CloudArtistRef lan = artist(u"lan-nguyen"_s, u"Lan Nguyên"_s);
    const CloudArtistRef mist = artist(u"mist-harbor"_s, u"Mist Harbor"_s);
    const CloudArtistRef tide = artist(u"tide-lines"_s, u"Tide Lines"_s);
    // Positions matter: t[0] below is track 1. New tracks belong at the end, since one inserted
    // earlier shifts what the collections and home() pick.
    samples.tracks = {
        track(1, u"Sương Đà Lạt"_s, lan, 214),
        track(2, u"Slow Lanterns"_s, mist, 187),
        track(3, u"Phố Cũ"_s, lan, 241),
        track(4, u"Harbor Lights"_s, mist, 203),
        track(5, u"Low Tide"_s, tide, 176),
        track(6, u"Open Water"_s, tide, 259),
    };
    const QList<CloudTrack>& t = samples.tracks;
    // Each collection holds copies, and its count follows from its list: collection 1 with t[0]
    // and t[2] counts 2, collection 3 counts 3.
    samples.collections = {
        collection(1, u"album"_s, u"Phố Núi"_s, u"Ballads of the highlands"_s, u"8d"_s, {t[0], t[2]}),
        collection(2, u"album"_s, u"Harbor"_s, std::nullopt, std::nullopt, {t[1], t[3]}),
        collection(3, u"playlist"_s, u"Deep Focus"_s, u"Quiet music for long work"_s, u"71"_s, {t[0], t[4], t[5]}),
        collection(4, u"playlist"_s, u"Evening"_s, u"Slow songs after dark"_s, std::nullopt, {t[1], t[3], t[4]}),
    };
    samples.vietnamStations = {
        station(u"sample-vn-1"_s, u"Đà Lạt FM"_s, u"Vietnam"_s, u"VN"_s, u"pop"_s),
        station(u"sample-vn-2"_s, u"Sài Gòn Jazz"_s, u"Vietnam"_s, u"VN"_s, u"jazz"_s),
        station(u"sample-vn-3"_s, u"Hà Nội News"_s, u"Vietnam"_s, u"VN"_s, u"news"_s),
    };
    samples.popularStations = {
        station(u"sample-de"_s, u"Berlin Electronic"_s, u"Germany"_s, u"DE"_s, u"electronic"_s),
        station(u"sample-us"_s, u"Coast Rock"_s, u"United States"_s, u"US"_s, u"rock"_s),
        station(u"sample-at"_s, u"Vienna Classical"_s, u"Austria"_s, u"AT"_s, u"classical"_s),
        station(u"sample-uk"_s, u"London Talk"_s, u"United Kingdom"_s, u"GB"_s, u"talk"_s),
        station(u"sample-ca"_s, u"Maple Lofi"_s, u"Canada"_s, u"CA"_s, u"lofi"_s),
    };
    // The titles sort differently with and without regard to case: by code point the order is Cà
    // phê sáng, Mùa Thu, bình minh; ignoring case, bình minh comes first.
    samples.albums = {
        ServerAlbum{u"sample-album-1"_s, u"Mùa Thu"_s, u"Lan Nguyên"_s, std::nullopt, 2, 2019},
        ServerAlbum{u"sample-album-2"_s, u"bình minh"_s, u"Mist Harbor"_s, std::nullopt, 1, std::nullopt},
        ServerAlbum{u"sample-album-3"_s, u"Cà phê sáng"_s, u"Tide Lines"_s, std::nullopt, 1, 2023},
    };
    samples.artists = {
        ServerArtist{u"sample-artist-1"_s, u"Lan Nguyên"_s, 1, std::nullopt},
        ServerArtist{u"sample-artist-2"_s, u"Mist Harbor"_s, 1, std::nullopt},
        ServerArtist{u"sample-artist-3"_s, u"Tide Lines"_s, 1, std::nullopt},
    };
    samples.playlists = {
        ServerPlaylist{u"sample-playlist-1"_s, u"Morning"_s, 2, std::nullopt},
        ServerPlaylist{u"sample-playlist-2"_s, u"Night Drive"_s, 2, std::nullopt},
    };
    // Songs name their album by title, so the spelling must follow the album list. Mùa Thu has two
    // songs here, which agrees with the 2 written by hand there.
    samples.songs = {
        song(1, u"Lá Vàng"_s, u"Lan Nguyên"_s, u"Mùa Thu"_s, 201),
        song(2, u"Gió Heo May"_s, u"Lan Nguyên"_s, u"Mùa Thu"_s, 222),
        song(3, u"First Light"_s, u"Mist Harbor"_s, u"bình minh"_s, 185),
        song(4, u"Espresso"_s, u"Tide Lines"_s, u"Cà phê sáng"_s, 163),
    };
    return samples;
}

// Needs at least six tracks and four collections, as make() provides; on a default-constructed
// value the indexes would run past the end.
CloudHome PreviewSamples::home() const
{
    const QList<CloudTrack>& t = tracks;
    const QList<CloudCollection>& c = collections;
    // The picks put each track in exactly one mood: 1, 3 and 6 under focus, 2, 4 and 5 under
    // chill.
    return CloudHome{
        tracks,
        collections,
        {CloudMoodRow{u"focus"_s, {t[0], t[2], t[5]}}, CloudMoodRow{u"chill"_s, {t[1], t[3], t[4]}}},
        {CloudModeRow{u"8d"_s, {c[0], c[2]}}, CloudModeRow{u"71"_s, {c[1], c[3]}}},
    };
}

CloudHome PreviewSamples::storeHome()
{
    const CloudArtistRef sample{u"sample"_s, u"sample"_s, u"Sample artist"_s, false};
    return CloudHome{{CloudTrack{u"preview"_s, u"preview"_s, u"Sample track"_s, sample, 0, std::nullopt, false}}, {}, {}, {}};
}

RadioStation PreviewSamples::storeStation()
{
    return RadioStation{u"preview-radio"_s, u"Sample radio"_s, QUrl(u"https://radio.example.org/live.mp3"_s),
                        std::nullopt, {}, {}, {}, 0, {}, false};
}

ServerAccount PreviewSamples::storeAccount()
{
    return ServerAccount{u"preview-server"_s, ServerType::subsonic, u"Sample server"_s,
                         QUrl(u"https://music.example.com"_s), u"sample"_s};
}

}  // namespace sivaro
