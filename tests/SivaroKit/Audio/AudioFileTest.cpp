/*
 * Tests decoding through AudioFile with real files that ffmpeg makes in a temporary folder. Most
 * tests generate a known signal, open it at a chosen output rate, collect the chunks into one
 * stereo buffer and check length, level, pitch or exact samples. Sines serve where a codec or
 * resampler may alter samples, and seeded noise where a lossless result has to match frame by
 * frame. The remaining tests cover files that must be refused and a read that is interrupted.
 */
#include "Audio/AudioFile.h"

#include "AudioFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

using namespace sivaro;

namespace {

bool ffmpeg(const QStringList& arguments)
{
    return AudioFixtures::ffmpeg(arguments);
}

// Reads until read() answers false and appends each chunk. The chunk buffer is used again for
// every call, so its samples must be copied out before the next one.
StereoBuffer readAll(AudioFile& file)
{
    StereoBuffer all;
    StereoBuffer chunk;
    while (file.read(chunk)) {
        EXPECT_LE(chunk.frames(), AudioFile::chunkFrames);
        all.left.insert(all.left.end(), chunk.left.begin(), chunk.left.end());
        all.right.insert(all.right.end(), chunk.right.begin(), chunk.right.end());
    }
    return all;
}

// Opens with an interruption check that never fires. The result is null when the file is refused,
// so callers test it or rely on a file they have just made.
std::unique_ptr<AudioFile> openFile(const QString& path, int rate = 44100)
{
    return AudioFile::open(path, rate, [] { return false; });
}

// The largest absolute sample in the half-open range from..to. The end is capped at the buffer's
// size, so the default covers everything, and an empty range gives 0.
float peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX)
{
    float result = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        result = std::max(result, std::abs(samples[i]));
    return result;
}

// Frequency from the rising zero crossings of a clean sine, away from both ends, where codecs
// ring and pad.
double frequencyOf(const std::vector<float>& samples, double rate)
{
    int crossings = 0;
    size_t first = 0;
    size_t last = 0;
    // A tenth is left out at each end: 4410 of 44100 samples. Starting past 0 also keeps samples[i
    // - 1] inside the buffer.
    const size_t margin = samples.size() / 10;
    for (size_t i = margin; i < samples.size() - margin; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    // Crossings enclose one period fewer than their number. For 801 crossings over 35280 samples
    // at 44100 Hz this gives 800 * 44100 / 35280 = 1000 Hz. At least two crossings are needed.
    return (crossings - 1) * rate / static_cast<double>(last - first);
}

class AudioFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // A 1 kHz sine of one second at 44.1 kHz, amplitude 0.5, in the format of the extension.
    QString sine(const QString& name, const QStringList& extra = {})
    {
        const QString file = path(name);
        const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=44100:duration=1"};
        // The generator's sine has an amplitude of 1/8, and the gain of 4 brings it to 0.5.
        // Arguments in extra replace this filter instead of adding to it, so they must bring their
        // own gain.
        EXPECT_TRUE(ffmpeg(tone + (extra.isEmpty() ? QStringList{"-af", "volume=4"} : extra) + QStringList{file}));
        return file;
    }

    QTemporaryDir dir;
};

// The tolerance is how many frames the decoded length may differ from 44100. With 0 the length
// must be exact, so padding added by an encoder has to be trimmed.
struct FormatCase {
    const char* extension;
    int64_t frameTolerance;
};

class AudioFileFormats : public AudioFileTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioFileFormats, DecodesASecondOfSineToStereoAtItsLength)
{
    // The pan filter copies the mono tone to both channels and applies the gain of 4 itself, which
    // makes the file stereo.
    const QString file = sine(QStringLiteral("tone.") + GetParam().extension, {"-af", "pan=stereo|c0=4*c0|c1=4*c0"});
    auto reader = openFile(file);
    ASSERT_TRUE(reader);
    const StereoBuffer all = readAll(*reader);
    EXPECT_NEAR(all.frames(), 44100, GetParam().frameTolerance);
    // Leaves out a tenth at each end, where a codec may overshoot. Level is taken from the left
    // and pitch from the right, so both channels have to carry the tone.
    EXPECT_NEAR(peak(all.left, 4410, 39690), 0.5, 0.03);
    EXPECT_NEAR(frequencyOf(all.right, 44100), 1000, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCommonFormat, AudioFileFormats,
    ::testing::Values(FormatCase{"flac", 0}, FormatCase{"wav", 0}, FormatCase{"mp3", 0}, FormatCase{"m4a", 0},
        FormatCase{"aac", 2048}, FormatCase{"opus", 0}, FormatCase{"ogg", 128}, FormatCase{"aiff", 0},
        FormatCase{"caf", 0}, FormatCase{"ac3", 1536}, FormatCase{"mp2", 1152}),
    [](const auto& param) { return std::string(param.param.extension); });

TEST_F(AudioFileTest, MonoFeedsBothSidesAtUnityGain)
{
    auto reader = openFile(sine(QStringLiteral("mono.flac")));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->sourceChannels(), 1);
    const StereoBuffer all = readAll(*reader);
    // Full level on both sides: an equal-power split would leave about 0.354 instead of 0.5.
    EXPECT_NEAR(peak(all.left), 0.5, 0.001);
    EXPECT_EQ(all.left, all.right);
}

