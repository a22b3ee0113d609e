#pragma once

namespace sivaro::dsp {

// A value that glides in equal steps to its target and lands on it exactly.
struct LinearRamp {
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int remaining = 0;

    void advance()
    {
        if (remaining > 0 && --remaining == 0)
            current = target;
        else if (remaining > 0)
            current += step;
    }

    // Glides to `value` over `frames` from wherever the value stands now. Retargeting to the
    // same target keeps the glide running as it is (a NaN on either side counts as a change).
    void retarget(float value, int frames)
    {
        if (value == target)
            return;
        target = value;
        remaining = frames;
        step = (value - current) / static_cast<float>(frames);
    }

    void jump(float value)
    {
        current = target = value;
        step = 0.0f;
        remaining = 0;
    }
};

}  // namespace sivaro::dsp
