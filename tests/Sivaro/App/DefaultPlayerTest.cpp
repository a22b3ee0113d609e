/*
 * Checks taking over the audio types as default player against the real xdg-mime tool, inside
 * temporary associations. A test installs the desktop entries it needs, calls makeDefault() and
 * asks the tool afterwards who handles a type. Warnings are collected meanwhile, because failures
 * are reported there as well as in the returned count.
 */
#include "App/DefaultPlayer.h"
#include "DesktopAssociations.h"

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

// At file level because Qt takes a plain function as message handler, which can carry no pointer
// to a fixture.
QStringList warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

// The desktop's associations in temporary folders, with the warnings Sivaro writes recorded.
class DefaultPlayerTest : public ::testing::Test, protected DesktopAssociations {
protected:
    DefaultPlayerTest()
    {
        warnings.clear();
        // The handler applies to the whole program, so the earlier one is kept and put back by the
        // destructor.
        previousHandler_ = qInstallMessageHandler(recordWarning);
    }
    ~DefaultPlayerTest() override { qInstallMessageHandler(previousHandler_); }

private:
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(DefaultPlayerTest, TheTypesAreTheKnownAudioTypesAndTheDesktopEntryOffersExactlyThose)
{
    const QMimeDatabase database;
    ASSERT_FALSE(DefaultPlayer::types().isEmpty());
    // The first type matters to the failure test, which expects the first warning to name
    // audio/mpeg.
    EXPECT_EQ(DefaultPlayer::types().front(), QStringLiteral("audio/mpeg"));
    for (const QString& type : DefaultPlayer::types())
        EXPECT_TRUE(database.mimeTypeForName(type).isValid()) << type.toStdString();

    QFile entry(QStringLiteral(SIVARO_SOURCE_DIR "/Sivaro/Resources/sivaro.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    const auto mimeTypes = std::find_if(
        lines.cbegin(), lines.cend(), [](const QString& line) { return line.startsWith(QLatin1String("MimeType=")); });
    ASSERT_NE(mimeTypes, lines.cend());
    // "MimeType=" is 9 characters long. Empty parts are skipped because the list may end in a
    // semicolon; the order of the types has to agree too.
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
    // The result is the number of types that could not be taken over, so 0 means complete success.
    EXPECT_EQ(QCoro::waitFor(DefaultPlayer::makeDefault()), 0);
    for (const QString& type : DefaultPlayer::types())
        EXPECT_EQ(queryDefault(type), QStringLiteral("sivaro.desktop")) << type.toStdString();
    EXPECT_TRUE(DefaultPlayer::isDefault());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DefaultPlayerTest, WithoutTheInstalledDesktopEntryEveryTypeFailsAndIsReported)
{
    // No entry is installed here, so the count equals the number of types, with one warning for
    // each.
    EXPECT_EQ(QCoro::waitFor(DefaultPlayer::makeDefault()), DefaultPlayer::types().size());
    ASSERT_EQ(warnings.size(), DefaultPlayer::types().size());
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("Sivaro: default for audio/mpeg failed: ")))
        << warnings.front().toStdString();
    EXPECT_FALSE(DefaultPlayer::isDefault());
    EXPECT_TRUE(queryDefault(QStringLiteral("audio/mpeg")).isEmpty());
}

}  // namespace
