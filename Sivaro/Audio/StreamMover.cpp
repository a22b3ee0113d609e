#include "Audio/StreamMover.h"

#include "Platform/EffectSink.h"

#include <QCoreApplication>

namespace sivaro {

namespace {

const QString kDefault = QStringLiteral("default");
const QString kTarget = QStringLiteral("target.object");
const QString kEffect = QString::fromLatin1(EffectSink::kName);

}  // namespace

StreamMover::StreamMover(std::shared_ptr<PipeWireCore> core, QObject* parent)
    : QObject(parent)
    , m_core(std::move(core))
{
    connect(m_core.get(), &PipeWireCore::nodeChanged, this, [this](uint32_t node) {
        if (m_moving)
            consider(node);
    });
    // A stream is judged by its client, which may be announced after the stream itself.
    connect(m_core.get(), &PipeWireCore::clientChanged, this, [this] {
        if (!m_moving)
            return;
        for (const auto& [id, node] : m_core->graph().nodes)
            consider(id);
    });
    // Only this mover's own entries may name the sink while it runs: an entry that the session
    // manager restores, or that a killed instance left, would pull in a stream that must stay
    // out (this process's own) or that nobody would move back.
    connect(m_core.get(), &PipeWireCore::metadataChanged, this,
            [this](const QString& name, uint32_t subject, const QString& key) {
                if (m_moving && name == kDefault && key == kTarget && !m_moved.contains(subject)
                    && m_core->graph().metadataValue(kDefault, subject, kTarget) == kEffect)
                    m_core->setMetadata(kDefault, subject, kTarget, {}, {});
            });
    connect(m_core.get(), &PipeWireCore::nodeRemoved, this, [this](uint32_t node) {
        if (m_moved.erase(node))
            m_core->setMetadata(kDefault, node, kTarget, {}, {});
    });
    connect(m_core.get(), &PipeWireCore::connectionLost, this, [this] {
        m_moved.clear();
        m_moving = false;
    });
}

StreamMover::~StreamMover()
{
    stop();
}

int StreamMover::cleanStale(PipeWireCore& core)
{
    const auto stale = core.graph().subjectsWith(kDefault, kTarget, kEffect);
    for (uint32_t subject : stale)
        core.setMetadata(kDefault, subject, kTarget, {}, {});
    return int(stale.size());
}

bool StreamMover::start()
{
    if (!m_core->graph().metadata.contains(kDefault))
        return false;
    m_moving = true;
    for (const auto& [id, node] : m_core->graph().nodes)
        consider(id);
    return true;
}

void StreamMover::stop()
{
    m_moving = false;
    for (const auto& [node, previous] : m_moved)
        m_core->setMetadata(kDefault, node, kTarget, QStringLiteral("Spa:String"), previous.value_or(QString()));
    m_moved.clear();
}

void StreamMover::consider(uint32_t id)
{
    const PipeWireNode* node = m_core->graph().node(id);
    if (!node || m_moved.contains(id) || node->prop("media.class") != QLatin1String("Stream/Output/Audio"))
        return;
    // The owner is known only once the node's properties and its client have arrived.
    const PipeWireClient* client = m_core->graph().clientOf(*node);
    if (!client || client->prop("pipewire.sec.pid") == QString::number(QCoreApplication::applicationPid()))
        return;
    auto previous = m_core->graph().metadataValue(kDefault, id, kTarget);
    if (previous == kEffect)
        previous.reset();
    m_moved.emplace(id, previous);
    m_core->setMetadata(kDefault, id, kTarget, QStringLiteral("Spa:String"), kEffect);
}

}  // namespace sivaro
