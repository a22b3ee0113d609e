/*
 * Asks the file manager over the session bus to select a file, without blocking the interface
 * while it answers. If there is no bus, or the call comes back with an error, the containing
 * folder is opened instead.
 */
#include "Views/Library/FileReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace sivaro {

void FileReveal::show(const QUrl& file, const LinkOpener& links)
{
    // Only a library file has a folder to show; an empty path would name the working folder.
    if (!file.isLocalFile())
        return;
    const QString folder = QFileInfo(file.toLocalFile()).absolutePath();
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // The interface expects URIs, so the path goes percent-encoded: a space travels as %20.
    call << QStringList{QString::fromUtf8(file.toEncoded())} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        links.openFolder(folder);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The folder and the link opener are captured by value because the reply arrives after show()
    // has returned. The watcher has no parent and so must delete itself, later rather than at
    // once, since its own signal is still running.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [folder, links](QDBusPendingCallWatcher* done) {
        if (done->isError())
            links.openFolder(folder);
        done->deleteLater();
    });
}

}  // namespace sivaro
