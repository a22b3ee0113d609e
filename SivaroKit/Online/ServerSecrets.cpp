#include "Online/ServerSecrets.h"

#include <QDebug>
#include <QStringDecoder>

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace sivaro {

namespace {

// Starts the job from the event loop, once the coroutine waits for its signal: a job that
// fails at once would otherwise finish before anyone listens.
template <typename Job>
QCoro::Task<> run(Job* job)
{
    job->setAutoDelete(false);
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
}

}  // namespace

QString ServerSecrets::service()
{
    return QStringLiteral("org.sivaro.Sivaro.MediaServers");
}

QCoro::Task<std::optional<QString>> ServerSecrets::read(QString id)
{
    auto* job = new QKeychain::ReadPasswordJob(service());
    job->setKey(id);
    co_await run(job);
    job->deleteLater();
    if (job->error() != QKeychain::NoError)
        co_return std::nullopt;
    // textData() would decode bad bytes leniently; a damaged item must read as none.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(job->binaryData());
    if (decoder.hasError())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<> ServerSecrets::remove(QString id)
{
    auto* job = new QKeychain::DeletePasswordJob(service());
    job->setKey(id);
    co_await run(job);
    job->deleteLater();
}

QCoro::Task<bool> ServerSecrets::save(QString secret, QString id)
{
    co_await remove(id);
    auto* job = new QKeychain::WritePasswordJob(service());
    job->setKey(id);
    // Text items are stored as they are, so the desktop's own tools show the secret the user typed.
    job->setTextData(secret);
    co_await run(job);
    job->deleteLater();
    if (job->error() == QKeychain::NoError)
        co_return true;
    // The secret service's own message names the store and the reason, never the secret.
    qWarning().noquote() << "Sivaro: the secret service did not store a media-server secret:" << job->errorString();
    co_return false;
}

}  // namespace sivaro