TEST_F(AudioFileTest, FiveOneIsMixedDownWithEachSpeakerOnItsSide)
{
    // A tone on the front left only, then on the centre only.
    const QString file = path(QStringLiteral("surround.flac"));
    // The expressions between the bars are the channels in 5.1 order: front left, front right,
    // centre, then the other three. The first sounds while t is below 1, the third from 1 on.
    // Commas inside an expression are escaped because a bare one would end the filter.
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i",
        "aevalsrc=exprs=if(lt(t\\,1)\\,0.5*sin(2*PI*1000*t)\\,0)|0|if(gte(t\\,1)\\,0.5*sin(2*PI*1000*t)\\,0)|0|0|0"
        ":c=5.1:s=44100:d=2",
        file}));
    auto reader = openFile(file);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->sourceChannels(), 6);
    const StereoBuffer all = readAll(*reader);
    ASSERT_NEAR(all.frames(), 88200, 1);
    // Frame 44100 is the one-second mark, where the tone changes from front left to centre. Before
    // it the right side must stay silent; after it both sides must be equally loud.
    EXPECT_GT(peak(all.left, 0, 44100), 0.1);
    EXPECT_LT(peak(all.right, 0, 44100), 0.001);
    EXPECT_GT(peak(all.left, 44100), 0.05);
    EXPECT_NEAR(peak(all.left, 44100), peak(all.right, 44100), 1e-6);
}

TEST_F(AudioFileTest, ResamplesFortyFourOneToFortyEightAtTheSamePitchAndLength)
{
    auto reader = openFile(sine(QStringLiteral("tone.flac")), 48000);
    ASSERT_TRUE(reader);
    const StereoBuffer all = readAll(*reader);
    // One second stays one second: 44100 source frames become about 48000. The range for the peak
    // again leaves out a tenth at each end.
    EXPECT_NEAR(all.frames(), 48000, 2);
    EXPECT_NEAR(frequencyOf(all.left, 48000), 1000, 0.5);
    EXPECT_NEAR(peak(all.left, 4800, 43200), 0.5, 0.01);
}

TEST_F(AudioFileTest, SeekLandsOnTheExactFrame)
{
    const QString file = path(QStringLiteral("noise.flac"));
    // Noise, because a sine repeats itself and could match at a wrong position. The fixed seed
    // gives the same signal on each run.
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "anoisesrc=seed=7:sample_rate=44100:duration=3", "-ac", "2", file}));
    auto reader = openFile(file);
    ASSERT_TRUE(reader);
    const StereoBuffer all = readAll(*reader);
    for (const double seconds : {0.5, 1.2345, 2.99}) {
        reader->seek(seconds);
        StereoBuffer chunk;
        ASSERT_TRUE(reader->read(chunk));
        // The exact frame is the time rounded down: 1.2345 s * 44100 = 54441.45, so frame 54441.
        const auto first = static_cast<size_t>(std::floor(seconds * 44100));
        ASSERT_GE(all.left.size(), first + 16);
        // The expected part stops where the whole file does, since near 2.99 s fewer frames may
        // remain than a chunk can hold.
        const std::vector<float> expected(all.left.begin() + first,
            all.left.begin() + first + std::min<size_t>(chunk.left.size(), all.left.size() - first));
        EXPECT_EQ(std::vector<float>(chunk.left.begin(), chunk.left.begin() + expected.size()), expected) << seconds;
    }
    // Past the end of the three seconds the seek itself is accepted, and the next read reports
    // that nothing is left.
    reader->seek(3.5);
    StereoBuffer chunk;
    EXPECT_FALSE(reader->read(chunk));
}

