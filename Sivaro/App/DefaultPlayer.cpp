/*
 * Reads and changes the desktop's default application for audio types by running the xdg-mime
 * tool. types() fixes the list once, isDefault() asks about MP3 alone and blocks while it waits,
 * and makeDefault() is a coroutine that assigns the types one after another and counts the
 * failures.
 */
#include "App/DefaultPlayer.h"

#include <QDebug>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <qcoro/qcoroprocess.h>

#include <chrono>

namespace sivaro::DefaultPlayer {

namespace {

using namespace std::chrono_literals;

// Applies to each xdg-mime run, not to the whole request: three types that hang cost about 30
// seconds.
constexpr auto kRequestTimeout = 10s;

const QString& mp3Type()
{
    static const QString type = QStringLiteral("audio/mpeg");
    return type;
}

QString desktopEntry() { return QString::fromLatin1(kDesktopEntry); }

QString processError(QProcess& process)
{
    // Covers a run that ended abnormally. Otherwise the tool's own error output is used, and if
    // that is blank the exit code: code 3 gives "xdg-mime exited with status 3".
    if (process.error() != QProcess::UnknownError && process.exitStatus() != QProcess::NormalExit)
        return process.errorString();
    const QString message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return message.isEmpty() ? QStringLiteral("xdg-mime exited with status %1").arg(process.exitCode()) : message;
}

// Returns an empty string on success and the reason otherwise. The type is taken by value so that
// the coroutine owns it across its waits.
QCoro::Task<QString> assign(QString type)
{
    // The association would name an entry the desktop cannot launch.
    if (QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopEntry()).isEmpty())
        co_return QStringLiteral("the desktop entry %1 is not installed").arg(desktopEntry());
    QProcess process;
    process.setProgram(QStringLiteral("xdg-mime"));
    process.setArguments({QStringLiteral("default"), desktopEntry(), type});
    co_await qCoro(process).start();
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)
        co_return process.errorString();
    co_await qCoro(process).waitForFinished(kRequestTimeout);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Reaps the killed process before the QProcess leaves scope, as it must not be destroyed
        // while running.
        process.waitForFinished();
        co_return QStringLiteral("xdg-mime did not answer");
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        co_return QString();
    co_return processError(process);
}

}  // namespace

const QStringList& types()
{
    static const QStringList known = [] {
        // Counterparts of the audio content types: MP3, M4A, MPEG-4 audio, AAC, FLAC, WAVE,
        // AIFF, AIFF-C, Core Audio Format, Opus and AC-3.
        static const char* const candidates[] = {"audio/mpeg", "audio/x-m4a", "audio/mp4", "audio/aac", "audio/flac",
            "audio/x-wav", "audio/x-aiff", "audio/x-aifc", "audio/x-caf", "audio/x-opus+ogg", "audio/ac3"};
        // Types the system's MIME database does not know are left out, so the list can be shorter
        // than the candidates or even empty.
        const QMimeDatabase database;
        QStringList list;
        for (const char* candidate : candidates) {
            const QString name = QString::fromLatin1(candidate);
            if (database.mimeTypeForName(name).isValid())
                list.append(name);
        }
        return list;
    }();
    return known;
}

bool isDefault()
{
    if (!types().contains(mp3Type()))
        return false;
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mp3Type()});
    // Also false when the tool could not be started, so a desktop without xdg-mime reports that
    // Sivaro is not the default.
    if (!process.waitForFinished(static_cast<int>(std::chrono::milliseconds(kRequestTimeout).count()))) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed() == desktopEntry();
}

QCoro::Task<int> makeDefault()
{
    int failures = 0;
    for (const QString& type : types()) {
        // A failed type is logged and counted, and the loop goes on: 2 failures among 11 types
        // leave 9 assigned and return 2.
        const QString error = co_await assign(type);
        if (error.isEmpty())
            continue;
        qWarning().noquote() << QStringLiteral("Sivaro: default for %1 failed: %2").arg(type, error);
        ++failures;
    }
    co_return failures;
}

}  // namespace sivaro::DefaultPlayer
