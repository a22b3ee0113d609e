#include "App/AppModel.h"
#include "App/MainWindow.h"
#include "App/SivaroApp.h"
#include "Audio/PlaybackControl.h"
#include "Audio/PlayerPlayback.h"

#include "../Components/ThemedApp.h"
#include "AudioFixtures.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"
#include "WaitFor.h"

#include <QApplication>
#include <QMap>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using sivaro::AppModel;
using sivaro::AppSection;
using sivaro::SivaroApp;

namespace {

// Names an object by its class, its name and its owners, so a report says whose timer ran.
QString describe(const QObject* object)
{
    QStringList chain;
    for (int depth = 0; object && depth < 4; object = object->parent(), ++depth) {
        const QString name = object->objectName();
        chain.append(QString::fromLatin1(object->metaObject()->className())
            + (name.isEmpty() ? QString() : QLatin1Char('#') + name));
    }
    return chain.join(QStringLiteral(" in "));
}

QStringList activeTimers(const QList<const QObject*>& owners)
{
    QStringList active;
    for (const QObject* owner : owners) {
        for (const QTimer* timer : owner->findChildren<QTimer*>()) {
            if (timer->isActive())
                active.append(describe(timer) + QStringLiteral(" every %1 ms").arg(timer->interval()));
        }
    }
    return active;
}

// The timers that fire again and again on the main thread while it lives, whoever owns them:
// Qt's animations and its internal timers as well as the QTimers above. One that fires once
// (a single-shot QTimer, or any other receiver seen only once) is not counted.
class RepeatingTimerLog : public QObject {
public:
    RepeatingTimerLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~RepeatingTimerLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    RepeatingTimerLog(const RepeatingTimerLog&) = delete;
    RepeatingTimerLog& operator=(const RepeatingTimerLog&) = delete;

    // What repeated over a stretch of the event loop's own turning.
    QStringList over(int ms)
    {
        fired_.clear();
        QTest::qWait(ms);
        QStringList repeating;
        for (auto it = fired_.cbegin(); it != fired_.cend(); ++it) {
            if (it->repeatingTimer || it->count > 1)
                repeating.append(it.key());
        }
        return repeating;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            Fired& fired = fired_[describe(watched)];
            ++fired.count;
            const auto* timer = qobject_cast<const QTimer*>(watched);
            fired.repeatingTimer = fired.repeatingTimer || (timer && !timer->isSingleShot());
        }
        return false;
    }

private:
    struct Fired {
        int count = 0;
        bool repeatingTimer = false;
    };
    QMap<QString, Fired> fired_;
};

// Leaves out the timers of the one view a Part lets run while it is shown.
QStringList exceptOwnedBy(QStringList timers, const char* owner)
{
    if (owner)
        timers.removeIf([&](const QString& timer) { return timer.contains(QStringLiteral(" in ") + QLatin1String(owner)); });
    return timers;
}

struct OpenView {
    const char* name;
    AppSection section;
    bool nowPlaying;
    // The radar's source turns with the orbit setting, playing or not, unless motion is reduced.
    const char* runsWhileShown = nullptr;
    bool queue = false;
};

class IdleTimersTest : public ::testing::TestWithParam<OpenView> {
protected:
    void SetUp() override { useTheme(); }
    void TearDown() override { QApplication::setQuitOnLastWindowClosed(true); }

    ScratchUserFolders home_;
};

// The real player on the session's PipeWire, paused half a second into a ten-second tone.
TEST_P(IdleTimersTest, PausedWithTheWindowShownNoTimerRunsAndOnceHiddenNoneDoes)
{
    const OpenView view = GetParam();
    QSettings().setValue(AppModel::kOnboardingKey, true);
    const QString tone = home_.root() + QStringLiteral("/tone.flac");
    AudioFixtures::Options options;
    options.sampleRate = 48000;
    options.frames = 10 * 48000;
    options.title = QStringLiteral("Tone");
    ASSERT_TRUE(AudioFixtures::makeAudio(tone, options));

    AppModel::Wiring wiring = AppModel::desktopWiring();
    wiring.quitOnSignals = false;
    SivaroApp app(std::move(wiring), Qt::white, false);
    AppModel& model = app.model();
    app.openWindow(sivaro::SivaroWindow::main);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.mainWindow()));
    model.open({QUrl::fromLocalFile(tone)});
    sivaro::PlaybackControl& player = model.player();
    ASSERT_TRUE(sivaro::test::waitFor([&] { return player.isPlaying() && player.positionMs() > 500; }));
    model.go(view.section);
    model.setShowNowPlaying(view.nowPlaying);
    model.setShowQueue(view.queue);
    QTest::qWait(200);
    player.pause();

    auto* playback = dynamic_cast<sivaro::PlayerPlayback*>(&player);
    ASSERT_NE(playback, nullptr);
    const QList<const QObject*> owners {&model, &playback->player(), &app.mainWindow()};
    // The toast of the opened file ends by itself.
    EXPECT_TRUE(sivaro::test::waitFor(
        [&] { return exceptOwnedBy(activeTimers(owners), view.runsWhileShown).isEmpty(); }, 5000))
        << activeTimers(owners).join(QStringLiteral("; ")).toStdString();
    RepeatingTimerLog log;
    EXPECT_EQ(exceptOwnedBy(log.over(1000), view.runsWhileShown), QStringList {});

    app.mainWindow().hide();
    EXPECT_EQ(activeTimers(owners), QStringList {});
    EXPECT_EQ(log.over(1000), QStringList {});
    EXPECT_FALSE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(OpenViews, IdleTimersTest,
    ::testing::Values(OpenView {"Library", AppSection::library, false},
        OpenView {"NowPlaying", AppSection::library, true}, OpenView {"SpatialStudio", AppSection::spatial, false, "OrbitRadarCard"},
        OpenView {"Equalizer", AppSection::equalizer, false}, OpenView {"Settings", AppSection::settings, false},
        OpenView {"LibraryAndQueue", AppSection::library, false, nullptr, true}),
    [](const ::testing::TestParamInfo<OpenView>& param) { return std::string(param.param.name); });

}  // namespace
