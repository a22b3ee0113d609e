/*
 * Opens a file through FFmpeg under a protocol and demuxer whitelist, then copies texts, duration
 * and the first attached picture into AudioTags. The input closes itself on each way out, so
 * nothing returned may point into it.
 */
#include "Data/ContainerTagReader.h"

#include "Audio/FFmpegLibrary.h"

#include <QFile>

#include <memory>

namespace sivaro {

namespace {

constexpr const char* kAudioDemuxers = "aac,ac3,eac3,caf,mp3,flac,wav,w64,aiff,mov,ogg";

// FFmpeg wants the address of the pointer and nulls it; here that is only the local copy.
struct InputCloser {
    void operator()(AVFormatContext* context) const { ffmpeg().avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

// The first dictionary that has the key wins, even with an empty value; a null dictionary simply
// has no entries.
QString tag(const AVFormatContext& context, const AVStream& audio, const char* key)
{
    // Ogg keeps its comments on the stream, the other containers on the file.
    for (const AVDictionary* dictionary : { static_cast<const AVDictionary*>(context.metadata),
             static_cast<const AVDictionary*>(audio.metadata) }) {
        if (const AVDictionaryEntry* entry = ffmpeg().av_dict_get(dictionary, key, nullptr, 0))
            return QString::fromUtf8(entry->value);
    }
    return {};
}

Input openAudio(const QString& path)
{
    AVDictionary* options = nullptr;
    ffmpeg().av_dict_set(&options, "protocol_whitelist", "file", 0);
    ffmpeg().av_dict_set(&options, "format_whitelist", kAudioDemuxers, 0);
    AVFormatContext* context = nullptr;
    // The "file:" prefix keeps a colon in a file name from being read as a protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int opened = ffmpeg().avformat_open_input(&context, url.constData(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    ffmpeg().av_dict_free(&options);
    if (opened < 0)
        return nullptr;
    // Ownership starts only here, since a failed open has already freed the context itself.
    Input input(context);
    if (ffmpeg().avformat_find_stream_info(context, nullptr) < 0)
        return nullptr;
    return input;
}

}  // namespace

std::optional<AudioTags> ContainerTagReader::read(const QString& path)
{
    const Input input = openAudio(path);
    if (!input)
        return std::nullopt;
    const int audioIndex = ffmpeg().av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioIndex < 0 || input->duration == AV_NOPTS_VALUE)
        return std::nullopt;
    const AVStream& audio = *input->streams[audioIndex];

    AudioTags tags;
    tags.title = tag(*input, audio, "title");
    tags.artist = tag(*input, audio, "artist");
    tags.album = tag(*input, audio, "album");
    // Duration counts microseconds, so dividing by 1000 gives milliseconds, rounded down: 3500900
    // becomes 3500.
    tags.durationMs = input->duration / (AV_TIME_BASE / 1000);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream& stream = *input->streams[i];
        if ((stream.disposition & AV_DISPOSITION_ATTACHED_PIC) && stream.attached_pic.size > 0) {
            // A deep copy, because the packet's data goes away with the input.
            tags.artwork = QByteArray(reinterpret_cast<const char*>(stream.attached_pic.data), stream.attached_pic.size);
            break;
        }
    }
    return tags;
}

}  // namespace sivaro
