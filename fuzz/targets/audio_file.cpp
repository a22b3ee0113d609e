// The local decoder on any bytes, once per extension the library accepts: open, the first
// seconds, a seek back into them and a little more. A list of other files must never open.
#include "AudioInputs.h"
#include "FuzzSupport.h"

#include "Audio/AudioFile.h"
#include "Audio/StereoBuffer.h"

#include <algorithm>

namespace sivaro::fuzz {

namespace {

constexpr int kOutputRate = 48000;
// Enough output for "the first seconds" without letting one input run for long.
constexpr int64_t kFramesRead = 3 * kOutputRate;

void readUpTo(AudioFile& file, int64_t frames)
{
    StereoBuffer chunk;
    for (int64_t done = 0; done < frames && file.read(chunk);)
        done += std::max<int64_t>(1, chunk.frames());
}

// A file list in either of the forms a demuxer would follow (no audio frame in it).
bool looksLikeList(const QByteArray& bytes)
{
    return (bytes.startsWith("ffconcat version") || bytes.startsWith("#EXTM3U")) && !bytes.contains('\xff');
}

}  // namespace

QList<QByteArray> seeds()
{
    AudioFixtures::Options options;
    options.frames = 4410;
    QList<QByteArray> all = audioSeeds(options);
    const char mp3 = extensionByte(QStringLiteral("mp3"));
    all.append(mp3 + QByteArray("ffconcat version 1.0\nfile 'seed.wav'\n"));
    all.append(mp3 + QByteArray("#EXTM3U\n#EXTINF:1,x\nseed.wav\n"));
    return all;
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro;
    using namespace sivaro::fuzz;
    const AudioInput input = AudioInput::from(data, size);
    const QString folder = scratch(QStringLiteral("audio"));
    // A list would name this neighbour; it must stay unopened.
    require(writeFile(folder + QStringLiteral("/seed.wav"), QByteArray("RIFF")), "neighbour written");
    const QString path = input.writeTo(folder, QStringLiteral("input"));

    QString error;
    std::unique_ptr<AudioFile> file = AudioFile::open(path, kOutputRate, [] { return false; }, &error);
    if (!file) {
        require(!error.isEmpty(), "a refused file says why");
        return 0;
    }
    require(!looksLikeList(input.bytes), "a file list is refused");
    readUpTo(*file, kFramesRead);
    file->seek(1.0);
    readUpTo(*file, kOutputRate / 2);
    file->seek(0.0);
    readUpTo(*file, AudioFile::chunkFrames);
    return 0;
}
