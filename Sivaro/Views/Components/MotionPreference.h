#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <optional>

class QDBusPendingCallWatcher;

// Whether the desktop asks programs to reduce motion, for the views that animate. It reads the
// desktop's setting through the settings portal once at construction and follows its changes:
// GNOME's "enable-animations" switched off, or KDE's animation speed set to instant. Without a
// portal, motion is not reduced. An override (for tests and for a choice of our own) wins over
// the desktop while it is set. Main thread only.
class MotionPreference : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    explicit MotionPreference(QObject* parent = nullptr);
    // The one the views of the running application share, made on first use and kept for the
    // application's life.
    static MotionPreference& desktop();

    [[nodiscard]] bool reduceMotion() const { return override_.value_or(desktop_); }
    void setOverride(std::optional<bool> reduceMotion);

    // What one desktop setting says about motion; none for settings that say nothing about it.
    [[nodiscard]] static std::optional<bool> reducesMotion(const QString& group, const QString& key,
        const QVariant& value);

signals:
    void reduceMotionChanged();

public slots:
    // The portal's change signal; public only because the bus delivers to public slots alone.
    void settingChanged(const QDBusMessage& change);

private:
    void read(const QString& group, const QString& key);
    void readFinished(QDBusPendingCallWatcher* call, const QString& group, const QString& key);
    void setDesktop(bool reduceMotion);

    bool desktop_ = false;
    std::optional<bool> override_;
};
