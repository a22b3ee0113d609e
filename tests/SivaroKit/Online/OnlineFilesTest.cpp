/*
 * Pins down where the online files live, which artwork keys may become file names, and what a
 * write leaves on disk when it succeeds or is refused. Each test makes its own ScratchUserFolders
 * before the first call, so it starts without the Sivaro folder and can watch it being created.
 */
#include "Online/OnlineFiles.h"

#include "FileBytes.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using sivaro::OnlineFiles;

TEST(OnlineFiles, DirectoryIsTheSivaroFolderOfTheUserDataFolderAndExists)
{
    ScratchUserFolders home;
    const QString expected = home.dataHome() + QStringLiteral("/Sivaro");
    // Must come before the call to directory(), since that call creates the folder.
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(OnlineFiles::directory(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(OnlineFiles, ArtworkURLNamesTheKeyInsideTheArtworkFolderAndCreatesIt)
{
    ScratchUserFolders home;
    const QUrl url = OnlineFiles::artworkURL(QStringLiteral("abc"));
    EXPECT_EQ(url, QUrl::fromLocalFile(home.dataHome() + QStringLiteral("/Sivaro/artwork/abc")));
    EXPECT_TRUE(QFileInfo(home.dataHome() + QStringLiteral("/Sivaro/artwork")).isDir());
    // Only the folder is made; the file itself is left to whoever stores the artwork.
    EXPECT_FALSE(QFileInfo::exists(url.toLocalFile()));
}

TEST(OnlineFiles, ArtworkKeysThatAreNotBareFileNamesGiveNoFile)
{
    ScratchUserFolders home;
    // The last key has a NUL in the middle: handed to a C file function, it would end there and
    // name "a" instead.
    const QStringList unsafe { "", ".", "..", "../x", "../../etc/passwd", "a/b", "/etc/passwd", "sub/",
        QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b") };
    for (const QString& key : unsafe) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(OnlineFiles::artworkURL(key).isEmpty());
    }
    // "..jpg" starts with two dots but is an ordinary name, so a rule that refused every key
    // containing ".." would be too strict.
    for (const char* key : { "cbf29ce484222325-0.jpg", "online-0f3a.img", "..jpg" }) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(OnlineFiles::artworkURL(QString::fromUtf8(key)).isEmpty());
    }
}

TEST(OnlineFiles, WriteStoresCompactJsonThatReadsBack)
{
    ScratchUserFolders home;
    // 0.1 + 0.2 is 0.30000000000000004 as a double; a writer that shortened it to 0.3 would fail
    // the comparison below.
    const QJsonObject value { { "name", "Radio" }, { "rate", 0.1 + 0.2 }, { "list", QJsonArray { 1, 2 } } };
    OnlineFiles::write(value, QStringLiteral("radio-favorites.json"));
    const QByteArray bytes = fileBytes(OnlineFiles::directory() + QStringLiteral("/radio-favorites.json"));
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_EQ(QJsonDocument::fromJson(bytes).object(), value);
}

TEST(OnlineFiles, WriteOfANonFiniteNumberLeavesTheOldFileByteForByte)
{
    ScratchUserFolders home;
    const QString path = OnlineFiles::directory() + QStringLiteral("/update.json");
    OnlineFiles::write(QJsonObject { { "checked", 12.5 } }, QStringLiteral("update.json"));
    const QByteArray before = fileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    for (double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() }) {
        // The bad number sits in an object inside an array, so a check of the top-level values
        // alone would miss it.
        OnlineFiles::write(QJsonObject { { "deep", QJsonArray { QJsonObject { { "x", bad } } } } }, QStringLiteral("update.json"));
        EXPECT_EQ(fileBytes(path), before);
    }
}

TEST(OnlineFiles, WriteFileIntoAMissingFolderFailsAndCreatesNothing)
{
    ScratchUserFolders home;
    const QString path = home.root() + QStringLiteral("/missing/file.json");
    // Unlike directory(), writeFile does not create parent folders: it reports false.
    EXPECT_FALSE(OnlineFiles::writeFile(path, "{}"));
    EXPECT_FALSE(QFileInfo::exists(home.root() + QStringLiteral("/missing")));
}
