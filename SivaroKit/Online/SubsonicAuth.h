#pragma once

#include "Online/ServerAddress.h"

#include <QString>

namespace sivaro {

// Token authentication of Subsonic servers: the password never travels, only the MD5 of it
// followed by a salt drawn anew for every address.
class SubsonicAuth {
public:
    // 8 random bytes from the system's generator as 16 lower-case hex digits.
    static QString salt();
    // Lower-case hex MD5 of the UTF-8 password followed by the salt.
    static QString token(const QString& password, const QString& salt);
    // u, t, s, v, c, f in that order.
    static ServerQuery params(const QString& user, const QString& password, const QString& salt);
};

}  // namespace sivaro
