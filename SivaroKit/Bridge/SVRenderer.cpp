/*
 * Forwards the public renderer calls to one shared core: transport calls go to its ring, sound
 * parameters to its engine, and pause, volume and live output to atomics that the audio callback
 * reads. Audio enters through write() and leaves when the source node or render() pulls the core,
 * which reads the ring, processes the frames and feeds the tap that readLatest() copies from.
 * Until a configure() succeeds, the ring plays unprocessed.
 */
#include "Bridge/SVRenderer.h"

#include "Bridge/SVRendererCore.h"


namespace sivaro {

namespace {

class SourceNode final : public AudioSource {
public:
    explicit SourceNode(std::shared_ptr<SVRendererCore> core)
        : m_core(std::move(core))
    {
    }

    void render(float* left, float* right, int frames) override { m_core->render(left, right, frames); }

private:
    std::shared_ptr<SVRendererCore> m_core;
};

}  // namespace

SVRenderer::SVRenderer()
    : _core(std::make_shared<SVRendererCore>())
{
}

SVRenderer::~SVRenderer() = default;

bool SVRenderer::configure(double sampleRate)
{
    return _core->configure(sampleRate);
}

std::shared_ptr<AudioSource> SVRenderer::makeSourceNode()
{
    return std::make_shared<SourceNode>(_core);
}

LiveIOBlock SVRenderer::makeLiveIOBlock()
{
    return LiveIOBlock(_core);
}

bool SVRenderer::liveOutput() const
{
    return _core->liveOutput();
}

void SVRenderer::setLiveOutput(bool on)
{
    _core->setLiveOutput(on);
}

bool SVRenderer::liveSawSignal() const
{
    return _core->liveSawSignal();
}

int64_t SVRenderer::freeFrames() const
{
    return _core->ring().freeFrames();
}

int64_t SVRenderer::write(const float* left, const float* right, int64_t frames)
{
    return _core->ring().write(left, right, frames);
}

int64_t SVRenderer::flush()
{
    // The fade-out and the skip to the mark happen in later render calls, so old audio can still
    // sound after this returns.
    return _core->ring().flush();
}

int64_t SVRenderer::writtenFrames() const
{
    return _core->ring().written();
}

int64_t SVRenderer::playedFrames() const
{
    return _core->ring().played();
}

bool SVRenderer::paused() const
{
    return _core->paused();
}

void SVRenderer::setPaused(bool paused)
{
    // Only a flag changes here; the callback fades over 256 samples and stops reading the ring
    // once silent. A new core starts paused, so the ring stays unplayed until setPaused(false).
    _core->setPaused(paused);
}

float SVRenderer::volume() const
{
    return _core->volume();
}

void SVRenderer::setVolume(float volume)
{
    _core->setVolume(volume);
}

double SVRenderer::sampleRate() const
{
    return _core->sampleRate();
}

void SVRenderer::readLatest(float* dst, int64_t count) const
{
    _core->tap().readLatest(dst, count);
}

void SVRenderer::render(float* left, float* right, int64_t frames)
{
    // With either pointer null nothing is rendered, the ring keeps its frames and the other buffer
    // is left as it was.
    if (left && right)
        _core->render(left, right, frames);
}

void SVRenderer::setEqGain(float db, int band)
{
    // A negative band would wrap to a huge index in the cast to size_t.
    if (band >= 0)
        _core->engine().setEqGainDb(size_t(band), db);
}

void SVRenderer::setPreampDb(float db)
{
    _core->engine().setPreampDb(db);
}

void SVRenderer::setBassDb(float db)
{
    _core->engine().setBassDb(db);
}

void SVRenderer::setEqEnabled(bool enabled)
{
    _core->engine().setEqEnabled(enabled);
}

void SVRenderer::setLimiterEnabled(bool enabled)
{
    _core->engine().setLimiterEnabled(enabled);
}

void SVRenderer::setBypass(bool bypass)
{
    _core->engine().setBypass(bypass);
}

void SVRenderer::setMode(int mode)
{
    // Only 1 and 2 pass through; 0 and any other number, such as -1 or 7, become mode 0.
    _core->engine().setMode(mode == 1 || mode == 2 ? dsp::Mode(mode) : dsp::Mode(0));
}

void SVRenderer::setOrbit(float rpm, float radius, float elevation, float azimuth, bool clockwise)
{
    dsp::Engine& engine = _core->engine();
    engine.setOrbitRpm(rpm);
    engine.setOrbitRadius(radius);
    engine.setOrbitElevationDeg(elevation);
    engine.setOrbitAzimuthDeg(azimuth);
    engine.setOrbitDirection(clockwise);
}

void SVRenderer::setSurround(float front, float center, float surround, float rear, float lfe, int room)
{
    dsp::Engine& engine = _core->engine();
    engine.setSurroundLevels(front, center, surround, rear, lfe);
    engine.setSurroundRoom(room);
}

void SVRenderer::setSurroundListener(float x, float y)
{
    _core->engine().setSurroundListener(x, y);
}

void SVRenderer::setSurroundRotation(bool enabled, float rpm, bool clockwise)
{
    _core->engine().setSurroundRotation(enabled, rpm, clockwise);
}

void SVRenderer::setReverb(int preset)
{
    // Presets 1 to 3 pass; 4 or -1 falls back to 0, so no number outside 0..3 is cast to the enum.
    _core->engine().setReverbPreset(preset >= 1 && preset <= 3 ? dsp::ReverbPreset(preset) : dsp::ReverbPreset(0));
}

}  // namespace sivaro
