/*
 * Fetches the app's configuration, keeps the last usable answer in memory and on disk, and derives
 * from it whether the running build must or may be updated. check() is the one place that changes
 * the cache after construction; makeInfo() computes its result from the cache, the build number
 * and the language setting at each call. The timer repeats the check only while an update is
 * required.
 */
#include "Online/UpdateChecker.h"

#include "Data/BuildInfo.h"
#include "Data/ReferenceDate.h"
#include "Online/JsonFileReader.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineHTTP.h"
#include "Online/OnlineUrls.h"
#include "Online/RecordDecoding.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSettings>

#define SIVARO_AS_TEXT(x) #x
// Two steps are needed because # does not expand its argument: with a build number of 42 this
// gives "42", while SIVARO_AS_TEXT alone would give "SIVARO_BUILD_NUMBER".
#define SIVARO_EXPANDED_AS_TEXT(x) SIVARO_AS_TEXT(x)

namespace sivaro {

namespace {

const QString kFileName = QStringLiteral("update.json");

// A decimal whole number with an optional sign, within 64 bits; anything else is 0.
qint64 readBuildNumber(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<QUrl> storeAddress(const QString& text)
{
    if (!hasRawScheme(text, u"https"))
        return std::nullopt;
    return parseUrl(text);
}

}  // namespace

UpdateChecker::UpdateChecker(CloudClient cloud, Options options, QObject* parent)
    : QObject(parent), m_cloud(cloud), m_options(std::move(options))
{
    if (const auto stored = JsonFileReader::read(kFileName))
        m_cache = UpdateCache::fromJson(*stored).value_or(UpdateCache{});
    m_timer.setParent(this);
    connect(&m_timer, &QTimer::timeout, this, &UpdateChecker::onTick);
    m_timer.start(m_options.tick);
}

UpdateChecker::UpdateChecker(CloudClient cloud, QObject* parent) : UpdateChecker(cloud, Options{}, parent) {}

QString UpdateChecker::compiledBuildNumber()
{
    return QStringLiteral(SIVARO_EXPANDED_AS_TEXT(SIVARO_BUILD_NUMBER));
}

void UpdateChecker::onTick()
{
    if (makeInfo().level == UpdateInfo::Level::required)
        QCoro::connect(check(true), this, [] {});
}

bool UpdateChecker::isDue() const
{
    if (makeInfo().level == UpdateInfo::Level::required)
        return true;
    const double now = ReferenceDate::fromDateTime(m_options.clock());
    // A last check in the future means the clock was set back; without the first test, checks
    // would stop until the clock caught up.
    return now < m_cache.lastCheck || now - m_cache.lastCheck >= throttleSeconds;
}

QCoro::Task<> UpdateChecker::check(bool force)
{
    if (m_checking || (!force && !isDue()))
        co_return;
    m_checking = true;
    const QPointer<UpdateChecker> self(this);
    auto request =
        m_cloud.request({QStringLiteral("app-config")}, "GET", {{QStringLiteral("platform"), BuildInfo::platform()}})
            .value();
    request.owner = this;
    const OnlineResult<QByteArray> body = co_await OnlineHTTP::data(std::move(request));
    // The checker may be destroyed during the request, so no member may be touched before this
    // test.
    if (!self)
        co_return;
    // Cleared ahead of the returns below; otherwise one bad answer would block every later check.
    m_checking = false;

    if (body) {
        auto config = decodeRecord<AppConfig>(body.value());
        if (!config)
            co_return;
        m_cache.config = std::move(config).value();
    } else if (body.error() == OnlineHTTPError::status(404)) {
        m_cache.config.reset();
    } else {
        // Other failures leave the configuration and lastCheck alone, so a required update stays
        // required and the throttle does not restart.
        co_return;
    }
    m_cache.lastCheck = ReferenceDate::fromDateTime(m_options.clock());
    OnlineFiles::write(m_cache.toJson(), kFileName);
    if (onChange)
        onChange(makeInfo());
}

UpdateInfo UpdateChecker::makeInfo() const
{
    if (!m_cache.config)
        return {};
    const AppConfig& config = *m_cache.config;
    const qint64 build = readBuildNumber(m_options.buildNumber());
    UpdateInfo info;
    info.latestVersionCode = config.latestVersionCode;
    // With a minimum of 10 and a latest version of 12, build 9 is required to update, 11 may, and
    // 12 has nothing to do. An unreadable build number is 0 and never prompts.
    if (build < 1)
        info.level = UpdateInfo::Level::none;
    else if (build < config.minVersionCode)
        info.level = UpdateInfo::Level::required;
    else if (build < config.latestVersionCode)
        info.level = UpdateInfo::Level::available;
    const QVariant language = QSettings().value(QStringLiteral("language"));
    info.message = config.message.text(language.isValid() ? std::optional(language.toString()) : std::nullopt);
    info.storeUrl = storeAddress(config.storeUrl);
    return info;
}

}  // namespace sivaro
