#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// A service of our own on the test session's bus, called back through the bus daemon.
class EchoService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.sivaro.test.Echo")
public slots:
    QString echo(const QString& text) { return text + QStringLiteral("!"); }
};

}  // namespace

TEST(SessionBus, CarriesACallToAServiceRegisteredOnIt)
{
    auto bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << qPrintable(bus.lastError().message());

    EchoService service;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/echo"), &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.sivaro.test.echo")));
    EXPECT_TRUE(bus.interface()->isServiceRegistered(QStringLiteral("org.sivaro.test.echo")).value());

    // A second connection, so the call really travels through the daemon.
    auto client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sivaro-test-client"));
    // The service answers on this thread, so the call must keep the event loop turning; a bare
    // message also skips the introspection round trip that QDBusInterface would block on.
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.sivaro.test.echo"), QStringLiteral("/echo"),
                                               QStringLiteral("org.sivaro.test.Echo"), QStringLiteral("echo"));
    call << QStringLiteral("hello");
    QDBusReply<QString> reply = client.call(call, QDBus::BlockWithGui, 5000);
    ASSERT_TRUE(reply.isValid()) << qPrintable(reply.error().message());
    EXPECT_EQ(reply.value(), QStringLiteral("hello!"));

    bus.unregisterService(QStringLiteral("org.sivaro.test.echo"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sivaro-test-client"));
}

#include "SessionBusTest.moc"
