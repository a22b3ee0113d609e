/*
 * Gives a test its own set of file associations by pointing environment variables at scratch
 * folders and restoring them on destruction. Install an entry first, then set or query defaults;
 * the xdg-mime processes started here inherit the changed environment. Only one object should live
 * at a time, since the variables belong to the whole program.
 */
#pragma once

#include "ScratchUserFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// Temporary XDG folders for the associations and the installed desktop entries, and the
// generic (desktop-independent) association tool, for as long as the object lives.
class DesktopAssociations {
protected:
    DesktopAssociations()
        : previousConfig_(qgetenv("XDG_CONFIG_HOME"))
        , previousDesktop_(qgetenv("XDG_CURRENT_DESKTOP"))
        , previousPath_(qgetenv("PATH"))
    {
        // The desktop counts an entry only when its program can be found, as an installed one can.
        qputenv("PATH", QByteArray(SIVARO_BINARY_DIR "/Sivaro:") + previousPath_);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.configHome()));
        qputenv("XDG_CURRENT_DESKTOP", "");
    }
    ~DesktopAssociations()
    {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        qputenv("XDG_CURRENT_DESKTOP", previousDesktop_);
        qputenv("PATH", previousPath_);
    }
    DesktopAssociations(const DesktopAssociations&) = delete;
    DesktopAssociations& operator=(const DesktopAssociations&) = delete;

    QString applications() const { return home_.dataHome() + QStringLiteral("/applications"); }

    // Call it once per object: QFile::copy does not overwrite, so a second call would fail its
    // assertion.
    void installSivaro() const
    {
        // Neither copying nor opening a file creates the folder it goes into.
        QDir().mkpath(applications());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SIVARO_SOURCE_DIR "/Sivaro/Resources/sivaro.desktop"),
            applications() + QStringLiteral("/sivaro.desktop")));
    }

    void installOtherPlayerAsDefault() const
    {
        QDir().mkpath(applications());
        QFile entry(applications() + QStringLiteral("/otherplayer.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Other\nExec=true %U\nMimeType=audio/mpeg;\n");
        // Closed before xdg-mime starts, so that the other process finds the text on disk and not
        // in this one's buffer.
        entry.close();
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdg-mime"),
                      {QStringLiteral("default"), QStringLiteral("otherplayer.desktop"), QStringLiteral("audio/mpeg")}),
            0);
    }

    // Gives the desktop entry's file name without the line end, or an empty string when the tool
    // prints nothing for the type.
    static QString queryDefault(const QString& type)
    {
        QProcess process;
        process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    // Outlives the destructor's body, so the variables stop naming these folders before the object
    // goes.
    ScratchUserFolders home_;

private:
    QByteArray previousConfig_;
    QByteArray previousDesktop_;
    QByteArray previousPath_;
};
