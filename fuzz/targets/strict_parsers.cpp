// The strict readers of addresses, dates and names that come from outside: URLs, RFC 3339
// times, typed server addresses, path segments and artwork keys. The first byte picks the
// reader; what each accepts must hold what its callers count on.
#include "FuzzSupport.h"

#include "Data/UrlText.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineTypes.h"
#include "Online/OnlineUrls.h"
#include "Online/Rfc3339.h"
#include "Online/ServerClient.h"
#include "Online/Streams.h"

#include <QDir>
#include <QFileInfo>

namespace sivaro::fuzz {

namespace {

// With count at 8, a first byte of 10 selects rfc3339. New parsers go before count, and inserting
// one in the middle shifts the meaning of saved inputs.
enum class Parser : uint8_t { url, strictUrl, rfc3339, serverAddress, pathSegment, artworkKey, internalPath, rawParts, count };

// Refusing the text is a valid outcome in every case, so the checks apply only to what a parser
// accepted. Only serverAddress uses flag.
void parse(Parser parser, const QString& text, bool flag)
{
    switch (parser) {
    case Parser::url:
        if (const auto url = parseUrl(text))
            require(url->isValid() && !url->isRelative(), "a parsed URL is valid and absolute");
        break;
    case Parser::strictUrl:
        // Unlike the case above, this one does not demand an absolute URL.
        if (const auto url = parseStrictUrl(text))
            require(url->isValid() && !url->isEmpty(), "a strict URL is valid and not empty");
        break;
    case Parser::rfc3339:
        if (const auto time = parseRfc3339(text))
            require(time->isValid(), "a parsed time is valid");
        break;
    case Parser::serverAddress:
        try {
            const QUrl base = ServerClient::normalise(text, flag);
            require(base.isValid() && (base.scheme() == u"https" || base.scheme() == u"http"),
                    "a server address is http or https");
            // With flag set, http is accepted for any host. With it clear, an http base passes
            // only if isPrivateHost agrees to its host, while https passes either way.
            require(flag || base.scheme() == u"https" || ServerClient::isPrivateHost(base.host()),
                    "cleartext only where allowed");
        } catch (const ServerProblem&) {
            // Refused with the reason the add dialog shows.
        }
        break;
    case Parser::pathSegment:
        // A slash left unescaped would split the segment in two, and "." or ".." would be resolved
        // as a step within the path instead of a name.
        if (const auto segment = encodePathSegment(text))
            require(!segment->contains('/') && *segment != "." && *segment != "..", "one segment stays one segment");
        break;
    case Parser::artworkKey: {
        const QUrl url = OnlineFiles::artworkURL(text);
        // The equality works both ways: a key must give an address, and anything else must give an
        // empty one.
        require(url.isEmpty() == !OnlineFiles::isArtworkKey(text), "only keys give a file");
        if (!url.isEmpty())
            require(QFileInfo(url.toLocalFile()).absolutePath() == QDir(OnlineFiles::directory() + QStringLiteral("/artwork")).absolutePath(),
                    "a key's file lies in the artwork folder");
        break;
    }
    case Parser::internalPath:
        // The ids are compared, not the texts, so cloudPath may spell the address differently from
        // the input as long as it leads back to the same track.
        if (const auto id = Streams::cloudTrackId(text))
            require(Streams::cloudTrackId(Streams::cloudPath(*id)) == id, "a catalogue path names the track it was made for");
        break;
    case Parser::rawParts:
    // These three have no property to check here; they only have to return for whatever text they
    // get.
    case Parser::count:
        (void)hasRawScheme(text, u"https");
        (void)rawHost(text);
        (void)encodeQueryValue(text);
        break;
    }
}

QByteArray seed(Parser parser, const char* text) { return char(parser) + QByteArray(text); }

}  // namespace

QList<QByteArray> seeds()
{
    return {
        seed(Parser::url, "https://user@example.com:8443/a/b%20c?x=1#f"),
        seed(Parser::strictUrl, "file:///music/a.flac"),
        seed(Parser::rfc3339, "2026-12-31T23:59:59.123456789+07:00"),
        seed(Parser::rfc3339, "1970-01-01t00:00:00z"),
        seed(Parser::serverAddress, "\x01" "192.168.1.10:4533/navidrome/"),
        seed(Parser::serverAddress, "\x00" "https://music.example.com"),
        seed(Parser::pathSegment, "a/b c+d"),
        seed(Parser::artworkKey, "1f3a-2048.jpg"),
        seed(Parser::internalPath, "sivaro://track/a%2Fb"),
        seed(Parser::rawParts, "HTTPS://Example.COM/x"),
    };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro::fuzz;
    Input input(data, size);
    const auto parser = static_cast<Parser>(input.byte() % uint8_t(Parser::count));
    const bool flag = (input.byte() & 1) != 0;
    // fromUtf8 puts replacement characters in place of invalid bytes, so the parsers get arbitrary
    // text but not broken UTF-8.
    parse(parser, QString::fromUtf8(input.rest()), flag);
    return 0;
}
