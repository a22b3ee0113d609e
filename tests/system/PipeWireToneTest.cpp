/*
 * Plays a computed sine through the PipeWire C API into the test sink while pw-record captures the
 * sink's monitor, then checks the level and pitch of what was recorded. The stream's callback runs
 * on PipeWire's own thread and shares just a frame counter with the test. The recorder must be
 * running before the tone starts and must have exited before its file is read.
 */
#include "TestSink.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using sivaro::test::testSinkName;

namespace {

constexpr int kRate = 48000;
constexpr double kFrequency = 1000.0;
constexpr float kAmplitude = 0.5f;

// A bare playback stream that plays a sine into a named sink until it is destroyed.
class TonePlayer {
public:
    explicit TonePlayer(const QByteArray& target)
    {
        pw_init(nullptr, nullptr);
        // The loop has its own thread, which isn't started until the stream is connected, so the
        // setup below needs no lock.
        m_loop = pw_thread_loop_new("sivaro-test-tone", nullptr);
        // The stream takes ownership of these properties, so they are not freed here.
        auto* props = pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback",
                                        PW_KEY_MEDIA_ROLE, "Music", PW_KEY_TARGET_OBJECT, target.constData(),
                                        PW_KEY_NODE_NAME, "sivaro-test-tone", nullptr);
        // The stream keeps a pointer to this table and doesn't copy it, so it has to outlive the
        // constructor.
        static const pw_stream_events events = [] {
            pw_stream_events e{};
            e.version = PW_VERSION_STREAM_EVENTS;
            e.process = &TonePlayer::onProcess;
            return e;
        }();
        m_stream = pw_stream_new_simple(pw_thread_loop_get_loop(m_loop), "sivaro-test-tone", props, &events, this);

        uint8_t buffer[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
        spa_audio_info_raw info{};
        info.format = SPA_AUDIO_FORMAT_F32;
        info.rate = kRate;
        info.channels = 2;
        info.position[0] = SPA_AUDIO_CHANNEL_FL;
        info.position[1] = SPA_AUDIO_CHANNEL_FR;
        // The format is built inside the local buffer, which only has to last until the connect
        // call returns.
        const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
        // Mapped buffers give the callback a plain memory pointer, and the RT flag has it called
        // on the realtime data thread, so it must not block or allocate.
        pw_stream_connect(m_stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS),
                          params, 1);
        pw_thread_loop_start(m_loop);
    }

    ~TonePlayer()
    {
        // The loop is running now, so the stream may only be destroyed under its lock. The lock is
        // released before the stop, which waits for the loop's thread and would deadlock if it
        // were still held.
        pw_thread_loop_lock(m_loop);
        pw_stream_destroy(m_stream);
        pw_thread_loop_unlock(m_loop);
        pw_thread_loop_stop(m_loop);
        pw_thread_loop_destroy(m_loop);
        pw_deinit();
    }

