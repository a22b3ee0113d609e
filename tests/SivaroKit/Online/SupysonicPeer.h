/*
 * Builds a small music library with ffmpeg, registers and scans it with supysonic-cli, then runs a
 * Python shim as a child process and learns its ports from its output. start() has to return true
 * before the addresses mean anything, and it gives up at the first step that fails. Tests can then
 * compare what they receive with the source files and with the requests the shim logged.
 */
#pragma once

#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

#include <gtest/gtest.h>

// The packaged Subsonic server with two small albums, behind the token-checking shim on
// 127.0.0.1, and on request also over TLS (the test CA's leaf for localhost). Made once per run
// of a suite, in a temporary folder of its own.
class Supysonic {
public:
    // Name and password hold a plus sign, a space, a slash and a non-ASCII letter, so a client
    // that escapes or encodes them wrongly can't log in.
    static inline const QString kUser = QStringLiteral("dj+one");
    static inline const QString kPassword = QStringLiteral("pa ss+/wörd");

    bool start(bool withTls = false)
    {
        const QString root = m_folder.path();
        const QString music = root + QStringLiteral("/music");
        // The folders must exist first, because ffmpeg does not create them for its output.
        QDir().mkpath(music + QStringLiteral("/Ana/First Light"));
        QDir().mkpath(music + QStringLiteral("/Bo/Second"));
        // Writes a two-second 440 Hz tone with the tags the scan will read. The codec options come
        // after the input, since ffmpeg applies options to the next file named. With none given,
        // ffmpeg picks the codec by the file's extension, as for the two .flac files.
        const auto sine = [&](const QString& file, const char* title, const char* artist, const char* album,
                              const char* track, QStringList codec) {
            QStringList arguments{"-v", "error", "-f", "lavfi", "-i", "sine=f=440:d=2"};
            arguments << codec << "-metadata" << QStringLiteral("title=%1").arg(QString::fromUtf8(title))
                      << "-metadata" << QStringLiteral("artist=%1").arg(QString::fromUtf8(artist)) << "-metadata"
                      << QStringLiteral("album_artist=%1").arg(QString::fromUtf8(artist)) << "-metadata"
                      << QStringLiteral("album=%1").arg(QString::fromUtf8(album)) << "-metadata"
                      << QStringLiteral("track=%1").arg(QString::fromUtf8(track)) << music + u'/' + file;
            return runTool(QStringLiteral("ffmpeg"), arguments, root);
        };
        // The chain stops at the first failure, so a missing ffmpeg is reported once and not for
        // each file.
        if (!sine(QStringLiteral("Ana/First Light/01.flac"), "C++ Suite", "Ana", "First Light", "1", {})
            || !sine(QStringLiteral("Ana/First Light/02.flac"), "Dawn", "Ana", "First Light", "2", {})
            || !sine(QStringLiteral("Bo/Second/01.mp3"), "Noon", "Bo", "Second", "1", {"-b:a", "128k"})
            || !runTool(QStringLiteral("ffmpeg"),
                        {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=64x64", "-frames:v", "1",
                         music + QStringLiteral("/Ana/First Light/cover.jpg")},
                        root))
            return false;

        // arg() fills in each %1 and leaves %srcpath, %outratek and %outfmt alone, as no digit
        // follows their percent sign. They reach the server's configuration as they are.
        if (!write(root + QStringLiteral("/supysonic.conf"),
                   QStringLiteral("[base]\ndatabase_uri = sqlite:///%1/supysonic.db\n"
                                  "[webapp]\ncache_dir = %1/cache\nmount_webui = no\n"
                                  "[daemon]\nsocket = %1/supysonic.sock\nrun_watcher = no\n"
                                  "[transcoding]\ntranscoder = ffmpeg -i %srcpath -ab %outratek -v 0 -f %outfmt -\n")
                       .arg(root)
                       .toUtf8())
            || !write(root + QStringLiteral("/users.json"), QJsonDocument(QJsonObject{{kUser, kPassword}}).toJson()))
            return false;

        // The user and the folder must exist before the scan, and the scan stays in the foreground
        // so that the library is complete before the shim starts. The tool runs in the folder that
        // holds supysonic.conf.
        const QString cli = QStringLiteral("supysonic-cli");
        if (!runTool(cli, {"user", "add", kUser, "--password", kPassword}, root)
            || !runTool(cli, {"folder", "add", "Music", music}, root)
            || !runTool(cli, {"folder", "scan", "--foreground", "Music"}, root))
            return false;

        // Debian's interpreter: the server is packaged for it, not for any other on the PATH.
        QStringList arguments{QStringLiteral(SIVARO_SOURCE_DIR "/tests/SivaroKit/Online/subsonic_token_shim.py"),
                              QStringLiteral("--config"), root + QStringLiteral("/supysonic.conf"),
                              QStringLiteral("--users"), root + QStringLiteral("/users.json"), QStringLiteral("--log"),
                              logPath()};
        // Certificate and key are written before the launch, because the shim gets their paths on
        // its command line.
        if (withTls) {
            const QString certificate = root + QStringLiteral("/leaf.pem");
            const QString key = root + QStringLiteral("/leaf.key");
            if (!write(certificate, TestCertificates::certificate(TestCertificates::Leaf::trusted).toPem())
                || !write(key, TestCertificates::key(TestCertificates::Leaf::trusted).toPem()))
                return false;
            arguments << QStringLiteral("--tls-cert") << certificate << QStringLiteral("--tls-key") << key;
        }
        m_shim.start(QStringLiteral("/usr/bin/python3"), arguments);
        // This only shows that the process exists. That it is ready follows from the port line it
        // prints.
        if (!m_shim.waitForStarted(10'000))
            return false;
        // Each call consumes one line, so the plain port has to be read before the TLS port.
        const std::optional<QByteArray> port = portLine("PORT ");
        if (!port)
            return false;
        m_base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(*port)));
        if (withTls) {
            const std::optional<QByteArray> tlsPort = portLine("TLS ");
            if (!tlsPort)
                return false;
            m_tlsBase = QUrl(QStringLiteral("https://localhost:%1").arg(QString::fromLatin1(*tlsPort)));
        }
        return true;
    }

