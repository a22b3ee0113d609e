/*
 * Edits the stored sound settings and converts them to JSON and back. Selecting a preset and
 * moving a band work on the active curve in eq, while customEq is a separate copy that
 * saveCustomPreset() or a parsed object fills, so an edited band can be overwritten by the next
 * preset unless it is saved first. fromJson() returns a complete value or nothing, so partly read
 * settings do not get out.
 */
#include "Data/AudioSettings.h"

#include "Data/JsonFields.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace sivaro {

namespace {

constexpr double maxBandGainDb = 12;

}  // namespace

ReverbPreset AudioSettings::effectiveReverb() const
{
    if (mode != SpatialMode::orbit8D)
        return eq.reverb;
    if (!orbit.reverbTail)
        return ReverbPreset::off;
    return eq.reverb == ReverbPreset::off ? ReverbPreset::room : eq.reverb;
}

void AudioSettings::selectEqPreset(EqPreset preset)
{
    eq.preset = preset;
    // A table replaces only the bands; pre-amp and bass stay as they are. With no table and no
    // saved curve, only the preset changes and the current bands play on.
    if (const auto table = EqSettings::gains(preset)) {
        eq.bandsDb = QList<double>(table->begin(), table->end());
    } else if (customEq) {
        eq.bandsDb = customEq->bandsDb;
        eq.preampDb = customEq->preampDb;
        eq.bassBoostDb = customEq->bassBoostDb;
    }
}

void AudioSettings::saveCustomPreset()
{
    customEq = CustomEq{.bandsDb = eq.bandsDb, .preampDb = eq.preampDb, .bassBoostDb = eq.bassBoostDb};
    eq.preset = EqPreset::custom;
}

void AudioSettings::setBand(qsizetype band, double gainDb)
{
    if (band < 0 || band >= eq.bandsDb.size())
        return;
    // std::clamp would pass NaN on unchanged, hence the separate test; 20 becomes 12 and -15
    // becomes -12.
    eq.bandsDb[band] = std::isnan(gainDb) ? -maxBandGainDb : std::clamp(gainDb, -maxBandGainDb, maxBandGainDb);
    eq.preset = EqPreset::custom;
}

void AudioSettings::resetAudio()
{
    // Copied out first, because the assignment below clears customEq too.
    const std::optional<CustomEq> saved = customEq;
    *this = AudioSettings();
    customEq = saved;
}

QJsonObject AudioSettings::toJson() const
{
    QJsonObject object{
        {QStringLiteral("mode"), rawValue(mode)},
        {QStringLiteral("orbit"), orbit.toJson()},
        {QStringLiteral("surround"), surround.toJson()},
        {QStringLiteral("eq"), eq.toJson()},
        {QStringLiteral("spatialEnabled"), spatialEnabled},
    };
    if (customEq)
        object.insert(QStringLiteral("customEq"), customEq->toJson());
    return object;
}

QByteArray AudioSettings::toJsonText() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<AudioSettings> AudioSettings::fromJson(const QJsonObject& object)
{
    // The required fields are all read before any is judged; ok() is asked once at the end,
    // together with the nested results.
    JsonFields fields(object);
    const std::optional<SpatialMode> mode = fromRawValue<SpatialMode>(fields.integer(QStringLiteral("mode")));
    const std::optional<OrbitSettings> orbit = OrbitSettings::fromJson(fields.object(QStringLiteral("orbit")));
    const std::optional<Surround71Settings> surround
        = Surround71Settings::fromJson(fields.object(QStringLiteral("surround")));
    const std::optional<EqSettings> eq = EqSettings::fromJson(fields.object(QStringLiteral("eq")));
    const bool spatialEnabled = fields.boolean(QStringLiteral("spatialEnabled"));
    const std::optional<QJsonObject> customObject = fields.optionalObject(QStringLiteral("customEq"));
    std::optional<CustomEq> customEq;
    if (customObject) {
        customEq = CustomEq::fromJson(*customObject);
        // An absent curve is accepted, but one that is present and unreadable rejects the whole
        // object.
        if (!customEq)
            return std::nullopt;
    }
    if (!fields.ok() || !mode || !orbit || !surround || !eq)
        return std::nullopt;
    return AudioSettings{*mode, *orbit, *surround, *eq, spatialEnabled, std::move(customEq)};
}

std::optional<AudioSettings> AudioSettings::fromJsonText(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Valid JSON whose top level is an array is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

}  // namespace sivaro
