#include "App/SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>

namespace sivaro {

namespace {

constexpr int kHandOverTimeoutMs = 5000;
const QString kInterface = QStringLiteral("org.freedesktop.Application");

}  // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString serviceName, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , serviceName_(std::move(serviceName))
{
}

SingleInstance::~SingleInstance()
{
    if (!owner_)
        return;
    bus_.unregisterObject(kObjectPath);
    bus_.unregisterService(serviceName_);
}

bool SingleInstance::claim()
{
    if (!bus_.isConnected())
        return true;
    // The object is in place before the name is, so a launch that sees the name can call it.
    const bool exported = bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAllSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        serviceName_, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    owner_ = exported && reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!owner_ && exported)
        bus_.unregisterObject(kObjectPath);
    return owner_;
}

bool SingleInstance::handOver(const QList<QUrl>& files) const
{
    if (!bus_.isConnected())
        return false;
    QDBusMessage call;
    if (files.isEmpty()) {
        call = QDBusMessage::createMethodCall(serviceName_, kObjectPath, kInterface, QStringLiteral("Activate"));
        call << QVariantMap();
    } else {
        QStringList uris;
        for (const QUrl& file : files)
            uris.append(file.toString(QUrl::FullyEncoded));
        call = QDBusMessage::createMethodCall(serviceName_, kObjectPath, kInterface, QStringLiteral("Open"));
        call << uris << QVariantMap();
    }
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kHandOverTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Activate(const QVariantMap&) { emit activated(); }

void SingleInstance::Open(const QStringList& uris, const QVariantMap&)
{
    // Any program of the user's session may call this: take only absolute local files, which
    // are then only read or added to the library, like a file dropped on the window.
    QList<QUrl> files;
    for (const QString& uri : uris) {
        const QUrl url(uri, QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && QDir::isAbsolutePath(url.toLocalFile()))
            files.append(url);
    }
    if (!files.isEmpty())
        emit filesOpened(files);
}

}  // namespace sivaro
