#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace sivaro {

// One running Sivaro per desktop session. The first process owns the application's name on the
// session bus and answers the desktop's application interface there; a later launch hands its
// files to that process and ends. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static inline const QString kServiceName = QStringLiteral("app.sivaro.Sivaro");
    static inline const QString kObjectPath = QStringLiteral("/app/sivaro/Sivaro");

    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(),
        QString serviceName = kServiceName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the name; false when another process holds it. Without a session bus this process
    // is alone by definition and gets true.
    bool claim();
    // Gives the files to the process that holds the name (an empty list only brings its window
    // forward). False when there is no such process or it does not answer.
    [[nodiscard]] bool handOver(const QList<QUrl>& files) const;

signals:
    // Another launch asked for these files; only local file addresses come through.
    void filesOpened(const QList<QUrl>& files);
    // Another launch without files: the user wants to see the running one.
    void activated();

public slots:
    // The bus methods, named and typed as the desktop's application interface has them.
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);

private:
    QDBusConnection bus_;
    QString serviceName_;
    bool owner_ = false;
};

}  // namespace sivaro
