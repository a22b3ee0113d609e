/*
 * Redirects XDG_DATA_HOME and the QSettings user paths into a temporary directory; create it
 * before the code under test opens its settings, since existing QSettings objects keep their path.
 */
#include "ScratchUserFolders.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

ScratchUserFolders::ScratchUserFolders()
    : previousDataHome_(qgetenv("XDG_DATA_HOME"))
    , hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configHome());
}

ScratchUserFolders::~ScratchUserFolders()
{
    // An unset variable and an empty one both read as empty bytes; the flag tells them apart.
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", previousDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}
