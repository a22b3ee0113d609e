/*
 * Builds the authentication items that go into the query of a Subsonic address.
 */
#include "Online/SubsonicAuth.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

QString SubsonicAuth::salt()
{
    std::array<quint32, 2> words{};
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    // Takes the two words as 8 raw bytes; their order depends on the machine, which does not
    // matter for random data.
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    return QString::fromLatin1(bytes.toHex());
}

QString SubsonicAuth::token(const QString& password, const QString& salt)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8() + salt.toUtf8(), QCryptographicHash::Md5).toHex());
}

ServerQuery SubsonicAuth::params(const QString& user, const QString& password, const QString& salt)
{
    // "s" must carry the very salt hashed into "t", or the server cannot repeat the hash.
    return {{u"u"_s, user},       {u"t"_s, token(password, salt)}, {u"s"_s, salt},
            {u"v"_s, u"1.16.1"_s}, {u"c"_s, u"Sivaro"_s},            {u"f"_s, u"json"_s}};
}

}  // namespace sivaro
