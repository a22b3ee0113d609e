/*
 * Covers the way into the application: files handed over at launch, the links of the About box,
 * the main, help, donation and About windows, and the tray. AppDelegate gathers handed-over files
 * and passes them on as one batch once it has a receiver and a quiet spell has gone by. The
 * SivaroApp cases build the whole application through make(), with a recording player and a reader
 * that needs no real audio, and choose whether a tray is available.
 */
#include "App/AboutDialog.h"
#include "App/AppDelegate.h"
#include "App/LaunchFiles.h"
#include "App/MacAboutLinks.h"
#include "App/MainWindow.h"
#include "App/MenuBarMenu.h"
#include "App/SideWindow.h"
#include "App/SivaroApp.h"
#include "Audio/SystemEffectHandle.h"
#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/RootView.h"

#include "../Components/ThemedApp.h"
#include "QtPrinters.h"
#include "RecordingPlayer.h"
#include "ScratchUserFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using sivaro::AppDelegate;
using sivaro::SivaroApp;
using sivaro::SivaroWindow;

namespace {

// Pictures go to the build folder, where they can be looked at after a run.
QString artefact(const QString& name)
{
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// What the receiver got and when, in milliseconds on the test's own clock.
struct Batch {
    QList<QUrl> urls;
    qint64 atMs;
};

// Each hand-over restarts the wait: files arrive 100 ms apart, less than the 250 ms spell, so all
// three come in one list in their order. Were the spell counted from the first file, the batch
// would leave without the later ones.
TEST(AppDelegate, HandOversCloserThanTheQuietSpellArriveAsOneBatchAfterTheLast)
{
    AppDelegate delegate;
    QElapsedTimer clock;
    clock.start();
    QList<Batch> batches;
    delegate.setReceiver([&](const QList<QUrl>& urls) { batches.append({urls, clock.elapsed()}); });

    const QList<QUrl> files {QUrl::fromLocalFile(QStringLiteral("/music/a.flac")),
        QUrl::fromLocalFile(QStringLiteral("/music/b.flac")), QUrl::fromLocalFile(QStringLiteral("/music/c.flac"))};
    qint64 lastMs = 0;
    for (const QUrl& file : files) {
        delegate.open({file});
        lastMs = clock.elapsed();
        QTest::qWait(100);
    }
    // Long enough for the spell to end, and for a wrong second batch to show.
    QTest::qWait(400);

    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].urls, files);
    EXPECT_GE(batches[0].atMs - lastMs, 250);
    // The upper bound allows 100 ms of lateness on top of the 250 ms.
    EXPECT_LT(batches[0].atMs - lastMs, 350);
    EXPECT_TRUE(delegate.waiting().isEmpty());
}

// Without a receiver the files are kept, however long it takes. Setting one starts a fresh quiet
// spell instead of delivering at once.
TEST(AppDelegate, FilesHandedOverBeforeTheWindowAppearsWaitAndFollowItByTheQuietSpell)
{
    AppDelegate delegate;
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/music/early.flac"));
    delegate.open({file});
    // Longer than the spell, so the file is still there for want of a receiver and not because
    // time was short.
    QTest::qWait(400);
    EXPECT_EQ(delegate.waiting(), QList<QUrl> {file});

    QElapsedTimer clock;
    QList<Batch> batches;
    clock.start();
    delegate.setReceiver([&](const QList<QUrl>& urls) { batches.append({urls, clock.elapsed()}); });
    QTest::qWait(400);

    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].urls, QList<QUrl> {file});
    EXPECT_GE(batches[0].atMs, 250);
}

TEST(LaunchFiles, ArgumentsBecomeAbsoluteLocalFilesAgainstTheLaunchingFolder)
{
    struct Case {
        QString argument;
        QString expected;  // empty: left out
    };
    // Relative names are resolved against the given folder, with ".." worked out, and file URLs
    // are decoded, "%20" becoming a space. A web address is left out, but a colon alone does not
    // make a URL: "odd:name.flac" remains a file name.
    const QList<Case> cases {
        {QStringLiteral("song.flac"), QStringLiteral("/home/me/music/song.flac")},
        {QStringLiteral("../other/a b.mp3"), QStringLiteral("/home/me/other/a b.mp3")},
        {QStringLiteral("/abs/x.wav"), QStringLiteral("/abs/x.wav")},
        {QStringLiteral("file:///abs/y%20z.ogg"), QStringLiteral("/abs/y z.ogg")},
        {QStringLiteral("https://example.invalid/stream.mp3"), QString()},
        {QStringLiteral("odd:name.flac"), QStringLiteral("/home/me/music/odd:name.flac")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        const QList<QUrl> files = sivaro::launchFiles({c.argument}, QStringLiteral("/home/me/music"));
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(files.isEmpty()) << qPrintable(c.argument);
        } else {
            ASSERT_EQ(files.size(), 1) << qPrintable(c.argument);
            EXPECT_EQ(files[0].toLocalFile(), c.expected) << qPrintable(c.argument);
        }
    }
}

