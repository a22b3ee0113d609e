/*
 * Checks how the reduce-motion answer is formed from the desktop's settings and from an override.
 * The first test goes over D-Bus: a small portal object owns the portal's name on the session bus,
 * answers Read and announces changes, and it must be registered before the MotionPreference is
 * constructed. The other tests need no portal: one calls the static mapping directly, the other
 * works relative to whatever the desktop answers.
 */
#include "Views/Components/MotionPreference.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimations = QStringLiteral("enable-animations");

// The desktop's settings portal on the test's private session bus, on a connection of its own as
// another process would be, holding the settings the test gives it and announcing their changes
// as the real one does.
class SettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Keys of the map are group and key joined by a slash, the form that Read and change build for
    // their lookups.
    explicit SettingsPortal(QMap<QString, QVariant> values)
        : values_(std::move(values))
    {
        // The object is exported before the name is claimed, so whoever sees the name can already
        // call it. If another process owns the name, registerService fails and registered() stays
        // false.
        registered_ = bus_.registerObject(kPortalPath, this, QDBusConnection::ExportAllSlots)
            && bus_.registerService(kPortal);
    }

    ~SettingsPortal() override
    {
        bus_.unregisterService(kPortal);
        bus_.unregisterObject(kPortalPath);
        // Closes the named connection, which would otherwise stay open in QtDBus after this object
        // is gone.
        QDBusConnection::disconnectFromBus(bus_.name());
    }

    [[nodiscard]] bool registered() const { return registered_; }

    void change(const QString& group, const QString& key, const QVariant& value)
    {
        // Stored before the signal goes out, so a client that reacts with a Read gets the new
        // value.
        values_[group + QLatin1Char('/') + key] = value;
        QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, kSettings, QStringLiteral("SettingChanged"));
        // The wrapper makes the third argument a D-Bus variant; a bare bool would be sent as a
        // plain boolean and change the signal's signature.
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        bus_.send(signal);
    }

public slots:
    // The slot's name is the D-Bus method name, so its capital letter matters.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        const auto it = values_.constFind(group + QLatin1Char('/') + key);
        if (it == values_.constEnd()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
            // The error has already been sent as the reply, so this empty value never reaches the
            // caller.
            return {};
        }
        return QDBusVariant(*it);
    }

private:
    QDBusConnection bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    QMap<QString, QVariant> values_;
    bool registered_ = false;
};

} // namespace

TEST(MotionPreference, FollowsTheDesktopsAnimationSwitchThroughTheSettingsPortal)
{
    SettingsPortal portal({{kGnome + QStringLiteral("/") + kAnimations, false}});
    ASSERT_TRUE(portal.registered()) << "a session bus where the test may own the portal's name";
    MotionPreference motion;
    // Polling runs the event loop, which the portal object needs in order to answer, as it lives
    // in this same thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return motion.reduceMotion(); }, 5000));
    portal.change(kGnome, kAnimations, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !motion.reduceMotion(); }, 5000));
    motion.setOverride(true);
    portal.change(kGnome, kAnimations, true);
    // A change that must have no effect gives nothing to wait for, so the signal gets a fixed time
    // to arrive before the answer is checked.
    QTest::qWait(100);
    EXPECT_TRUE(motion.reduceMotion()) << "the override holds over the desktop";
}

TEST(MotionPreference, DesktopSettingsThatSwitchAnimationsOffReduceMotion)
{
    const QString gnome = QStringLiteral("org.gnome.desktop.interface");
    const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
    const QString animations = QStringLiteral("enable-animations");
    const QString speed = QStringLiteral("AnimationDurationFactor");
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, animations, false), true);
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, animations, true), false);
    // Older portals wrap the value once more.
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, animations,
                  QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false))))),
        true);
    EXPECT_EQ(MotionPreference::reducesMotion(kde, speed, 0.0), true);
    // Only a factor of 0 counts as switched off; half the duration is still animation.
    EXPECT_EQ(MotionPreference::reducesMotion(kde, speed, 0.5), false);
    // No answer, as opposed to false, means that the setting says nothing about motion: here an
    // unrelated key, below a value that is not a boolean.
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, QStringLiteral("clock-format"), false), std::nullopt);
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, animations, QStringLiteral("no")), std::nullopt);
}

TEST(MotionPreference, AnOverrideWinsAndIsAnnouncedOnlyWhenItChangesTheAnswer)
{
    MotionPreference motion;
    QSignalSpy changed(&motion, &MotionPreference::reduceMotionChanged);
    // The desktop's answer depends on the machine, so the steps are relative to it. If it is
    // false, overriding with false announces nothing, true makes one signal, and clearing the
    // override makes the second.
    const bool desktop = motion.reduceMotion();
    motion.setOverride(desktop);
    EXPECT_EQ(changed.count(), 0);
    motion.setOverride(!desktop);
    EXPECT_EQ(motion.reduceMotion(), !desktop);
    EXPECT_EQ(changed.count(), 1);
    motion.setOverride(std::nullopt);
    EXPECT_EQ(motion.reduceMotion(), desktop);
    EXPECT_EQ(changed.count(), 2);
}

#include "MotionPreferenceTest.moc"
