#pragma once

#include "Online/CloudClient.h"
#include "Online/DonateConfig.h"
#include "Online/OnlineRequest.h"
#include "Online/OnlineResult.h"
#include "Online/RawText.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <utility>

namespace sivaro {

// Fetches the donation configuration of one platform and keeps the last good answer in memory
// and in "donate-<platform>.json", so the donation window still has it while the service
// cannot be reached. Main thread only; the client must outlive its loads.
class DonateClient {
public:
    enum class Platform { linux, ios };

    using Fetch = std::function<QCoro::Task<OnlineResult<QByteArray>>(OnlineRequest)>;

    DonateClient();
    // A test or a preview supplies its own catalogue client and fetch.
    DonateClient(CloudClient cloud, Fetch fetch);

    // The service's answer (stored in memory and in the file); when that fails, the last good
    // answer of this run, else the file's; else the fetch's or the decoding's error.
    QCoro::Task<OnlineResult<DonateConfig>> load(Platform platform);

    static QString cacheFileName(Platform platform);

private:
    CloudClient m_cloud;
    Fetch m_fetch;
    QHash<QString, DonateConfig> m_lastGood;
};

template <>
struct RawCases<DonateClient::Platform> {
    static constexpr std::array<std::pair<DonateClient::Platform, const char*>, 2> table{{
        {DonateClient::Platform::linux, "linux"},
        {DonateClient::Platform::ios, "ios"},
    }};
};

}  // namespace sivaro