TEST(MacAboutLinks, SupportMailNamesThePlatformAndVersionWithEverySpaceEncoded)
{
    const QUrl mail = sivaro::MacAboutLinks::contactUrl(QStringLiteral("1.2 beta"));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), sivaro::MacAboutLinks::supportAddress());
    // Read fully encoded, because QUrl's default form would show the spaces decoded and hide what
    // is being checked.
    EXPECT_EQ(mail.query(QUrl::FullyEncoded), QStringLiteral("subject=Sivaro%20for%20Linux%201.2%20beta"));
    // A version can never add a query item of its own.
    EXPECT_EQ(sivaro::MacAboutLinks::contactUrl(QStringLiteral("?&cc=x")).query(QUrl::FullyEncoded),
        QStringLiteral("subject=Sivaro%20for%20Linux%20%3F%26cc%3Dx"));
    EXPECT_EQ(sivaro::MacAboutLinks::website().toString(), QStringLiteral("https://") + sivaro::MacAboutLinks::siteHost() + QStringLiteral("/"));
    EXPECT_EQ(sivaro::MacAboutLinks::privacy().path(), QStringLiteral("/privacy/"));
}

class SivaroAppTest : public ::testing::Test {
protected:
    void SetUp() override { useTheme(); }
    // The flag belongs to QApplication and is changed by building SivaroApp with a tray, so Qt's
    // default is put back for the next test.
    void TearDown() override { QApplication::setQuitOnLastWindowClosed(true); }

    // Tray availability is passed in, not asked of the desktop, so both ways can be tested on any
    // machine.
    SivaroApp& make(bool trayAvailable, bool withEffect = false)
    {
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory(&player_);
        // Makes a track from the path alone without opening the file, so the empty files from
        // touch() are enough.
        wiring.readTrack = [](const QString& path, double) {
            sivaro::Track track;
            track.path = path;
            track.title = QFileInfo(path).baseName();
            return std::optional<sivaro::Track>(track);
        };
        if (withEffect)
            wiring.makeSystemEffect = [] { return std::make_unique<sivaro::SystemEffectHandle>(); };
        wiring.quitOnSignals = false;
        app_ = std::make_unique<SivaroApp>(std::move(wiring), Qt::white, trayAvailable);
        return *app_;
    }

    QUrl touch(const QString& name) const
    {
        const QString path = folders_.root() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QUrl::fromLocalFile(path);
    }

    ScratchUserFolders folders_;
    RecordingPlayer* player_ = nullptr;
    std::unique_ptr<SivaroApp> app_;
};

TEST_F(SivaroAppTest, MainWindowOpensDarkAtItsSizesWithTheMenuBar)
{
    SivaroApp& app = make(false);
    // Past the first-run screen, so the shot shows the main layout.
    app.model().setOnboardingDone(true);
    app.openWindow(SivaroWindow::main);
    sivaro::MainWindow& window = app.mainWindow();
    // Sizes and positions are compared only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    auto* root = qobject_cast<RootView*>(window.centralWidget());
    ASSERT_NE(root, nullptr);
    // QRect::bottom() is the last row inside the rectangle, hence height minus one: the view
    // reaches down to the window's edge.
    EXPECT_EQ(root->geometry().bottom(), window.height() - 1);
    EXPECT_EQ(root->width(), window.width());

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sivaro 8D"));
    EXPECT_EQ(window.size(), QSize(1160, 760));
    EXPECT_EQ(window.minimumSize(), QSize(860, 600));
    EXPECT_EQ(window.palette().color(QPalette::Highlight), SC::accent());

    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(artefact(QStringLiteral("main-window.png"))));
    // The dark look: the content below the menu bar is the theme's background.
    const int menuBottom = window.menuBar()->geometry().bottom();
    // Samples the middle column, halfway between the lower edge of the menu bar and the bottom of
    // the picture.
    EXPECT_TRUE(near(pixel(shot, QPointF(shot.width() / 2.0, (menuBottom + shot.height()) / 2.0)), SC::background()));
    // Every menu title fits the bar.
    int right = 0;
    for (QAction* menu : window.menuBar()->actions())
        right = std::max(right, window.menuBar()->actionGeometry(menu).right());
    EXPECT_EQ(window.menuBar()->actions().size(), 5);
    EXPECT_LT(right, window.width());
}

TEST_F(SivaroAppTest, FilesHandedOverBeforeTheMainWindowArePlayedOnceItAppears)
{
    SivaroApp& app = make(false);
    const QUrl first = touch(QStringLiteral("first.wav"));
    app.delegate().open({first});
    // Past the quiet spell, so nothing plays because the window is missing, not because the wait
    // is unfinished.
    QTest::qWait(400);
    EXPECT_TRUE(player_->calls.filter(QStringLiteral("play")).isEmpty());

    app.openWindow(SivaroWindow::main);
    // Filtered for "play", as the recorder may hold other calls too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player_->calls.filter(QStringLiteral("play")).isEmpty(); }, 5000));
    EXPECT_EQ(player_->calls.filter(QStringLiteral("play")).first(), QStringLiteral("play first.wav@0"));
}

