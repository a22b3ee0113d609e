/*
 * Clicks the system effect switch on the real settings page and checks that the page, the effect
 * and the PipeWire server agree. The fixture's start() adds the sinks, builds an AppModel whose
 * factory creates a SystemEffect on the private server, and shows a SettingsView over it. Tests
 * then read the effect's state directly, the widgets after settle(), and the server through the
 * session. A pixel of the drawn switch is compared as well, so a correct state with a stale
 * picture fails.
 */
#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"
#include "../Settings/SettingsTesting.h"
#include "PipeWireSession.h"

#include "App/AppModel.h"
#include "Audio/SystemEffectHandle.h"
#include "Audio/WakeNotifier.h"
#include "Data/L10n.h"
#include "Platform/EffectSink.h"
#include "Platform/PipeWireCore.h"
#include "ScratchUserFolders.h"
#include "Views/Components/SToggle.h"
#include "Views/Settings/SettingsView.h"

#include <QDBusConnection>
#include <QLabel>

using sivaro::L;
using sivaro::SystemEffect;
using settings_testing::click;
using settings_testing::settle;

namespace {

const QString kEffect = QLatin1String(sivaro::EffectSink::kName);

// The settings page over the real system-wide effect, on a PipeWire of the test's own.
class SettingsSystemGroup : public ::testing::Test {
protected:
    // Returns false instead of asserting, because ASSERT macros work only in functions returning
    // void. Each sink is chosen as it is added, so the last one in the list ends up the default;
    // an empty list leaves the session without output.
    bool start(std::initializer_list<const char*> sinks)
    {
        useTheme();
        if (!session_.ready())
            return false;
        for (const char* sink : sinks)
            if (!session_.addSink(QLatin1String(sink)) || !session_.chooseDefault(QLatin1String(sink)))
                return false;
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory();
        wiring.makeSystemEffect = [this] {
            // The raw pointer is kept before ownership moves into the handle, so tests can look at
            // the effect the model uses. It stays null until the model calls this factory.
            auto effect = std::make_unique<SystemEffect>(sivaro::PipeWireCore::shared(), &wake_);
            effect_ = effect.get();
            return std::make_unique<sivaro::SystemEffectHandle>(std::move(effect));
        };
        wiring.quitOnSignals = false;
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
        model_->setLanguage(QStringLiteral("en"));
        sivaro::SettingsView::Options options;
        // Fixed answers, so the page neither asks nor changes which player the desktop uses by
        // default.
        options.defaultPlayer.isDefault = [] { return false; };
        options.defaultPlayer.makeDefault = []() -> QCoro::Task<int> { co_return 0; };
        view_ = std::make_unique<sivaro::SettingsView>(*model_, std::move(options));
        view_->resize(900, 1400);
        view_->show();
        settle();
        return true;
    }

    void TearDown() override
    {
        // effect_ is null when start() gave up early. The effect is switched off while the model
        // that owns it through the handle still exists; the view goes before the model because it
        // was built on a reference to it.
        if (effect_)
            effect_->switchOff();
        view_.reset();
        model_.reset();
    }

    SToggle* effectSwitch() const { return view_->findChild<SToggle*>(QStringLiteral("systemSwitch")); }
    // Null while the page shows no status row. The row comes and goes, so it is looked up afresh
    // on each call, and statusText() may be used only after a check that it is there.
    QWidget* status() const { return view_->findChild<QWidget*>(QStringLiteral("systemStatus")); }
    QString statusText() const { return status()->findChild<QLabel*>(QStringLiteral("rowTitle"))->text(); }
    QWidget* group() const { return view_->findChild<QWidget*>(QStringLiteral("systemGroup")); }

    // Grabs the group and tells whether its switch's track shows the accent (on) where the
    // knob is not.
    bool shotShowsSwitchOn(const QString& name) const
    {
        const QImage image = settings_testing::shoot(group(), name);
        const QRectF track = effectSwitch()->trackRect();
        // Probes the middle of the track's rounded left end: for a track 40 wide and 20 high at
        // the origin that is the point (10, 10). mapTo converts it to the group's coordinates,
        // which the grabbed image uses.
        const QPoint probe = effectSwitch()->mapTo(group(), QPointF(track.left() + track.height() / 2, track.center().y()).toPoint());
        return near(image.pixelColor(probe), SC::accent(), 40);
    }

    // The order matters: the session must exist before anything connects to PipeWire, and the
    // session and wake_ must outlive the model, whose effect holds a pointer to wake_. Members are
    // destroyed from the bottom up.
    ScratchUserFolders home_;
    PipeWireSession session_;
    sivaro::WakeNotifier wake_ {QDBusConnection(QStringLiteral("no-bus"))};
    SystemEffect* effect_ = nullptr;
    std::unique_ptr<sivaro::AppModel> model_;
    std::unique_ptr<sivaro::SettingsView> view_;
};

TEST_F(SettingsSystemGroup, SwitchingOnShowsTheLatencyRunAndTheNodeSwitchingOffRemovesBoth)
{
    ASSERT_TRUE(start({"real_sink"}));
    EXPECT_EQ(status(), nullptr);
    EXPECT_EQ(effectSwitch()->accessibleName(), L("mac_system_title"));
    EXPECT_FALSE(shotShowsSwitchOn(QStringLiteral("effect-off")));

    click(effectSwitch());
    ASSERT_EQ(effect_->state().kind, SystemEffect::State::Kind::active);
    settle();
    ASSERT_NE(status(), nullptr);
    EXPECT_TRUE(effectSwitch()->isOn());
    // The text comparison below would also pass with a latency of 0 on both sides, so the value is
    // checked by itself first.
    EXPECT_GT(effect_->latencyMs(), 0);
    EXPECT_EQ(statusText(), L("mac_system_active", qint64(effect_->latencyMs())));
    EXPECT_GE(session_.nodeId(kEffect), 0);
    EXPECT_TRUE(shotShowsSwitchOn(QStringLiteral("effect-active")));

    click(effectSwitch());
    settle();
    EXPECT_EQ(effect_->state().kind, SystemEffect::State::Kind::off);
    EXPECT_EQ(status(), nullptr);
    EXPECT_FALSE(effectSwitch()->isOn());
    // The node leaves the server a little after the effect reports off, so this is polled.
    EXPECT_TRUE(waitUntil([this] { return session_.nodeId(kEffect) < 0; }));
}

TEST_F(SettingsSystemGroup, WithoutASinkTheFailureShowsWithTheSwitchOnAndSwitchingOffClearsIt)
{
    ASSERT_TRUE(start({}));
    click(effectSwitch());
    settle();
    ASSERT_EQ(effect_->state().kind, SystemEffect::State::Kind::failed);
    EXPECT_TRUE(effectSwitch()->isOn());
    ASSERT_NE(status(), nullptr);
    EXPECT_EQ(statusText(), L("mac_system_failed", effect_->state().message));
    // The comparison above takes its message from the state and would accept any failure; this one
    // pins the step that failed.
    EXPECT_TRUE(statusText().contains(QStringLiteral("output (0)")));
    EXPECT_TRUE(shotShowsSwitchOn(QStringLiteral("effect-failed")));

    // After a failure the switch still counts as on, so one click turns the effect off instead of
    // trying again.
    click(effectSwitch());
    settle();
    EXPECT_EQ(effect_->state().kind, SystemEffect::State::Kind::off);
    EXPECT_EQ(status(), nullptr);
    EXPECT_FALSE(effectSwitch()->isOn());
}

}  // namespace
