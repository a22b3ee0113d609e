#include "App/DefaultPlayer.h"

#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace DefaultPlayer = sivaro::DefaultPlayer;

namespace {

QStringList warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

// Temporary XDG folders for the associations and the installed desktop entries, and the
// generic (desktop-independent) association tool.
class DefaultPlayerTest : public ::testing::Test {
protected:
    DefaultPlayerTest()
        : previousConfig_(qgetenv("XDG_CONFIG_HOME"))
        , previousDesktop_(qgetenv("XDG_CURRENT_DESKTOP"))
        , previousPath_(qgetenv("PATH"))
    {
        // The desktop counts an entry only when its program can be found, as an installed one can.
        qputenv("PATH", QByteArray(SIVARO_BINARY_DIR "/Sivaro:") + previousPath_);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.configHome()));
        qputenv("XDG_CURRENT_DESKTOP", "");
        warnings.clear();
        previousHandler_ = qInstallMessageHandler(recordWarning);
    }
    ~DefaultPlayerTest() override
    {
        qInstallMessageHandler(previousHandler_);
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        qputenv("XDG_CURRENT_DESKTOP", previousDesktop_);
        qputenv("PATH", previousPath_);
    }

    QString applications() const { return home_.dataHome() + QStringLiteral("/applications"); }

    void installSivaro() const
    {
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
        entry.close();
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdg-mime"),
                      {QStringLiteral("default"), QStringLiteral("otherplayer.desktop"), QStringLiteral("audio/mpeg")}),
            0);
    }

    static QString queryDefault(const QString& type)
    {
        QProcess process;
        process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    ScratchUserFolders home_;

private:
    QByteArray previousConfig_;
    QByteArray previousDesktop_;
    QByteArray previousPath_;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(DefaultPlayerTest, TheTypesAreTheKnownAudioTypesAndTheDesktopEntryOffersExactlyThose)
{
    const QMimeDatabase database;
    ASSERT_FALSE(DefaultPlayer::types().isEmpty());
    EXPECT_EQ(DefaultPlayer::types().front(), QStringLiteral("audio/mpeg"));
    for (const QString& type : DefaultPlayer::types())
        EXPECT_TRUE(database.mimeTypeForName(type).isValid()) << type.toStdString();

    QFile entry(QStringLiteral(SIVARO_SOURCE_DIR "/Sivaro/Resources/sivaro.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    const auto mimeTypes = std::find_if(
        lines.cbegin(), lines.cend(), [](const QString& line) { return line.startsWith(QLatin1String("MimeType=")); });
    ASSERT_NE(mimeTypes, lines.cend());
    EXPECT_EQ(mimeTypes->mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts), DefaultPlayer::types());
}

TEST_F(DefaultPlayerTest, AnotherDefaultPlayerIsNotUs)
{
    installSivaro();
    installOtherPlayerAsDefault();
    EXPECT_EQ(queryDefault(QStringLiteral("audio/mpeg")), QStringLiteral("otherplayer.desktop"));
    EXPECT_FALSE(DefaultPlayer::isDefault());
}

TEST_F(DefaultPlayerTest, MakeDefaultTakesEveryTypeOverFromAnotherPlayer)
{
    installSivaro();
    installOtherPlayerAsDefault();
    EXPECT_EQ(QCoro::waitFor(DefaultPlayer::makeDefault()), 0);
    for (const QString& type : DefaultPlayer::types())
        EXPECT_EQ(queryDefault(type), QStringLiteral("sivaro.desktop")) << type.toStdString();
    EXPECT_TRUE(DefaultPlayer::isDefault());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DefaultPlayerTest, WithoutTheInstalledDesktopEntryEveryTypeFailsAndIsReported)
{
    EXPECT_EQ(QCoro::waitFor(DefaultPlayer::makeDefault()), DefaultPlayer::types().size());
    ASSERT_EQ(warnings.size(), DefaultPlayer::types().size());
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("Sivaro: default for audio/mpeg failed: ")))
        << warnings.front().toStdString();
    EXPECT_FALSE(DefaultPlayer::isDefault());
    EXPECT_TRUE(queryDefault(QStringLiteral("audio/mpeg")).isEmpty());
}

}  // namespace
