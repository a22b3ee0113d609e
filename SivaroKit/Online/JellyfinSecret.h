#pragma once

#include <QString>

#include <optional>

namespace sivaro {

// What a Jellyfin login leaves in the account's keychain item: the access token and the
// server's id of the user.
struct JellyfinSecret {
    QString token;
    QString userID;

    // Compact {"token":…,"userID":…}.
    QString toText() const;
    // Strict: both members present and text, and a token that can stand in a header.
    static std::optional<JellyfinSecret> fromText(const QString& text);

    // The token goes between quotes in the Authorization header: only visible ASCII without
    // '"' or '\' keeps it inside them.
    static bool isUsableToken(const QString& token);

    friend bool operator==(const JellyfinSecret&, const JellyfinSecret&) = default;
};

}  // namespace sivaro
