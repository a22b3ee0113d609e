#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

// Collects every console line while it lives, so a suite can prove that none holds a secret.
class LogWatch {
public:
    LogWatch() : m_previous(qInstallMessageHandler(&LogWatch::collect)) { active() = this; }
    ~LogWatch()
    {
        qInstallMessageHandler(m_previous);
        active() = nullptr;
    }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

    // Fails the test for every line that holds one of `secrets` or a credential-bearing query.
    void expectNoneHolds(const QStringList& secrets) const
    {
        QStringList markers = secrets;
        markers << QStringLiteral("t=") << QStringLiteral("ApiKey=")
                << QStringLiteral("Token=") << QStringLiteral("api_key=");
        for (const QString& line : lines()) {
            for (const QString& marker : markers) {
                if (!marker.isEmpty()) {
                    EXPECT_FALSE(line.contains(marker)) << "a console line holds a credential: " << line.toStdString();
                }
            }
        }
    }

private:
    static LogWatch*& active()
    {
        static LogWatch* watch = nullptr;
        return watch;
    }

    static void collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (LogWatch* watch = active()) {
            QMutexLocker lock(&watch->m_mutex);
            watch->m_lines.append(message);
        }
    }

    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
