/*
 * Assembles ffmpeg command lines for sine-wave audio files and plain pictures, runs them one at a
 * time and reports success as a bool. makeAudio picks codec and muxer arguments from the path's
 * suffix, puts inputs, trimming and tags in front of them, and hands the list to ffmpeg(), as
 * makeImage does with its own. The tables here are separate and have to agree: an extension
 * offered by extensions() needs an entry in formatArguments, or makeAudio fails for it.
 */
#include "AudioFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Muxer and codec arguments per extension. The containers that hold pictures take the picture
// as a second input mapped as an attached picture.
QStringList formatArguments(const QString& extension)
{
    if (extension == "mp3")
        return { "-c:a", "libmp3lame", "-id3v2_version", "3" };
    if (extension == "m4a")
        return { "-c:a", "aac", "-f", "ipod" };
    if (extension == "m4b")
        return { "-c:a", "aac", "-f", "ipod" };
    if (extension == "aac")
        return { "-c:a", "aac", "-f", "adts", "-write_id3v2", "1" };
    if (extension == "flac")
        return { "-c:a", "flac" };
    if (extension == "wav")
        return { "-c:a", "pcm_s16le", "-f", "wav" };
    if (extension == "aif" || extension == "aiff")
        return { "-c:a", "pcm_s16be", "-f", "aiff", "-write_id3v2", "1" };
    if (extension == "caf")
        return { "-c:a", "pcm_s16le", "-f", "caf" };
    if (extension == "alac")
        return { "-c:a", "alac", "-f", "ipod" };
    if (extension == "mp2")
        return { "-c:a", "mp2", "-f", "mp2" };
    if (extension == "ac3")
        return { "-c:a", "ac3", "-f", "ac3" };
    // libopus does not encode at 44100 Hz, so the output is resampled: the default 1367100 frames
    // last 31 s and come out as about 1488000 frames.
    if (extension == "opus")
        return { "-c:a", "libopus", "-ar", "48000", "-f", "opus" };
    if (extension == "ogg")
        return { "-c:a", "libvorbis", "-f", "ogg" };
    // An empty list marks an unknown extension; makeAudio then returns false without starting
    // ffmpeg.
    return {};
}

}  // namespace

const QStringList& AudioFixtures::extensions()
{
    static const QStringList all { "mp3", "m4a", "m4b", "aac", "flac", "wav", "aif", "aiff", "caf", "alac", "mp2",
        "ac3", "opus", "ogg" };
    return all;
}

bool AudioFixtures::holdsPictures(const QString& extension)
{
    static const QStringList withPictures { "mp3", "m4a", "m4b", "flac", "aif", "aiff", "alac" };
    return withPictures.contains(extension);
}

bool AudioFixtures::holdsTags(const QString& extension) { return extension != "mp2" && extension != "ac3"; }

bool AudioFixtures::makeAudio(const QString& path, const Options& options)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    const QStringList format = formatArguments(extension);
    if (format.isEmpty())
        return false;
    // This source never ends by itself; the atrim filter below gives the file its length.
    QStringList arguments { "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=%1").arg(options.sampleRate) };
    const bool withPicture = !options.picture.isEmpty() && holdsPictures(extension);
    // The second input must precede the output options, because ffmpeg applies options to the next
    // file named. Once one stream is mapped the automatic choice is off, so the audio is mapped
    // too.
    if (withPicture)
        arguments << "-i" << options.picture << "-map" << "0:a" << "-map" << "1:v" << "-c:v" << "copy"
                  << "-disposition:v" << "attached_pic";
    arguments << "-af" << QStringLiteral("atrim=end_sample=%1").arg(options.frames);
    const std::pair<const char*, QString> tags[] = { { "title", options.title }, { "artist", options.artist },
        { "album", options.album } };
    for (const auto& [key, value] : tags) {
        // Key and value go into one arg() call, so a "%1" inside a title is not replaced again.
        if (!value.isEmpty())
            arguments << "-metadata" << QStringLiteral("%1=%2").arg(QLatin1String(key), value);
    }
    return ffmpeg(arguments + format + QStringList { path });
}

bool AudioFixtures::makeImage(const QString& path, int width, int height, const QString& colour)
{
    return ffmpeg({ "-f", "lavfi", "-i", QStringLiteral("color=c=%1:s=%2x%3").arg(colour).arg(width).arg(height),
        "-frames:v", "1", "-update", "1", path });
}

bool AudioFixtures::ffmpeg(const QStringList& arguments)
{
    // The output is the last argument; its folder is made here so callers need not.
    if (!arguments.isEmpty())
        QDir().mkpath(QFileInfo(arguments.last()).path());
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("ffmpeg"), QStringList { "-hide_banner", "-loglevel", "error", "-y" } + arguments);
    // Also false when ffmpeg could not be started. After a timeout the second wait lets the killed
    // process end before QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
