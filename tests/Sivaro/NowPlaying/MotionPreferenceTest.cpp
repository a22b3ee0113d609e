#include "Views/Components/MotionPreference.h"

#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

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
    EXPECT_EQ(MotionPreference::reducesMotion(kde, speed, 0.5), false);
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, QStringLiteral("clock-format"), false), std::nullopt);
    EXPECT_EQ(MotionPreference::reducesMotion(gnome, animations, QStringLiteral("no")), std::nullopt);
}

TEST(MotionPreference, AnOverrideWinsAndIsAnnouncedOnlyWhenItChangesTheAnswer)
{
    MotionPreference motion;
    QSignalSpy changed(&motion, &MotionPreference::reduceMotionChanged);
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
