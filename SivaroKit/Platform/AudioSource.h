#pragma once

namespace sivaro {

// What an audio output pulls its frames from: the counterpart of a pull-model source node.
//
// render() runs on the output's real-time thread (or the caller's thread for the offline
// output). It must fill both planar channels with exactly `frames` samples, and must not
// allocate, lock, log or block.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void render(float* left, float* right, int frames) = 0;
};

}  // namespace sivaro
