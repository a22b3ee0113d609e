#include "App/SingleInstance.h"

#include "QtPrinters.h"

#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::SingleInstance;

namespace {

bool busAvailable() { return QDBusConnection::sessionBus().isConnected(); }

TEST(SingleInstance, ASecondLaunchHandsItsRelativePathToTheFirstAsAbsoluteAndEnds)
{
    if (!busAvailable())
        GTEST_SKIP() << "no session bus";
    SingleInstance first;
    ASSERT_TRUE(first.claim());
    QSignalSpy opened(&first, &SingleInstance::filesOpened);

    QTemporaryDir launchFolder;
    QDir(launchFolder.path()).mkdir(QStringLiteral("music"));
    QProcess second;
    second.setWorkingDirectory(launchFolder.path() + QStringLiteral("/music"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(SIVARO_BINARY_DIR "/Sivaro/sivaro"), {QStringLiteral("../new song.flac")});
    // The first instance answers on this thread: keep its event loop turning meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));

    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_EQ(opened.size(), 1);
    const QList<QUrl> files = opened[0][0].value<QList<QUrl>>();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toLocalFile(), launchFolder.path() + QStringLiteral("/new song.flac"));
}

TEST(SingleInstance, TakesOnlyAbsoluteLocalFilesFromTheBus)
{
    if (!busAvailable())
        GTEST_SKIP() << "no session bus";
    const QString name = QStringLiteral("app.sivaro.SivaroTest.Filter");
    SingleInstance first(QDBusConnection::sessionBus(), name);
    ASSERT_TRUE(first.claim());
    // Another process is another connection to the bus.
    SingleInstance later(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sivaro-later")), name);
    EXPECT_FALSE(later.claim());
    QSignalSpy opened(&first, &SingleInstance::filesOpened);
    QSignalSpy activated(&first, &SingleInstance::activated);

    // A caller of its own, on a connection of its own, so the call goes through the bus daemon.
    auto caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sivaro-open-caller"));
    auto call = QDBusMessage::createMethodCall(name, SingleInstance::kObjectPath,
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
    call << QStringList {QStringLiteral("file:///music/a.flac"), QStringLiteral("relative.flac"),
        QStringLiteral("https://example.invalid/b.flac"), QStringLiteral("file:relative/c.flac")}
         << QVariantMap();
    const QDBusMessage reply = caller.call(call, QDBus::BlockWithGui, 5000);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].value<QList<QUrl>>(), QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/music/a.flac"))});

    // A launch without files only asks for the window.
    auto activate = QDBusMessage::createMethodCall(name, SingleInstance::kObjectPath,
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    activate << QVariantMap();
    caller.call(activate, QDBus::BlockWithGui, 5000);
    EXPECT_EQ(activated.size(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("sivaro-open-caller"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sivaro-later"));
}

}  // namespace
