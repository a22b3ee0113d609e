/*
 * Loads the test certificates and keys from PEM files, running the generating script first if they
 * are absent. The public loaders go through folder(), so the first one used triggers that step,
 * and trustAuthorityInThisProcess() builds on authority().
 */
#include "TestCertificates.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>

namespace {

QString fileStem(TestCertificates::Leaf leaf)
{
    switch (leaf) {
    case TestCertificates::Leaf::trusted: return QStringLiteral("trusted");
    case TestCertificates::Leaf::expired: return QStringLiteral("expired");
    case TestCertificates::Leaf::wrongHost: return QStringLiteral("wronghost");
    case TestCertificates::Leaf::selfSigned: return QStringLiteral("selfsigned");
    }
    return {};
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, from which a null certificate or key results.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString TestCertificates::folder()
{
    const QString path = QStringLiteral(SIVARO_TEST_TLS_DIR);
    // The authority's file stands for the whole set: while it exists nothing is generated again.
    if (!QFile::exists(path + QStringLiteral("/ca.pem")))
        QProcess::execute(QStringLiteral("sh"), {QStringLiteral(SIVARO_TEST_TLS_SCRIPT), path});
    return path;
}

QSslCertificate TestCertificates::certificate(Leaf leaf)
{
    return QSslCertificate(contents(folder() + u'/' + fileStem(leaf) + QStringLiteral(".pem")), QSsl::Pem);
}

QSslKey TestCertificates::key(Leaf leaf)
{
    // The algorithm must match the file; a key that is not elliptic-curve would load as null.
    return QSslKey(contents(folder() + u'/' + fileStem(leaf) + QStringLiteral(".key")), QSsl::Ec, QSsl::Pem);
}

QSslCertificate TestCertificates::authority()
{
    return QSslCertificate(contents(folder() + QStringLiteral("/ca.pem")), QSsl::Pem);
}

void TestCertificates::trustAuthorityInThisProcess()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QSslCertificate ca = authority();
    // Makes repeated calls harmless. Sockets that already exist keep their old configuration.
    if (!configuration.caCertificates().contains(ca)) {
        configuration.addCaCertificate(ca);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
}