    // Asks the shim to end, and kills it if it is still running after five seconds. The last wait
    // collects the killed process, and returns at once if there is none. The folder is deleted
    // only after this body, so the shim does not lose its files while it runs.
    ~Supysonic()
    {
        m_shim.terminate();
        if (!m_shim.waitForFinished(5000))
            m_shim.kill();
        m_shim.waitForFinished(5000);
    }

    QUrl base() const { return m_base; }
    // Empty unless started with TLS.
    QUrl tlsBase() const { return m_tlsBase; }
    QString logPath() const { return m_folder.path() + QStringLiteral("/requests.log"); }
    // Takes a path below the music folder, such as "Bo/Second/01.mp3". A file that can't be opened
    // gives empty bytes, just like an empty file.
    QByteArray file(const QString& name) const
    {
        QFile f(m_folder.path() + QStringLiteral("/music/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Method, path and query keys of each request the shim handled, in order.
    QList<QJsonObject> requests() const
    {
        // The log holds one JSON object per line and covers the server's whole life, so callers
        // should not expect an exact count. The newline at its end leaves an empty last piece,
        // which is skipped.
        QList<QJsonObject> found;
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly))
            return found;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                found.append(QJsonDocument::fromJson(line).object());
        }
        return found;
    }

private:
    // Runs a tool to its end, for at most a minute. Both output channels are merged so that a
    // failure shows everything the tool printed. The exit code counts only after a normal exit, so
    // the status is tested first.
    static bool runTool(const QString& program, const QStringList& arguments, const QString& folder)
    {
        QProcess tool;
        tool.setWorkingDirectory(folder);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(program, arguments);
        if (!tool.waitForFinished(60'000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << ": "
                          << tool.readAll().toStdString();
            return false;
        }
        return true;
    }

    // Replaces any existing contents. A short write counts as a failure.
    static bool write(const QString& path, const QByteArray& contents)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }

    // The port of the shim's next line, which starts with `prefix`.
    std::optional<QByteArray> portLine(const char* prefix)
    {
        while (!m_shim.canReadLine()) {
            if (!m_shim.waitForReadyRead(20'000)) {
                ADD_FAILURE() << "the shim did not start: " << m_shim.readAllStandardError().toStdString();
                return std::nullopt;
            }
        }
        const QByteArray line = m_shim.readLine().trimmed();
        if (!line.startsWith(prefix))
            return std::nullopt;
        // "PORT 40123" with the prefix "PORT " gives "40123".
        return line.mid(int(qstrlen(prefix)));
    }

    QTemporaryDir m_folder;
    QProcess m_shim;
    QUrl m_base;
    QUrl m_tlsBase;
};
