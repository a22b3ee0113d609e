/*
 * Reads and writes the donation configuration, refusing it as a whole when a part is malformed.
 * The helpers return no value for a refused part, fromJson collects all parts and builds the
 * result only if none was refused, and toJson writes a form that fromJson accepts again, which the
 * stored copy relies on.
 */
#include "Online/DonateConfig.h"

#include "Online/JsonValues.h"

#include <QJsonArray>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

// An optional value: absent or null gives `fallback`, a value the reader refuses fails.
template <typename T, typename Reader>
std::optional<T> optionalField(const QJsonValue& value, Reader read, T fallback)
{
    if (isAbsent(value))
        return fallback;
    auto parsed = read(value);
    if (!parsed)
        return std::nullopt;
    // Two levels of optional keep absence and failure apart. With T = std::optional<QUrl>, a null
    // "link" gives an outer value holding an empty inner one, while a "link" the reader refuses
    // gives no outer value.
    return T(std::move(*parsed));
}

std::optional<DonateConfig::Bank> readBank(const QJsonValue& value)
{
    // toObject() gives an empty object for any other type, so the lookups below can run before the
    // type is tested.
    const QJsonObject o = value.toObject();
    const auto bin = json::text(o.value("bin"_L1));
    const auto bankName = json::text(o.value("bankName"_L1));
    const auto accountNo = json::text(o.value("accountNo"_L1));
    const auto accountName = json::text(o.value("accountName"_L1));
    // All four texts are required. "bank": null means there is no bank account, but "bank": {} is
    // a broken one and fails the whole configuration.
    if (!value.isObject() || !bin || !bankName || !accountNo || !accountName)
        return std::nullopt;
    return DonateConfig::Bank{*bin, *bankName, *accountNo, *accountName};
}

std::optional<DonateConfig::MoMo> readMoMo(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const auto phone = json::text(o.value("phone"_L1));
    const auto name = json::text(o.value("name"_L1));
    const auto link = optionalField(o.value("link"_L1), json::url, std::optional<QUrl>());
    // !link tests the outer optional, so a wallet without a link passes.
    if (!value.isObject() || !phone || !name || !link)
        return std::nullopt;
    return DonateConfig::MoMo{*phone, *name, *link};
}

std::optional<DonateConfig::Link> readLink(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const auto label = json::text(o.value("label"_L1));
    const auto url = json::url(o.value("url"_L1));
    if (!value.isObject() || !label || !url)
        return std::nullopt;
    return DonateConfig::Link{*label, *url};
}

}  // namespace

// Does not look at enabled, and store products do not count as a channel here.
bool DonateConfig::hasMacChannel() const
{
    return bank || momo || !links.isEmpty();
}

bool DonateConfig::isSafeToOpen(const QUrl& url)
{
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

std::optional<DonateConfig> DonateConfig::fromJson(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    const auto enabled = json::boolean(o.value("enabled"_L1));
    const auto message = optionalField(o.value("message"_L1), json::text, QString());
    const auto bank = optionalField(o.value("bank"_L1), readBank, std::optional<Bank>());
    const auto momo = optionalField(o.value("momo"_L1), readMoMo, std::optional<MoMo>());
    const auto links = optionalField(
        o.value("links"_L1), [](const QJsonValue& v) { return json::list(v, readLink); }, QList<Link>());
    const auto storeProducts = optionalField(o.value("storeProducts"_L1), json::texts, QList<QString>());
    if (!value.isObject() || !enabled || !message || !bank || !momo || !links || !storeProducts)
        return std::nullopt;
    return DonateConfig{*enabled, *message, *bank, *momo, *links, *storeProducts};
}

QJsonObject DonateConfig::toJson() const
{
    QJsonArray linkArray;
    for (const Link& link : links)
        linkArray.append(QJsonObject{{"label"_L1, link.label}, {"url"_L1, json::urlValue(link.url)}});
    // These four keys are written even when empty. "enabled" must be among them, since fromJson
    // refuses an object without it.
    QJsonObject o{{"enabled"_L1, enabled},
                  {"message"_L1, message},
                  {"links"_L1, linkArray},
                  {"storeProducts"_L1, QJsonArray::fromStringList(storeProducts)}};
    if (bank) {
        o.insert("bank"_L1, QJsonObject{{"bin"_L1, bank->bin},
                                        {"bankName"_L1, bank->bankName},
                                        {"accountNo"_L1, bank->accountNo},
                                        {"accountName"_L1, bank->accountName}});
    }
    if (momo) {
        QJsonObject wallet{{"phone"_L1, momo->phone}, {"name"_L1, momo->name}};
        if (momo->link)
            wallet.insert("link"_L1, json::urlValue(momo->link));
        o.insert("momo"_L1, wallet);
    }
    return o;
}

}  // namespace sivaro
