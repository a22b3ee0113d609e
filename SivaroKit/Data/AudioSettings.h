#pragma once

#include "Data/CustomEq.h"
#include "Data/EqSettings.h"
#include "Data/OrbitSettings.h"
#include "Data/SoundEnums.h"
#include "Data/Surround71Settings.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace sivaro {

// The whole persisted sound state. Plain numbers, not range-checked (the engine clamps what it
// is given), except setBand, which the sliders drive.
struct AudioSettings {
    SpatialMode mode = SpatialMode::orbit8D;
    OrbitSettings orbit;
    Surround71Settings surround;
    EqSettings eq;
    // The A/B switch: false plays the input untouched.
    bool spatialEnabled = true;
    // Absent until the user saves a curve.
    std::optional<CustomEq> customEq;

    // The reverb the renderer is given: the orbit mode brings its own tail (a room unless the
    // user chose another reverb) or none at all; the other modes take the user's choice.
    [[nodiscard]] ReverbPreset effectiveReverb() const;

    // A preset's band table, or the saved custom curve with its pre-amp and bass.
    void selectEqPreset(EqPreset preset);
    void saveCustomPreset();
    // Clamped to -12..+12 dB (not a number: -12) and marks the curve custom; an index outside
    // the stored bands changes nothing.
    void setBand(qsizetype band, double gainDb);
    // Every field back to its default but the saved custom curve.
    void resetAudio();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QByteArray toJsonText() const;
    // Strict: any missing or mistyped key but "customEq", or a raw value outside its list,
    // makes the whole value unreadable and the caller starts from the defaults.
    static std::optional<AudioSettings> fromJson(const QJsonObject& object);
    static std::optional<AudioSettings> fromJsonText(const QByteArray& text);

    friend bool operator==(const AudioSettings&, const AudioSettings&) = default;
};

}  // namespace sivaro
