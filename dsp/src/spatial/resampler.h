#pragma once

#include <span>
#include <vector>

namespace sivaro::dsp {

// Changes the rate of a short signal (an impulse response) by the ratio of two integer
// rates with a Hann-windowed sinc, evaluated as a polyphase bank: `up` phases after reducing
// the ratio by the rates' common divisor. Output sample j sits at input time j * from / to,
// so the resampled response keeps its timing; the band edge is the lower of the two
// Nyquist frequencies. Values are kept (a constant stays the same constant), so a caller
// that needs the same convolution gain at another rate scales by from / to itself.
// Built on a configure path; allocates.
class Resampler {
public:
    Resampler(int fromRate, int toRate);

    // ceil(frames * to / from): the frames that cover the same span of time.
    std::size_t outputFrames(std::size_t inputFrames) const;
    std::vector<float> process(std::span<const float> input) const;

private:
    int m_up;
    int m_down;
    int m_halfTaps;              // input samples on each side of an output instant
    std::vector<double> m_bank;  // m_up phases of 2 * m_halfTaps taps
};

}  // namespace sivaro::dsp
