#include "Audio/OutputDevice.h"

#include "Platform/EffectSink.h"
#include "Audio/HeadphonesRule.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace sivaro {

namespace {

const PipeWireNode* sinkNamed(const PipeWireGraph& graph, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(EffectSink::kName))
        return nullptr;
    const PipeWireNode* node = graph.nodeNamed(name);
    return node && node->prop("media.class") == QLatin1String("Audio/Sink") ? node : nullptr;
}

std::optional<double> positiveSetting(const PipeWireGraph& graph, const char* key)
{
    const auto value = graph.metadataValue(QStringLiteral("settings"), 0, QLatin1String(key));
    if (!value)
        return std::nullopt;
    bool ok = false;
    const double rate = value->toDouble(&ok);
    return ok && rate > 0.0 ? std::optional<double>(rate) : std::nullopt;
}

}  // namespace

OutputDevice::OutputDevice(std::shared_ptr<PipeWireCore> core, QObject* parent)
    : QObject(parent)
    , m_core(std::move(core))
{
    connect(m_core.get(), &PipeWireCore::nodeChanged, this, &OutputDevice::scheduleCheck);
    connect(m_core.get(), &PipeWireCore::nodeRemoved, this, &OutputDevice::scheduleCheck);
    connect(m_core.get(), &PipeWireCore::deviceChanged, this, &OutputDevice::scheduleCheck);
    connect(m_core.get(), &PipeWireCore::connectionLost, this, &OutputDevice::scheduleCheck);
    connect(m_core.get(), &PipeWireCore::metadataChanged, this,
            [this](const QString& name, uint32_t, const QString& key) {
                if (name == QLatin1String("default") && key.startsWith(QLatin1String("default.audio.sink")))
                    scheduleCheck();
            });
    // Without a server there is simply no device; the player asks again through activate().
    if (m_core->connect() == 0)
        m_core->sync();
    m_lastRealSink = sinkNamed(m_core->graph(), defaultSinkName()) ? defaultSinkName() : QString();
    m_lastDefault = defaultID();
    m_lastRoute = outputRouteOf(m_lastDefault);
    rewatch();
}

std::optional<double> OutputDevice::sampleRate() const
{
    const auto id = defaultID();
    if (!id)
        return std::nullopt;
    return nominalRate(m_core->graph(), *m_core->graph().node(*id));
}

bool OutputDevice::headphonesConnected() const
{
    const auto id = defaultID();
    return id && HeadphonesRule::applies(m_core->graph(), *m_core->graph().node(*id));
}

std::optional<QString> OutputDevice::activate()
{
    if (const int res = m_core->connect(); res < 0)
        return QStringLiteral("no connection to PipeWire (%1)").arg(QString::fromLocal8Bit(std::strerror(-res)));
    return std::nullopt;
}

QString OutputDevice::defaultSinkName() const
{
    const auto value = m_core->graph().metadataValue(QStringLiteral("default"), 0, QStringLiteral("default.audio.sink"));
    if (!value)
        return {};
    return QJsonDocument::fromJson(value->toUtf8()).object().value(QLatin1String("name")).toString();
}

std::optional<uint32_t> OutputDevice::defaultID() const
{
    QString name = defaultSinkName();
    if (name == QLatin1String(EffectSink::kName))
        name = m_lastRealSink;
    const PipeWireNode* node = sinkNamed(m_core->graph(), name);
    return node ? std::optional<uint32_t>(node->id) : std::nullopt;
}

void OutputDevice::rewatch()
{
    m_watched = defaultID();
}

std::optional<double> OutputDevice::nominalRate(const PipeWireGraph& graph, const PipeWireNode& node)
{
    if (node.formatRate)
        return double(*node.formatRate);
    if (auto forced = positiveSetting(graph, "clock.force-rate"))
        return forced;
    return positiveSetting(graph, "clock.rate");
}

QString OutputDevice::outputRouteOf(std::optional<uint32_t> id) const
{
    const PipeWireNode* node = id ? m_core->graph().node(*id) : nullptr;
    if (!node)
        return {};
    bool known = false;
    const PipeWireDevice* device = m_core->graph().device(node->prop("device.id").toUInt(&known));
    if (!known || !device)
        return {};
    const int profileDevice = node->prop("card.profile.device").toInt(&known);
    for (const PipeWireRoute& route : device->routes) {
        if (route.direction == PipeWireRoute::Direction::output && (!known || route.device == profileDevice))
            return route.name;
    }
    return {};
}

void OutputDevice::scheduleCheck()
{
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(this, &OutputDevice::check, Qt::QueuedConnection);
}

void OutputDevice::check()
{
    m_checkQueued = false;
    const QString named = defaultSinkName();
    if (sinkNamed(m_core->graph(), named))
        m_lastRealSink = named;
    const auto current = defaultID();
    const QString route = outputRouteOf(current);
    const bool deviceChanged = current != m_lastDefault;
    if (!deviceChanged && route == m_lastRoute)
        return;
    m_lastDefault = current;
    m_lastRoute = route;
    rewatch();
    if (deviceChanged)
        emit defaultDeviceChanged();
    notifyChange();
}

}  // namespace sivaro