TEST_F(AudioFileTest, TwoFlacHalvesJoinSampleForSample)
{
    const QString whole = path(QStringLiteral("whole.flac"));
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "anoisesrc=seed=3:sample_rate=44100:duration=2:amplitude=0.5", "-ac",
        "2", whole}));
    // The first part holds frames 0 to 44100 and the second starts at 44101, an odd cut. The
    // asetpts filter restarts the second part's timestamps at zero, as in a track of its own.
    ASSERT_TRUE(ffmpeg({"-i", whole, "-af", "atrim=end_sample=44101", path("a.flac")}));
    ASSERT_TRUE(ffmpeg({"-i", whole, "-af", "atrim=start_sample=44101,asetpts=N/SR/TB", path("b.flac")}));
    StereoBuffer expected = readAll(*openFile(whole));
    StereoBuffer joined = readAll(*openFile(path("a.flac")));
    const StereoBuffer second = readAll(*openFile(path("b.flac")));
    joined.left.insert(joined.left.end(), second.left.begin(), second.left.end());
    EXPECT_EQ(joined.left, expected.left);
}

TEST_F(AudioFileTest, TwoMp3HalvesJoinWithoutGapOrOverlap)
{
    const QString whole = path(QStringLiteral("whole.wav"));
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=2", "-ac", "2", whole}));
    ASSERT_TRUE(ffmpeg({"-i", whole, "-af", "atrim=end_sample=44101", "-b:a", "256k", path("a.mp3")}));
    ASSERT_TRUE(ffmpeg({"-i", whole, "-af", "atrim=start_sample=44101,asetpts=N/SR/TB", "-b:a", "256k", path("b.mp3")}));
    const StereoBuffer expected = readAll(*openFile(whole));
    StereoBuffer joined = readAll(*openFile(path("a.mp3")));
    const StereoBuffer second = readAll(*openFile(path("b.mp3")));
    joined.left.insert(joined.left.end(), second.left.begin(), second.left.end());
    // Equal lengths show that the encoder's delay and padding were removed from both parts. The
    // loop below relies on it as well, because it indexes both buffers alike.
    ASSERT_EQ(joined.frames(), expected.frames());
    // The codec's own error, measured away from the edges where its windows start and stop.
    float error = 0;
    // Compares 2000 frames on either side of the joint, where a click or a shift would show.
    for (size_t i = 44101 - 2000; i < 44101 + 2000; ++i)
        error = std::max(error, std::abs(joined.left[i] - expected.left[i]));
    EXPECT_LT(error, 0.02);
}

TEST_F(AudioFileTest, RefusesWhatIsNotARegularAudioFile)
{
    const QString fifo = path(QStringLiteral("pipe.mp3"));
    // Opening a pipe for reading normally blocks until a writer comes, so a reader that merely
    // tried it would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile(path("empty.flac")).open(QIODevice::WriteOnly);
    QFile text(path("text.mp3"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is no audio at all, only words.\n");
    text.close();
    // Lists that name a real audio file: following them would open what the user never chose.
    const QString target = sine(QStringLiteral("target.flac"));
    QFile playlist(path("list.m3u8"));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n" + QFile::encodeName(target)
        + "\n#EXT-X-ENDLIST\n");
    playlist.close();
    QFile concat(path("list.ffconcat"));
    ASSERT_TRUE(concat.open(QIODevice::WriteOnly));
    concat.write("ffconcat version 1.0\nfile '" + QFile::encodeName(target) + "'\n");
    concat.close();

    for (const char* name : {"pipe.mp3", "empty.flac", "text.mp3", "list.m3u8", "list.ffconcat", "missing.flac", ""}) {
        QString error;
        // A refusal has two parts: a null result and a message in the last argument.
        EXPECT_EQ(AudioFile::open(path(name), 44100, [] { return false; }, &error), nullptr) << name;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(AudioFileTest, PlaysTheSoundOfAVideoFile)
{
    const QString file = path(QStringLiteral("clip.mkv"));
    // One second of test picture with a one-second tone; the reader has to find the audio stream
    // beside the video.
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1", "-f", "lavfi", "-i",
        "sine=frequency=1000:sample_rate=44100:duration=1", "-shortest", file}));
    auto reader = openFile(file);
    ASSERT_TRUE(reader);
    EXPECT_NEAR(readAll(*reader).frames(), 44100, 1024);
}

TEST_F(AudioFileTest, AnInterruptionEndsTheFile)
{
    const QString file = path(QStringLiteral("long.wav"));
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=20", "-ac", "2", file}));
    // The reader asks through this flag whether to give up. It stays false while the file is
    // opened and is raised only before reading.
    bool stop = false;
    auto reader = AudioFile::open(file, 48000, [&stop] { return stop; });
    ASSERT_TRUE(reader);
    stop = true;
    // Some frames may still come out after the interruption, but fewer than 96000 of the file's
    // 960000.
    EXPECT_LT(readAll(*reader).frames(), 2 * 48000);
}

}  // namespace
