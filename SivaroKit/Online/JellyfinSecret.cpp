#include "Online/JellyfinSecret.h"

#include "Online/JsonValues.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

QString JellyfinSecret::toText() const
{
    const QJsonObject object{{"token"_L1, token}, {"userID"_L1, userID}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<JellyfinSecret> JellyfinSecret::fromText(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const auto token = json::text(document.object().value("token"_L1));
    const auto userID = json::text(document.object().value("userID"_L1));
    if (!token || !userID || !isUsableToken(*token))
        return std::nullopt;
    return JellyfinSecret{*token, *userID};
}

bool JellyfinSecret::isUsableToken(const QString& token)
{
    return !token.isEmpty() && std::all_of(token.cbegin(), token.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\';
    });
}

}  // namespace sivaro
