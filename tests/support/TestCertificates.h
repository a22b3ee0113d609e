#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// TLS material of the loopback peer, made at test time by make-test-certificates.sh (a ctest
// setup fixture, or on first use when a test binary runs on its own). No key is committed.
class TestCertificates {
public:
    enum class Leaf {
        trusted,     // signed by the test CA for localhost and 127.0.0.1
        expired,     // the same CA, valid only in January 2020
        wrongHost,   // the same CA, for another host name
        selfSigned,  // for localhost, signed by itself
    };

    static QSslCertificate certificate(Leaf leaf);
    static QSslKey key(Leaf leaf);
    static QSslCertificate authority();

    // Adds the test CA to this process's default TLS configuration (never to the system's),
    // so requests of the code under test trust the `trusted` leaf and nothing else new.
    static void trustAuthorityInThisProcess();

private:
    static QString folder();
};
