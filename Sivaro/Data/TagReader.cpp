/*
 * Reads title, artist, album, duration and one embedded picture from an audio file. TagLib goes
 * first, and its answer counts only with a duration above zero; otherwise the container reader's
 * answer replaces it whole. TagLib's global handlers are installed before the first file is
 * opened, and texts and pictures are copied into Qt types while the file is still open.
 */
#include "Data/TagReader.h"

#include "Data/ContainerTagReader.h"

#include <QFile>

#include <taglib/aifffile.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

#include <mutex>

namespace sivaro {

namespace {

// TagLib prints parse warnings to stderr; the library's only console lines are our own.
class SilentDebugListener final : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override { }
};

// RIFF INFO texts have no declared encoding: ffmpeg and most taggers write UTF-8, older ones
// Latin-1. TagLib assumes Latin-1, which would garble every accented name.
class InfoTextHandler final : public TagLib::RIFF::Info::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        // Cuts at the first NUL. Without one, find returns -1, which mid takes as an unlimited
        // length.
        const TagLib::ByteVector text = data.mid(0, data.find('\0'));
        const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
        // Invalid UTF-8 does not survive the round trip: a lone E9 byte, Latin-1 for "é", comes
        // back as three other bytes, while C3 A9 comes back unchanged. Plain ASCII passes and
        // reads the same either way.
        const bool utf8 = QString::fromUtf8(bytes).toUtf8() == bytes;
        return TagLib::String(text, utf8 ? TagLib::String::UTF8 : TagLib::String::Latin1);
    }
    TagLib::ByteVector render(const TagLib::String& text) const override { return text.data(TagLib::String::UTF8); }
};

void configureTagLib()
{
    // Several readers may arrive here at once, so call_once does the setup a single time. The
    // handlers are static because TagLib keeps only pointers to them.
    static std::once_flag once;
    static SilentDebugListener listener;
    static InfoTextHandler infoText;
    std::call_once(once, [] {
        TagLib::setDebugListener(&listener);
        TagLib::RIFF::Info::Tag::setStringHandler(&infoText);
    });
}

// The true asks for UTF-8, which fromStdString expects; without it TagLib would hand out Latin-1.
QString text(const TagLib::String& value) { return QString::fromStdString(value.to8Bit(true)); }

// Copies the data, so the result outlives the TagLib file it came from.
QByteArray bytes(const TagLib::ByteVector& data) { return QByteArray(data.data(), static_cast<qsizetype>(data.size())); }

QByteArray id3Picture(TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return {};
    const TagLib::ID3v2::FrameList frames = tag->frameListMap()["APIC"];
    // The first frame TagLib parsed as a picture wins, whatever its picture type. The cast skips
    // frames that carry this id but were not parsed as one.
    for (TagLib::ID3v2::Frame* frame : frames) {
        if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
            return bytes(picture->picture());
    }
    return {};
}

QByteArray firstPicture(const TagLib::List<TagLib::FLAC::Picture*>& pictures)
{
    // front() needs a non-empty list, hence the test.
    return pictures.isEmpty() ? QByteArray() : bytes(pictures.front()->data());
}

// TagLib 1.13 has no format-independent picture interface: each container keeps its own.
QByteArray embeddedPicture(TagLib::File* file)
{
    // The cast finds the real container type; a type not listed here ends with an empty array,
    // which means no picture.
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        return id3Picture(mpeg->ID3v2Tag());
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        // A missing item converts to an empty list, so no separate test for its presence is
        // needed.
        const TagLib::MP4::CoverArtList covers = mp4->tag()->item("covr").toCoverArtList();
        return covers.isEmpty() ? QByteArray() : bytes(covers.front().data());
    }
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
        return firstPicture(flac->pictureList());
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        return firstPicture(vorbis->tag()->pictureList());
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file))
        return firstPicture(opus->tag()->pictureList());
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return id3Picture(wav->ID3v2Tag());
    // An AIFF file's tag() is already its ID3v2 tag, unlike the other containers' own tag types.
    if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        return id3Picture(aiff->tag());
    if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
        const TagLib::ASF::AttributeList pictures = asf->tag()->attribute("WM/Picture");
        return pictures.isEmpty() ? QByteArray() : bytes(pictures.front().toPicture().picture());
    }
    return {};
}

}  // namespace

std::optional<AudioTags> TagReader::read(const QString& path)
{
    // TagLib opens any file with a known extension; one it finds no audio in (an ADTS stream
    // named .mp3, say) still deserves FFmpeg's look.
    std::optional<AudioTags> tags = readWithTagLib(path);
    // Tags found without a duration are dropped here, not merged with the second reader's.
    if (tags && tags->durationMs > 0)
        return tags;
    return ContainerTagReader::read(path);
}

std::optional<AudioTags> TagReader::readWithTagLib(const QString& path)
{
    configureTagLib();
    // The true makes TagLib read the audio properties, without which there would be no duration.
    const TagLib::FileRef ref(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Average);
    if (ref.isNull() || !ref.audioProperties())
        return std::nullopt;
    AudioTags tags;
    if (const TagLib::Tag* tag = ref.tag()) {
        tags.title = text(tag->title());
        tags.artist = text(tag->artist());
        tags.album = text(tag->album());
    }
    // A WAV file's tag() is only its ID3 chunk; most writers use the RIFF INFO list instead.
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(ref.file()); wav && wav->hasInfoTag()) {
        const TagLib::RIFF::Info::Tag* info = wav->InfoTag();
        // Each pair holds the address of a field and its INFO text, so the assignment reaches
        // tags. Only empty fields are filled: an ID3 title stays, while a missing artist is taken
        // from INFO.
        for (auto [field, value] : { std::pair { &tags.title, info->title() }, std::pair { &tags.artist, info->artist() },
                 std::pair { &tags.album, info->album() } }) {
            if (field->isEmpty())
                *field = text(value);
        }
    }
    // May be zero; read decides what that means.
    tags.durationMs = ref.audioProperties()->lengthInMilliseconds();
    tags.artwork = embeddedPicture(ref.file());
    return tags;
}

}  // namespace sivaro
