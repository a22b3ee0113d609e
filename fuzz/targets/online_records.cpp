// Every record reader a server reply reaches: the catalogue's home, collections, search,
// tracks and signed streams, the update and donation configurations, radio stations, and the
// media servers' replies as both protocols read them. The first byte picks the reader.
#include "FuzzSupport.h"

#include "Online/AppConfig.h"
#include "Online/CloudModels.h"
#include "Online/DonateConfig.h"
#include "Online/JellyfinRequests.h"
#include "Online/OnlineTypes.h"
#include "Online/RecordDecoding.h"
#include "Online/ServerModels.h"
#include "Online/ServerReplies.h"
#include "Online/SignedStream.h"
#include "Online/SubsonicRequests.h"

#include <QJsonDocument>

namespace sivaro::fuzz {

namespace {

// The order decides which reader a saved input reaches: with count at 11, a first byte of 20 gives
// 9, which is subsonic. A new reader goes before count and needs its own case in read.
enum class Reader : uint8_t {
    home, collection, search, track, signedStream, appConfig, donateConfig, radioStation, serverAccount,
    subsonic, jellyfin, count
};

// The address has a path of its own, so code that builds addresses from the session meets a base
// that is not the root of its host.
ServerAccount account(ServerType type)
{
    return { .id = QStringLiteral("8c1d3a4e-0000-4000-8000-000000000001"), .type = type,
        .name = QStringLiteral("Home"), .baseUrl = QUrl(QStringLiteral("https://music.example.com/base")),
        .username = QStringLiteral("me") };
}

// The element readers on the object itself and on every object of its lists, one level down
// as the browse calls find them.
template <typename Requests, typename Session>
void readServerElements(const Session& session, const QJsonObject& object)
{
    // The outer object is an element too, so the readers run at least once even when the reply
    // holds no lists.
    QList<QJsonObject> elements { object };
    for (const QJsonValue& member : object)
        elements += serverReply::objects(member.isObject() ? QJsonValue(member.toObject()) : member);
    // This pass reaches lists wrapped in a named object. In the Subsonic seed the album lies under
    // albumList2 and is found here, while the song list sits directly in the body and is found by
    // the loop above.
    for (const QJsonValue& member : object)
        if (member.isObject())
            for (const QJsonValue& inner : member.toObject())
                elements += serverReply::objects(inner);
    // Each element goes through all five readers whatever its kind, so an album is also read as a
    // song and as an artist. That exercises missing and wrongly typed fields. The results are
    // dropped: an input fails by a crash or an escaping exception, not by a wrong value.
    for (const QJsonObject& element : elements) {
        (void)Requests::album(session, element);
        (void)Requests::artist(session, element);
        (void)Requests::playlist(session, element);
        (void)Requests::song(session, element);
        (void)Requests::cover(session, element);
    }
}

void readSubsonic(const QByteArray& body)
{
    // Malformed JSON gives a null document, whose object is empty, so broken input still reaches
    // body as a reply without any members.
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    const SubsonicRequests::Session session { account(ServerType::subsonic), QStringLiteral("secret"), false };
    // The try covers both the unwrapping of the reply and the element readers. Only ServerProblem
    // counts as a refusal; another exception type leaves the function and is reported by the
    // fuzzer.
    try {
        readServerElements<SubsonicRequests>(session, SubsonicRequests::body(reply));
    } catch (const ServerProblem&) {
        // A reply that is no success is refused as a whole; that is the reader doing its job.
    }
}

// There is no envelope to unwrap here, so the parsed object goes straight to the element readers.
// Nothing is caught either: a ServerProblem thrown while reading an element would count as a
// failure, unlike in readSubsonic.
void readJellyfin(const QByteArray& body)
{
    const JellyfinRequests::Session session { account(ServerType::jellyfin),
        JellyfinSecret { QStringLiteral("token"), QStringLiteral("user") }, false };
    readServerElements<JellyfinRequests>(session, QJsonDocument::fromJson(body).object());
}

void read(Reader reader, const QByteArray& body)
{
    // The switch has no default, so a compiler that checks enum switches can point out a reader
    // added without a case. count shares the last label only to complete the list; the modulo in
    // the entry point never yields it.
    switch (reader) {
    case Reader::home: (void)decodeRecord<CloudHome>(body); break;
    case Reader::collection: (void)decodeRecord<CloudCollection>(body); break;
    case Reader::search: (void)decodeRecord<CloudSearch>(body); break;
    case Reader::track: (void)decodeRecord<CloudTrack>(body); break;
    case Reader::signedStream: (void)decodeRecord<SignedStream>(body); break;
    case Reader::appConfig: (void)decodeRecord<AppConfig>(body); break;
    case Reader::donateConfig: (void)decodeRecord<DonateConfig>(body); break;
    case Reader::radioStation: (void)decodeRecord<RadioStation>(body); break;
    case Reader::serverAccount: (void)decodeRecord<ServerAccount>(body); break;
    case Reader::subsonic: readSubsonic(body); break;
    case Reader::jellyfin:
    case Reader::count: readJellyfin(body); break;
    }
}

// The text is copied up to its terminating zero, which suits JSON literals, as they contain no
// zero byte. The selector in front may itself be zero, as it is for home.
QByteArray seed(Reader reader, const char* json) { return char(reader) + QByteArray(json); }

}  // namespace

QList<QByteArray> seeds()
{
    // The same track text is spliced into the collection, home and search seeds, so a field added
    // here reaches the nested readers as well.
    const char* track = R"({"id":"1","slug":"s","title":"T","artist":{"id":"a","name":"A","isAi":false},)"
                        R"("durationMs":215000,"coverUrl":"https://c.example.com/x.jpg"})";
    // The first piece leaves the tracks array and the object open; the closing brackets after the
    // track complete them.
    const QByteArray collection = QByteArray(R"({"id":"c","slug":"c","title":"C","description":"D","kind":"album",)"
                                             R"("coverUrl":"https://c.example.com/c.jpg","trackCount":1,"tracks":[)")
        + track + "]}";
    // There is one seed for each reader, and the selector byte, not the position in the list, ties
    // them together. Where constData is passed, the pointer belongs to a temporary that lives
    // until the end of the full expression; seed copies the bytes before that. Keeping such a
    // pointer in a variable would leave it dangling.
    return {
        seed(Reader::home, (R"({"newReleases":[)" + QByteArray(track) + R"(],"featuredCollections":[)" + collection
                               + R"(],"moods":[{"mood":"calm","tracks":[]}],"modeSuggestions":[{"mode":"focus","tracks":[]}]})")
                               .constData()),
        seed(Reader::collection, collection.constData()),
        seed(Reader::search, (R"({"tracks":[)" + QByteArray(track) + R"(],"collections":[],"artists":[{"id":"a","name":"A"}]})")
                                 .constData()),
        seed(Reader::track, track),
        seed(Reader::signedStream, R"({"url":"https://s.example.com/a.m4a?sig=1","expiresAt":"2026-12-31T04:00:00.5Z"})"),
        seed(Reader::appConfig, R"({"minVersionCode":1,"latestVersionCode":2,"message":{"en":"E","vi":"V"},)"
                                R"("storeUrl":"https://example.com"})"),
        seed(Reader::donateConfig, R"({"enabled":true,"message":"M","bank":{"bin":"970436","bankName":"B",)"
                                   R"("accountNo":"0123","accountName":"N"},"momo":{"phone":"0900","name":"N",)"
                                   R"("link":"https://m.example.com"},"links":[{"label":"L","url":"https://l.example.com"}],)"
                                   R"("storeProducts":["p"]})"),
        seed(Reader::radioStation, R"({"uuid":"u","name":"R","streamUrl":"https://r.example.com/s","faviconUrl":)"
                                   R"("https://r.example.com/f.png","tags":"pop,rock","country":"VN","countryCode":"VN",)"
                                   R"("codec":"MP3","bitrate":128,"isHls":false})"),
        seed(Reader::serverAccount, R"({"id":"8c1d3a4e-0000-4000-8000-000000000001","type":"subsonic","name":"H",)"
                                    R"("baseUrl":"https://m.example.com","username":"me"})"),
        seed(Reader::subsonic, R"({"subsonic-response":{"status":"ok","albumList2":{"album":[{"id":"1","name":"A",)"
                               R"("artist":"B","coverArt":"c1","songCount":2,"year":2001}]},"song":[{"id":"s","title":"T",)"
                               R"("album":"A","artist":"B","duration":200,"coverArt":"c1"}]}})"),
        seed(Reader::jellyfin, R"({"Items":[{"Id":"1","Name":"A","AlbumArtist":"B","ImageTags":{"Primary":"t"},)"
                               R"("RunTimeTicks":2000000000,"ProductionYear":2001,"ChildCount":3,"Type":"MusicAlbum"}]})"),
    };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro::fuzz;
    Input input(data, size);
    const auto reader = static_cast<Reader>(input.byte() % uint8_t(Reader::count));
    read(reader, input.rest());
    // Zero is returned for refused input too, so libFuzzer may keep it in the corpus when it
    // reaches new code.
    return 0;
}
