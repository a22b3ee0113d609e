/*
 * Asks the catalogue service for a platform's donation configuration and falls back from the
 * network to memory and then to the file, so that each good answer covers later failures.
 */
#include "Online/DonateClient.h"

#include "Online/JsonFileReader.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineHTTP.h"
#include "Online/RecordDecoding.h"

namespace sivaro {

DonateClient::DonateClient() : DonateClient(CloudClient{}, &OnlineHTTP::data) {}

DonateClient::DonateClient(CloudClient cloud, Fetch fetch) : m_cloud(cloud), m_fetch(std::move(fetch)) {}

QString DonateClient::cacheFileName(Platform platform)
{
    return QStringLiteral("donate-%1.json").arg(raw(platform));
}

QCoro::Task<OnlineResult<DonateConfig>> DonateClient::load(Platform platform)
{
    const QString name = raw(platform);
    const auto request = m_cloud.request({QStringLiteral("donate")}, "GET", {{QStringLiteral("platform"), name}});
    const OnlineResult<QByteArray> body = co_await m_fetch(request.value());
    OnlineResult<DonateConfig> fetched = body ? decodeRecord<DonateConfig>(body.value()) : body.error();
    if (fetched) {
        // Keyed by platform name, so one platform's answer never stands in for the other's.
        m_lastGood.insert(name, fetched.value());
        OnlineFiles::write(fetched.value().toJson(), cacheFileName(platform));
        co_return fetched;
    }
    if (const auto remembered = m_lastGood.constFind(name); remembered != m_lastGood.cend())
        co_return *remembered;
    if (const auto stored = JsonFileReader::read(cacheFileName(platform))) {
        // The file passes the same strict reader as a reply; if it is refused, the load ends with
        // the original error.
        if (auto config = DonateConfig::fromJson(*stored)) {
            // Remembered, so the next failed load need not read the file.
            m_lastGood.insert(name, *config);
            co_return std::move(*config);
        }
    }
    co_return fetched;
}

}  // namespace sivaro
