/*
 * Renders decoded or live audio in chunks of at most 1024 frames through one engine, one scratch
 * block and one fade. render() reads the ring, runs the engine, applies fade and volume, and
 * records the faded mix, without the volume, in the tap; once the fade is down while paused or
 * flushing, it writes silence and leaves the ring unread. processLive() takes its audio from the
 * input buffers instead and uses neither ring, volume nor tap. Both open a CallbackScope before
 * touching the engine, which together with configure() keeps rebuilds and callbacks apart.
 */
#include "Bridge/SVRendererCore.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace sivaro {

namespace {

// Non-finite samples become 0, the rest is held to full scale.
float sanitized(float sample)
{
    // Clamping alone would let NaN through, since comparisons with it are false.
    return std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

SVRendererCore::CallbackScope::CallbackScope(SVRendererCore& core)
    : m_core(core)
{
    // Announce first, then look: with configure() doing the same in the opposite order, at
    // least one of the two sees the other.
    m_core.m_inCallback.store(true, std::memory_order_seq_cst);
    m_active = !m_core.m_configuring.load(std::memory_order_seq_cst);
    if (!m_active)
        m_core.m_inCallback.store(false, std::memory_order_release);
}

SVRendererCore::CallbackScope::~CallbackScope()
{
    // The release store hands the fields this callback wrote to configure(), whose loop loads the
    // flag.
    if (m_active)
        m_core.m_inCallback.store(false, std::memory_order_release);
}

bool SVRendererCore::configure(double sampleRate)
{
    m_configuring.store(true, std::memory_order_seq_cst);
    while (m_inCallback.load(std::memory_order_seq_cst))
        std::this_thread::yield();

    // The fade fields are plain variables of the audio thread, so these writes must stay between
    // the wait above and the store that ends the configuring state.
    m_ring.reset();
    m_fade = 0.0f;
    m_awaitingAudio = true;
    m_fadeHoldFrames = 0;
    m_liveSawSignal.store(false, std::memory_order_relaxed);
    const bool configured = m_engine.configure(sampleRate, kChunkFrames);
    m_configured.store(configured, std::memory_order_relaxed);
    m_sampleRate.store(sampleRate, std::memory_order_relaxed);

    // Publishes everything written above: a callback that reads false here also sees the rebuilt
    // engine and its configured flag, which is why that flag can be relaxed.
    m_configuring.store(false, std::memory_order_seq_cst);
    return configured;
}

void SVRendererCore::setVolume(float volume)
{
    m_volume.exchange(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
}

float SVRendererCore::nextFade(float target)
{
    if (target > m_fade)
        m_fade = std::min(m_fade + kFadeStep, target);
    else
        m_fade = std::max(m_fade - kFadeStep, target);
    return m_fade;
}

void SVRendererCore::render(float* left, float* right, int64_t frames)
{
    const CallbackScope scope(*this);
    if (!scope.active()) {
        std::fill_n(left, std::max<int64_t>(frames, 0), 0.0f);
        std::fill_n(right, std::max<int64_t>(frames, 0), 0.0f);
        return;
    }
    for (int64_t offset = 0; offset < frames; offset += kChunkFrames)
        renderChunk(left + offset, right + offset, int(std::min<int64_t>(kChunkFrames, frames - offset)));
}

void SVRendererCore::renderSilentChunk(float* left, float* right, int frames)
{
    // Whatever is buffered before a flush mark is dropped only once it is inaudible, and the
    // engine is cleared with it so the old track's tails do not ring into the new audio.
    if (m_ring.flushPending()) {
        m_ring.skipToFlushMark();
        if (engineConfigured())
            m_engine.reset();
        m_awaitingAudio = true;
        m_fadeHoldFrames = 0;
    }
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    std::fill_n(m_tapChunk.data(), frames, 0.0f);
    m_tap.append(m_tapChunk.data(), frames);
}

void SVRendererCore::renderChunk(float* left, float* right, int frames)
{
    const bool mute = m_paused.load(std::memory_order_relaxed) || m_ring.flushPending();
    // The fade must reach 0 first: from 1.0 with 100-frame chunks, three more chunks are read and
    // played (256 samples of fade) before silence takes over.
    if (m_fade <= 0.0f && mute) {
        renderSilentChunk(left, right, frames);
        return;
    }

    const int count = m_ring.read(m_scratch.data(), frames);
    // When the ring holds too little, say 300 of 1024 frames, samples 600 to 2047 are zeroed so
    // the previous chunk's audio is not played again.
    std::fill(m_scratch.begin() + count * 2, m_scratch.begin() + frames * 2, 0.0f);
    if (m_awaitingAudio && count > 0) {
        // The first new frame sits at the start of this chunk; the engine answers it that many
        // frames later, and until then plays the silence of its reset.
        m_awaitingAudio = false;
        m_fadeHoldFrames = engineConfigured() ? dsp::Engine::kLatencyFrames : 0;
    }
    if (engineConfigured())
        m_engine.process(m_scratch.data(), frames);

    const float target = mute ? 0.0f : 1.0f;
    const float volume = m_volume.load(std::memory_order_relaxed);
    const float volumeStep = (volume - m_rampedVolume) / float(frames);
    for (int i = 0; i < frames; ++i) {
        const bool holding = m_awaitingAudio || m_fadeHoldFrames > 0;
        if (m_fadeHoldFrames > 0)
            --m_fadeHoldFrames;
        // While held the fade stays at 0, so its 256-step rise starts on the first sample of new
        // audio instead of being spent on silence.
        const float fade = holding && target > m_fade ? m_fade : nextFade(target);
        m_rampedVolume += volumeStep;
        const float l = sanitized(m_scratch[size_t(i) * 2]) * fade;
        const float r = sanitized(m_scratch[size_t(i) * 2 + 1]) * fade;
        m_tapChunk[size_t(i)] = (l + r) * 0.5f;
        left[i] = l * m_rampedVolume;
        right[i] = r * m_rampedVolume;
    }
    // Sets the exact value, so rounding in the summed steps does not carry into the next chunk.
    m_rampedVolume = volume;
    m_tap.append(m_tapChunk.data(), frames);
}

void SVRendererCore::processLive(std::span<const LiveInputBuffer> inputs, std::span<const LiveOutputBuffer> outputs)
{
    // The first two output channels across the buffers: two of one interleaved buffer, or the
    // first of two buffers of the same length.
    float* channel[2] = {nullptr, nullptr};
    int stride[2] = {0, 0};
    int outputFrames = 0;
    int outputChannels = 0;
    for (const LiveOutputBuffer& buffer : outputs) {
        if (!buffer.data || buffer.channels < 1 || buffer.frames < 0)
            continue;
        // Cleared before the returns below, so a configure in progress or a switched-off effect
        // leaves silence.
        std::fill_n(buffer.data, size_t(buffer.channels) * size_t(buffer.frames), 0.0f);
        if (outputChannels == 0) {
            channel[0] = buffer.data;
            stride[0] = buffer.channels;
            outputFrames = buffer.frames;
            outputChannels = 1;
            if (buffer.channels >= 2) {
                channel[1] = buffer.data + 1;
                stride[1] = buffer.channels;
                outputChannels = 2;
            }
        } else if (outputChannels == 1 && buffer.frames == outputFrames) {
            channel[1] = buffer.data;
            stride[1] = buffer.channels;
            outputChannels = 2;
        }
    }

    LiveInputBuffer input;
    if (!inputs.empty() && inputs.back().data && inputs.back().channels >= 1)
        input = inputs.back();
    // Without a usable output the input is still walked, so that a signal is noticed even then.
    const int frames = outputChannels > 0 ? outputFrames : std::max(input.frames, 0);

    const CallbackScope scope(*this);
    if (!scope.active())
        return;

    const bool run = outputChannels > 0 && m_liveOutput.load(std::memory_order_relaxed) && engineConfigured();
    bool signal = false;
    for (int offset = 0; offset < frames; offset += kChunkFrames) {
        const int count = std::min(kChunkFrames, frames - offset);
        if (!processLiveChunk(input, offset, count, run, signal) || outputChannels == 0)
            continue;
        for (int i = 0; i < count; ++i) {
            const size_t frame = size_t(offset + i);
            const float l = m_scratch[size_t(i) * 2];
            const float r = m_scratch[size_t(i) * 2 + 1];
            if (outputChannels == 2) {
                // Frame 3 of an interleaved stereo buffer goes to indices 6 and 7; with two mono
                // buffers the strides are 1 and it goes to index 3 of each.
                channel[0][frame * size_t(stride[0])] = l;
                channel[1][frame * size_t(stride[1])] = r;
            } else {
                channel[0][frame * size_t(stride[0])] = (l + r) * 0.5f;
            }
        }
    }
    if (signal)
        m_liveSawSignal.store(true, std::memory_order_relaxed);
}

bool SVRendererCore::processLiveChunk(const LiveInputBuffer& input, int offset, int frames, bool run, bool& signal)
{
    // An input shorter than the output is padded: 1500 input frames leave 476 for the chunk at
    // offset 1024, and the rest of that chunk becomes 0.
    const int available = input.data ? std::clamp(input.frames - offset, 0, frames) : 0;
    const size_t step = size_t(input.channels);
    for (int i = 0; i < frames; ++i) {
        float l = 0.0f;
        float r = 0.0f;
        if (i < available) {
            const float* frame = input.data + size_t(offset + i) * step;
            l = std::isfinite(frame[0]) ? frame[0] : 0.0f;
            r = step >= 2 ? (std::isfinite(frame[1]) ? frame[1] : 0.0f) : l;
            signal = signal || l != 0.0f || r != 0.0f;
        }
        m_scratch[size_t(i) * 2] = l;
        m_scratch[size_t(i) * 2 + 1] = r;
    }
    // The signal check above has run by now even when the effect is off. A fade above 0 with run
    // false means the effect is still fading out; the engine is configured then, because on a live
    // instance only run raises the fade and configure() zeroes it.
    if (!run && m_fade <= 0.0f)
        return false;

    m_engine.process(m_scratch.data(), frames);
    const float target = run ? 1.0f : 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float fade = nextFade(target);
        m_scratch[size_t(i) * 2] = sanitized(m_scratch[size_t(i) * 2]) * fade;
        m_scratch[size_t(i) * 2 + 1] = sanitized(m_scratch[size_t(i) * 2 + 1]) * fade;
    }
    return true;
}

}  // namespace sivaro
