#include "App/LaunchFiles.h"

#include <QDir>
#include <QRegularExpression>

namespace sivaro {

namespace {

// "scheme://..." as desktop launchers pass with %U; anything else is a path.
bool looksLikeAddress(const QString& argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return argument.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)
        || (scheme.match(argument).hasMatch() && argument.contains(QStringLiteral("://")));
}

}  // namespace

QList<QUrl> launchFiles(const QStringList& arguments, const QString& workingFolder)
{
    QList<QUrl> files;
    const QDir base(workingFolder);
    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            continue;
        const QUrl url = looksLikeAddress(argument) ? QUrl(argument, QUrl::StrictMode)
                                                    : QUrl::fromLocalFile(QDir::cleanPath(base.absoluteFilePath(argument)));
        if (url.isValid() && url.isLocalFile() && QDir::isAbsolutePath(url.toLocalFile()))
            files.append(url);
    }
    return files;
}

}  // namespace sivaro
