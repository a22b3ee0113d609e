#include "PrivateSink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <atomic>

namespace {

bool runPwCli(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess cli;
    cli.start(QStringLiteral("pw-cli"), arguments);
    if (!cli.waitForFinished(5000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        return false;
    if (output)
        *output = cli.readAllStandardOutput();
    return true;
}

}  // namespace

PrivateSink::PrivateSink()
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("sivaro_private_sink_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++);
    // The session manager suspends an idle sink after a delay, and crashes when the sink is
    // gone by then: a sink that lives for one test must never be suspended.
    const QString properties = QStringLiteral(
        "{ factory.name=support.null-audio-sink node.name=%1 media.class=Audio/Sink object.linger=true "
        "audio.position=[FL FR] session.suspend-timeout-seconds=0 }").arg(m_name);
    if (!runPwCli({QStringLiteral("create-node"), QStringLiteral("adapter"), properties}))
        return;
    QElapsedTimer waited;
    waited.start();
    while (!m_ready && waited.elapsed() < 5000) {
        QByteArray nodes;
        m_ready = runPwCli({QStringLiteral("ls"), QStringLiteral("Node")}, &nodes)
            && nodes.contains(QByteArray("node.name = \"") + m_name.toUtf8() + '"');
        if (!m_ready)
            QThread::msleep(50);
    }
}

PrivateSink::~PrivateSink()
{
    runPwCli({QStringLiteral("destroy"), m_name});
}
