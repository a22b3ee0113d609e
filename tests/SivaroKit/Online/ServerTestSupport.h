#pragma once

#include "Online/OnlineTypes.h"
#include "LogWatch.h"
#include "QtPrinters.h"
#include "Online/ServerModels.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <variant>

// Shared by the media-server suites: awaiting calls that throw, the secret service as the
// desktop's own tool sees it, and the files that hold a secret.

template <typename T>
using Settled = std::variant<T, sivaro::ServerProblem>;

// QCoro::waitFor loses an exception (and never returns); this turns it into a value first.
template <typename T>
QCoro::Task<Settled<T>> settleTask(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const sivaro::ServerProblem& problem) {
        co_return problem;
    }
}

template <typename T>
Settled<T> settle(QCoro::Task<T> task)
{
    return QCoro::waitFor(settleTask(std::move(task)));
}

template <typename T>
T value(QCoro::Task<T> task)
{
    Settled<T> result = settle(std::move(task));
    if (auto* problem = std::get_if<sivaro::ServerProblem>(&result)) {
        ADD_FAILURE() << "the call failed with problem kind " << static_cast<int>(problem->kind) << " "
                      << problem->apiCode.toStdString() << problem->status;
        return T();
    }
    return std::get<T>(std::move(result));
}

template <typename T>
std::optional<sivaro::ServerProblem> problemOf(QCoro::Task<T> task)
{
    Settled<T> result = settle(std::move(task));
    if (auto* problem = std::get_if<sivaro::ServerProblem>(&result))
        return *problem;
    return std::nullopt;
}

inline sivaro::ServerProblem problem(sivaro::ServerProblem::Kind kind)
{
    return sivaro::ServerProblem::of(kind);
}

// The secret service through secret-tool, as a user would inspect it.
namespace keyring {

inline QString run(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), arguments);
    tool.waitForFinished(10'000);
    return QString::fromUtf8(tool.readAllStandardOutput()) + QString::fromUtf8(tool.readAllStandardError());
}

inline QString lookup(const QString& id)
{
    return run({QStringLiteral("lookup"), QStringLiteral("server"), QStringLiteral("org.sivaro.Sivaro.MediaServers"),
                QStringLiteral("user"), id});
}

// The account ids that hold an item.
inline QStringList ids()
{
    const QString listing = run({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("server"),
                                 QStringLiteral("org.sivaro.Sivaro.MediaServers")});
    QStringList found;
    for (const QString& line : listing.split(u'\n')) {
        if (line.startsWith(QStringLiteral("attribute.user = ")))
            found.append(line.mid(17).trimmed());
    }
    found.sort();
    return found;
}

// The items whose secret is exactly `secret`. Tests running in parallel share the keyring, so a
// "nothing was stored" check looks for a secret only that test uses.
inline QStringList idsHolding(const QString& secret)
{
    QStringList found;
    for (const QString& id : ids()) {
        if (lookup(id) == secret)
            found.append(id);
    }
    return found;
}

inline void clear(const QString& id)
{
    run({QStringLiteral("clear"), QStringLiteral("server"), QStringLiteral("org.sivaro.Sivaro.MediaServers"),
         QStringLiteral("user"), id});
}

}  // namespace keyring

// Every file below `root` whose bytes hold one of `secrets` (UTF-8).
inline QStringList filesHolding(const QString& root, const QStringList& secrets)
{
    QStringList found;
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QString& secret : secrets) {
            if (!secret.isEmpty() && bytes.contains(secret.toUtf8()))
                found.append(path);
        }
    }
    return found;
}