    int64_t framesPlayed() const { return m_frame.load(); }

private:
    static void onProcess(void* userData)
    {
        auto* self = static_cast<TonePlayer*>(userData);
        pw_buffer* b = pw_stream_dequeue_buffer(self->m_stream);
        if (!b)
            return;
        spa_data& d = b->buffer->datas[0];
        auto* out = static_cast<float*>(d.data);
        if (!out)
            return;
        // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes holds 1024 frames. A
        // request of 0 means no size was suggested, and the whole buffer is filled.
        uint32_t frames = d.maxsize / (2 * sizeof(float));
        if (b->requested)
            frames = std::min<uint32_t>(frames, uint32_t(b->requested));
        // The phase comes from the running frame count, so the sine continues smoothly from one
        // buffer to the next. Only this callback writes the counter, so a relaxed load and store
        // are enough.
        int64_t frame = self->m_frame.load(std::memory_order_relaxed);
        for (uint32_t i = 0; i < frames; ++i, ++frame) {
            // One cycle is 48 frames: frame 12 gives sin(pi/2) and a sample of 0.5, frame 24 is
            // back at zero.
            const float s = kAmplitude * float(std::sin(2.0 * std::numbers::pi * kFrequency * double(frame) / kRate));
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
        self->m_frame.store(frame, std::memory_order_relaxed);
        // The chunk tells the reader which bytes are valid; 1024 frames make a size of 8192.
        d.chunk->offset = 0;
        d.chunk->stride = 2 * sizeof(float);
        d.chunk->size = frames * 2 * sizeof(float);
        pw_stream_queue_buffer(self->m_stream, b);
    }

    pw_thread_loop* m_loop = nullptr;
    pw_stream* m_stream = nullptr;
    std::atomic<int64_t> m_frame{0};
};

// The left channel of a 32-bit float WAV file as pw-record writes it.
std::vector<float> leftChannelOfFloatWav(const QByteArray& wav)
{
    const qsizetype data = wav.indexOf("data");
    std::vector<float> left;
    if (data < 0)
        return left;
    // Skips the four-byte tag and the four-byte size after it. The frame count comes from the
    // file's length: with the tag at 72 in a file of 880 bytes, 800 bytes remain, or 100 frames.
    const char* p = wav.constData() + data + 8;
    const qsizetype frames = (wav.size() - data - 8) / qsizetype(2 * sizeof(float));
    left.resize(size_t(frames));
    // Copies bytewise because the samples need not be aligned for float access.
    for (qsizetype i = 0; i < frames; ++i)
        std::memcpy(&left[size_t(i)], p + i * qsizetype(2 * sizeof(float)), sizeof(float));
    return left;
}

}  // namespace

TEST(PipeWire, ToneReachesTheNullSinkAtItsLevel)
{
    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("monitor.wav"));
    QProcess recorder;
    // The capture property makes pw-record listen to what the sink plays, not to a source.
    recorder.start(QStringLiteral("pw-record"),
                   {QStringLiteral("--target"), testSinkName(), QStringLiteral("-P"), QStringLiteral("{ stream.capture.sink = true }"),
                    QStringLiteral("--rate"), QString::number(kRate), QStringLiteral("--channels"), QStringLiteral("2"),
                    QStringLiteral("--format"), QStringLiteral("f32"), recording});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    QTest::qWait(300);
    {
        TonePlayer tone(testSinkName().toUtf8());
        QTest::qWait(1500);
        // At least half a second of frames within 1.5 s, which separates a stream that never
        // started from one that was played but not recorded.
        EXPECT_GT(tone.framesPlayed(), kRate / 2) << "the stream never ran";
    }
    QTest::qWait(200);
    // SIGTERM lets the recorder close its file before exiting.
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(5000));

    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto left = leftChannelOfFloatWav(file.readAll());

    // The loudest 0.5 s window: the tone starts whenever its stream links.
    const size_t window = kRate / 2;
    ASSERT_GT(left.size(), window);
    double bestSquares = 0.0;
    size_t bestStart = 0;
    // The window moves in steps of 2400 samples, 50 ms, so one of them falls wholly inside the
    // tone.
    for (size_t start = 0; start + window <= left.size(); start += kRate / 20) {
        double squares = 0.0;
        for (size_t i = start; i < start + window; ++i)
            squares += double(left[i]) * left[i];
        if (squares > bestSquares) {
            bestSquares = squares;
            bestStart = start;
        }
    }
    const double rms = std::sqrt(bestSquares / double(window));
    const double expectedRms = kAmplitude / std::numbers::sqrt2;
    // Half a decibel either way allows an RMS of about 0.334 to 0.374 around the expected 0.354.
    EXPECT_NEAR(20.0 * std::log10(rms / expectedRms), 0.0, 0.5);

    // A 1 kHz tone crosses zero upwards once a millisecond.
    int upwardCrossings = 0;
    // Starts one sample in because each step looks back at the one before. A sample of exactly
    // zero counts once, as the end of a rise.
    for (size_t i = bestStart + 1; i < bestStart + window; ++i)
        upwardCrossings += left[i - 1] < 0.0f && left[i] >= 0.0f;
    EXPECT_NEAR(upwardCrossings, 500, 3);
}
