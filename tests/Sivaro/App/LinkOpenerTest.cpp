/*
 * Feeds addresses and folder paths to a LinkOpener and checks both the answer it returns and what
 * it hands on. The opener is built over links.open(), so an address that passes lands in
 * links.urls, where the tests count and compare it. The table tests take a fresh recorder for each
 * row, which keeps one row's links out of the next.
 */
#include "App/LinkOpener.h"
#include "App/MacAboutLinks.h"

#include "OpenedLinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sivaro::LinkOpener;

namespace {

TEST(LinkOpener, OnlyAValidHttpsAddressWithAHostReachesTheBrowser)
{
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/path?q=1", true},
        {"HTTPS://Host/", true},
        {"http://example.org/", false},
        {"file:///usr/share/applications/x.desktop", false},
        {"sivaro://track/1", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"https:", false},
        {"https:///path", false},
        {"", false},
    };
    for (const Case& c : cases) {
        OpenedLinks links;
        const LinkOpener opener(links.open());
        const QUrl url(QString::fromLatin1(c.address));
        EXPECT_EQ(opener.openHttpsUrl(url), c.opens) << c.address;
        EXPECT_EQ(links.urls.size(), c.opens ? 1 : 0) << c.address;
        EXPECT_EQ(LinkOpener::isWebAddress(url), c.opens) << c.address;
    }
}

TEST(LinkOpener, MailGoesOnlyToTheSupportAddress)
{
    OpenedLinks links;
    const LinkOpener opener(links.open());
    const QUrl contact = sivaro::MacAboutLinks::contactUrl(QStringLiteral("1.2"));
    EXPECT_TRUE(opener.openMail(contact));
    EXPECT_FALSE(opener.openMail(QUrl(QStringLiteral("mailto:someone@example.org?subject=x"))));
    EXPECT_FALSE(opener.openMail(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_FALSE(opener.openMail(QUrl()));
    sivaro::MacAboutLinks::contact(opener, QStringLiteral("2.0"));
    // One link from the accepted openMail() and one from contact(); the three refused addresses
    // must have added none.
    ASSERT_EQ(links.urls.size(), 2);
    EXPECT_EQ(links.urls[0], contact);
    EXPECT_EQ(links.urls[1], sivaro::MacAboutLinks::contactUrl(QStringLiteral("2.0")));
}

TEST(LinkOpener, OnlyAnExistingLocalDirectoryOpensInTheFileManager)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("Music & <b>more</b>"));
    const QString file = scratch.filePath(QStringLiteral("song.desktop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile touch(file);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();

    struct Case {
        QString path;
        bool opens;
    };
    // The second row leaves the folder through ".." and enters it again, yet the link expected
    // below is the plain folder, so the path has to be normalised. The file row does exist:
    // existence alone is not enough.
    const Case cases[] = {
        {folder, true},
        {folder + QStringLiteral("/../") + QFileInfo(folder).fileName(), true},
        {file, false},
        {scratch.filePath(QStringLiteral("gone")), false},
        {QStringLiteral("relative/folder"), false},
        {QStringLiteral("."), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        OpenedLinks links;
        const LinkOpener opener(links.open());
        EXPECT_EQ(opener.openFolder(c.path), c.opens) << qPrintable(c.path);
        // Stops the test on a wrong count, since urls[0] is read next.
        ASSERT_EQ(links.urls.size(), c.opens ? 1 : 0) << qPrintable(c.path);
        if (c.opens) {
            EXPECT_EQ(links.urls[0], QUrl::fromLocalFile(folder)) << qPrintable(c.path);
        }
    }
}

}  // namespace
