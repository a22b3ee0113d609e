#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sivaro::dsp {

// The room presets. Any value outside 1..5 means none.
enum class ReverbPreset : int32_t {
    none = 0,
    room = 1,
    hall = 2,
    stage = 3,
    smallSurroundRoom = 4,
    mediumSurroundRoom = 5,
};

// A four-line feedback delay network fed by a pre-delayed mono sum: damped, decaying lines
// mixed by a 4x4 Hadamard matrix, with a wet level that fades linearly over at most 50 ms.
// A preset change while audible fades out, drops the old tail, applies the new preset and
// fades in, so lines of different lengths are never heard switching.
//
// Threading: `configure` allocates the lines at their largest size and runs while audio is
// stopped; `setPreset`, `reset` and `process` run on the audio thread and allocate nothing.
class Reverb {
public:
    static constexpr int kLineCount = 4;

    // Sizes every line for the rate; silent, preset none.
    void configure(double sampleRate);
    void setPreset(ReverbPreset preset);
    // Clears lines, pre-delay and damping states; the preset and wet levels stay.
    void reset();
    // One frame.
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

    // Whether `process` can produce anything: audible, fading or with a change pending.
    bool active() const { return m_wet > 0.0f || m_wetTarget > 0.0f || m_changePending; }

    ReverbPreset preset() const { return m_preset; }
    int lineLength(int line) const { return m_lines[static_cast<std::size_t>(line)].length; }
    int lineCapacity(int line) const
    {
        return static_cast<int>(m_lines[static_cast<std::size_t>(line)].samples.size());
    }
    int preDelayLength() const { return m_preDelay.length; }
    float wetLevel() const { return m_wet; }

private:
    struct DelayLine {
        std::vector<float> samples;
        int length = 1;
        int index = 0;

        float read() const { return samples[static_cast<std::size_t>(index)]; }
        void writeAndAdvance(float value)
        {
            samples[static_cast<std::size_t>(index)] = value;
            if (++index == length)
                index = 0;
        }
    };

    void apply(ReverbPreset preset);
    void clearLines();

    double m_sampleRate = 0.0;
    ReverbPreset m_preset = ReverbPreset::none;
    ReverbPreset m_pendingPreset = ReverbPreset::none;
    bool m_changePending = false;

    std::array<DelayLine, kLineCount> m_lines {};
    std::array<float, kLineCount> m_feedback {};
    std::array<float, kLineCount> m_damping {};
    float m_dampingCoefficient = 0.0f;
    DelayLine m_preDelay;

    float m_wet = 0.0f;
    float m_wetTarget = 0.0f;
    float m_wetStep = 0.0f;
};

} // namespace sivaro::dsp
