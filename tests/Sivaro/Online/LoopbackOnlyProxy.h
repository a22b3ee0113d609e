#pragma once

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>

// Sends every request the process makes to addresses off this machine through a proxy at a
// closed loopback port, where it fails at once: sample data names covers on outside hosts,
// and tests reach nothing but 127.0.0.1. Loopback peers are reached directly, as Qt never
// proxies them.
class LoopbackOnlyProxy {
public:
    LoopbackOnlyProxy()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 closed = probe.serverPort();
        probe.close();
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), closed));
    }
    ~LoopbackOnlyProxy() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    LoopbackOnlyProxy(const LoopbackOnlyProxy&) = delete;
    LoopbackOnlyProxy& operator=(const LoopbackOnlyProxy&) = delete;
};
