/*
 * Keeps one flag for the desktop's wish and an optional override, and emits a signal when the
 * effective value changes. The constructor subscribes to the portal's change signal and sends one
 * request per known setting. Replies and later changes both go through reducesMotion, which
 * translates a setting into a yes, a no or nothing, and then through setDesktop. Both settings
 * write the same flag, so the latest answer counts.
 */
#include "Views/Components/MotionPreference.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

const QString kGnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

// Older portals wrap the value in a second variant; settings changes come with one.
QVariant unwrapped(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}
} // namespace

MotionPreference::MotionPreference(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus desktop_ keeps its default, false.
    if (!bus.isConnected())
        return;
    // Subscribing before the reads means a change made while they are under way is still heard.
    // The slot is matched by its text signature, so renaming it or changing its parameter breaks
    // the connection without a compile error.
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QDBusMessage)));
    read(kGnomeGroup, kGnomeKey);
    read(kKdeGroup, kKdeKey);
}

MotionPreference& MotionPreference::desktop()
{
    // Owned by the application object, which must exist before the first call and deletes this
    // with itself; the reference must not be used after that.
    static MotionPreference* const shared = new MotionPreference(QCoreApplication::instance());
    return *shared;
}

void MotionPreference::setOverride(std::optional<bool> reduceMotion)
{
    // Compares the effective value, not the override: setting true over a desktop that already
    // reduces motion emits nothing.
    const bool before = this->reduceMotion();
    override_ = reduceMotion;
    if (this->reduceMotion() != before)
        emit reduceMotionChanged();
}

std::optional<bool> MotionPreference::reducesMotion(const QString& group, const QString& key, const QVariant& value)
{
    const QVariant plain = unwrapped(value);
    // The GNOME value says whether animations are on, so it is inverted: false means reduce.
    if (group == kGnomeGroup && key == kGnomeKey && plain.typeId() == QMetaType::Bool)
        return !plain.toBool();
    // Only a factor of exactly 0 reduces motion; 0.5 is faster animation and gives false.
    if (group == kKdeGroup && key == kKdeKey && plain.canConvert<double>())
        return plain.toDouble() == 0.0;
    return std::nullopt;
}

void MotionPreference::settingChanged(const QDBusMessage& change)
{
    const QList<QVariant> arguments = change.arguments();
    // The signal carries group, key and value; a message of another length is ignored before its
    // arguments are indexed.
    if (arguments.size() != 3)
        return;
    if (const std::optional<bool> reduce = reducesMotion(arguments[0].toString(), arguments[1].toString(), arguments[2]))
        setDesktop(*reduce);
}

// Asynchronous, so a desktop without a portal never holds up the window that asks.
void MotionPreference::read(const QString& group, const QString& key)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    message << group << key;
    // As a child of this object the watcher goes away with it, so no reply arrives after
    // destruction.
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
        [this, group, key](QDBusPendingCallWatcher* finished) { readFinished(finished, group, key); });
}

void MotionPreference::readFinished(QDBusPendingCallWatcher* call, const QString& group, const QString& key)
{
    const QDBusPendingReply<QDBusVariant> reply = *call;
    call->deleteLater();
    // A failed read, such as for a setting this desktop lacks, leaves the flag as it was.
    if (reply.isError())
        return;
    if (const std::optional<bool> reduce = reducesMotion(group, key, reply.value().variant()))
        setDesktop(*reduce);
}

void MotionPreference::setDesktop(bool reduceMotion)
{
    const bool before = this->reduceMotion();
    desktop_ = reduceMotion;
    // While an override is set both readings are equal, so the desktop's change is stored silently
    // and shows once the override is cleared.
    if (this->reduceMotion() != before)
        emit reduceMotionChanged();
}
