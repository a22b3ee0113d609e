/*
 * Spreads one settings value over the target's setters, converting the stored numbers to the
 * floats and enum values they take. The calls are unconditional, so a feature that is off is sent
 * as off rather than skipped, and nothing depends on what was applied before.
 */
#include "Data/AudioSettingsTarget.h"

#include "Data/AudioSettings.h"

namespace sivaro {

void AudioSettingsTarget::apply(const AudioSettings& settings)
{
    const EqSettings& eq = settings.eq;
    const OrbitSettings& orbit = settings.orbit;
    const Surround71Settings& surround = settings.surround;
    const bool clockwise = orbit.direction == OrbitDirection::clockwise;

    setBypass(!settings.spatialEnabled);
    setMode(rawValue(settings.mode));
    setEqEnabled(eq.enabled);
    // All five bands every time: a stored list shorter than five would otherwise leave the
    // engine playing the previous value's gains for the missing bands.
    const auto bands = eq.normalizedBands();
    for (int band = 0; band < EqSettings::bandCount; ++band)
        setEqGain(static_cast<float>(bands[static_cast<size_t>(band)]), band);
    // With the equalizer off, pre-amp and bass are sent as 0 dB, while the stored values stay in
    // the settings for when it is switched on again.
    setPreampDb(eq.enabled ? static_cast<float>(eq.preampDb) : 0.0F);
    setBassDb(eq.enabled ? static_cast<float>(eq.bassBoostDb) : 0.0F);
    setLimiterEnabled(eq.limiter);
    setOrbit(static_cast<float>(orbit.rpm), static_cast<float>(orbit.radiusM), static_cast<float>(orbit.elevationDeg),
        static_cast<float>(orbit.azimuthDeg), clockwise);
    setSurround(static_cast<float>(surround.frontDb), static_cast<float>(surround.centerDb),
        static_cast<float>(surround.surroundDb), static_cast<float>(surround.rearDb),
        static_cast<float>(surround.lfeDb), rawValue(surround.room));
    setSurroundListener(static_cast<float>(surround.listenerX), static_cast<float>(surround.listenerY));
    // The stage has no speed or direction of its own and takes the orbit's.
    setSurroundRotation(surround.stageRotation, static_cast<float>(orbit.rpm), clockwise);
    setReverb(rawValue(settings.effectiveReverb()));
}

}  // namespace sivaro
