/*
 * Answers a media server's HTTP calls from fixed data through one fallback handler on a loopback
 * peer. A request passes through the handler in a set order: login by path, then the token check,
 * then the items path, then the optional search term. The token and the user id "u1" given out by
 * the login are what the later calls must carry.
 */
#pragma once

#include "LoopbackPeer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <memory>
#include <optional>

// A small Jellyfin library on 127.0.0.1 for the media-server views against the real store:
// the user "dj" with a password that has spaces, two albums, and a search that finds one song
// of the query's name. Over plain HTTP or TLS (the test CA, trusted by the test).
class JellyfinFixture {
public:
    static inline const QString kUser = QStringLiteral("dj");
    // The spaces at both ends matter: a client that trims the password before sending it gets a
    // 401.
    static inline const QString kPassword = QStringLiteral(" pa ss ");
    static inline const QString kToken = QStringLiteral("jf-token-5c1e");

    explicit JellyfinFixture(std::optional<TestCertificates::Leaf> leaf = std::nullopt)
        : peer_(leaf ? std::make_unique<LoopbackPeer>(*leaf) : std::make_unique<LoopbackPeer>())
    {
        // The handler keeps this pointer, so the fixture must stay at one address for as long as
        // the peer can answer.
        peer_->fallback([this](const PeerRequest& request) { return answer(request); });
    }

    LoopbackPeer& peer() { return *peer_; }
    quint16 port() const { return peer_->port(); }
    // The login answers only after this long.
    void delayLogin(std::chrono::milliseconds delay) { loginDelay_ = delay; }

private:
    PeerReply answer(const PeerRequest& request) const
    {
        // Login is handled before the token check, because a client has no token yet at this
        // point.
        if (request.rawPath == "/Users/AuthenticateByName") {
            // A body that is not a JSON object gives an empty object, so neither value matches and
            // the login ends in 401.
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            PeerReply reply = body.value(QStringLiteral("Username")) == kUser
                    && body.value(QStringLiteral("Pw")) == kPassword
                ? PeerReply::json(QJsonDocument(QJsonObject {{QStringLiteral("AccessToken"), kToken},
                                                    {QStringLiteral("User"), QJsonObject {{QStringLiteral("Id"), QStringLiteral("u1")}}}})
                          .toJson(QJsonDocument::Compact))
                : PeerReply::withStatus(401);
            // The delay applies to accepted and refused logins alike, and it is read per request,
            // so a change affects the next login.
            reply.delayBeforeHeaders = loginDelay_;
            return reply;
        }
        // A missing header becomes an empty array and is refused. The token may stand anywhere in
        // the header, whatever text surrounds it.
        if (!request.header("authorization").value_or(QByteArray()).contains(kToken.toLatin1()))
            return PeerReply::withStatus(401);
        // With a valid token, any other path gets an empty list and not an error.
        if (request.rawPath != "/Users/u1/Items")
            return items({});
        // The term is echoed into the song, so the term "sun" returns the id "song-sun" and the
        // name "sun song". Without a term the two albums are returned.
        if (const auto term = request.queryValue(QStringLiteral("SearchTerm")))
            return items({QJsonObject {{QStringLiteral("Id"), QStringLiteral("song-") + *term},
                {QStringLiteral("Name"), *term + QStringLiteral(" song")}, {QStringLiteral("Album"), QStringLiteral("First")},
                {QStringLiteral("Artists"), QJsonArray {QStringLiteral("Ana")}}, {QStringLiteral("Type"), QStringLiteral("Audio")}}});
        return items({album(QStringLiteral("al1"), QStringLiteral("First Light")), album(QStringLiteral("al2"), QStringLiteral("Second"))});
    }

    static QJsonObject album(const QString& id, const QString& name)
    {
        return {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), name}, {QStringLiteral("AlbumArtist"), QStringLiteral("Ana")},
            {QStringLiteral("ChildCount"), 2}, {QStringLiteral("Type"), QStringLiteral("MusicAlbum")}};
    }

    static PeerReply items(const QJsonArray& list)
    {
        return PeerReply::json(QJsonDocument(QJsonObject {{QStringLiteral("Items"), list}}).toJson(QJsonDocument::Compact));
    }

    std::unique_ptr<LoopbackPeer> peer_;
    std::chrono::milliseconds loginDelay_ {0};
};