// With a tray, closing only hides the window. The window object survives, and the menu's open
// action shows it again.
TEST_F(SivaroAppTest, WithATrayClosingTheMainWindowKeepsSivaroAndOpenBringsItBack)
{
    SivaroApp& app = make(true);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    app.openWindow(SivaroWindow::main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.mainWindow()));
    // True means that the close was accepted, not refused.
    EXPECT_TRUE(app.mainWindow().close());
    EXPECT_FALSE(app.mainWindow().isVisible());

    app.trayMenu().findChild<QAction*>(QStringLiteral("open"))->trigger();
    EXPECT_TRUE(app.mainWindow().isVisible());
    ASSERT_NE(app.tray(), nullptr);
    EXPECT_EQ(app.tray()->toolTip(), QStringLiteral("Sivaro"));
}

TEST_F(SivaroAppTest, WithoutATrayClosingTheLastWindowQuits)
{
    make(false);
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    // No tray object is made at all, so code using tray() has to expect null.
    EXPECT_EQ(app_->tray(), nullptr);
}

TEST_F(SivaroAppTest, HelpAndDonationWindowsAreMadeOnRequestOnceEachAndStartEmpty)
{
    SivaroApp& app = make(false);
    EXPECT_EQ(app.window(SivaroWindow::help), nullptr);
    EXPECT_EQ(app.window(SivaroWindow::donate), nullptr);

    app.openWindow(SivaroWindow::help);
    QWidget* help = app.window(SivaroWindow::help);
    ASSERT_NE(help, nullptr);
    // The second request must reuse the window, which the equal pointer below shows.
    app.openWindow(SivaroWindow::help);
    EXPECT_EQ(app.window(SivaroWindow::help), help);
    EXPECT_EQ(help->size(), QSize(700, 700));
    EXPECT_EQ(help->windowTitle(), sivaro::L("mac_help_title"));

    app.openWindow(SivaroWindow::donate);
    QWidget* donate = app.window(SivaroWindow::donate);
    ASSERT_NE(donate, nullptr);
    EXPECT_EQ(donate->size(), QSize(520, 660));
    // No direct children: the donation window opens as an empty frame.
    EXPECT_TRUE(donate->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_TRUE(donate->isVisible());
}

// Sets the effect's state by hand and expects the switch, the status line and the icon to have
// followed by the time setState() returns.
TEST_F(SivaroAppTest, TheTrayFollowsTheSystemEffect)
{
    SivaroApp& app = make(true, true);
    // Reaches the effect behind the handle, so states can be set without starting any audio.
    auto& effect = dynamic_cast<sivaro::SystemEffectHandle*>(app.model().system())->effect();
    QAction* toggle = app.trayMenu().findChild<QAction*>(QStringLiteral("effectToggle"));
    QAction* status = app.trayMenu().findChild<QAction*>(QStringLiteral("effectStatus"));
    // The dot of the icon: full strength only while the effect runs.
    const auto dotAlpha = [&app] {
        const QImage icon = app.tray()->icon().pixmap(QSize(22, 18)).toImage();
        // Offsets are taken from the centre (11, 9) of a 22 by 18 icon: (19.695, 4.56) rounds to
        // the pixel (20, 5).
        return icon.pixelColor(QPointF(11 + 8.695, 9 - 4.44).toPoint()).alpha();
    };
    using State = sivaro::SystemEffect::State;

    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(status->text(), sivaro::L("mac_system_off"));
    // 153 of 255 is 60 percent opacity; the margin of 8 allows for smoothing at the dot's edge.
    EXPECT_NEAR(dotAlpha(), 153, 8);

    effect.setState({State::Kind::active, {}});
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(status->text(), app.model().systemStatus());
    EXPECT_GT(dotAlpha(), 245);

    // A failed effect shows its switch off, so that one click starts it again.
    effect.setState(State::failed(QStringLiteral("output (0)")));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(status->text(), sivaro::L("mac_system_failed", QStringLiteral("output (0)")));
    EXPECT_NEAR(dotAlpha(), 153, 8);
}

TEST_F(SivaroAppTest, AboutNamesWhatSivaroIsAndHowToReachItsMaker)
{
    SivaroApp& app = make(false);
    app.showAbout();
    // The dialog is a descendant of the main window, which is how it is found here.
    auto* about = app.mainWindow().findChild<sivaro::AboutDialog*>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->credits(),
        QStringList({sivaro::L("settings_sivaro_3d_spatial_audio_player"), sivaro::MacAboutLinks::website().toString(),
                        sivaro::MacAboutLinks::supportAddress()})
            .join(QLatin1Char('\n')));
    // Asking again while it is open must not stack a second dialog.
    app.showAbout();
    EXPECT_EQ(app.mainWindow().findChildren<sivaro::AboutDialog*>().size(), 1);
    about->close();
}

}  // namespace
