// One file of a music folder read as the scan reads it: tags, embedded or neighbouring art,
// and the thumbnail stored under its key. Whatever the file holds, the key names a file in
// the artwork folder, nothing is written anywhere else and the song file is left as it was.
#include "AudioInputs.h"
#include "FuzzSupport.h"

#include "Data/Scanner.h"
#include "Online/OnlineFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace sivaro::fuzz {

namespace {

QString artworkFolder() { return OnlineFiles::directory() + QStringLiteral("/artwork"); }

// Every file under the private home, outside the input's folder and the artwork folder.
QStringList strayFiles(const QString& inputFolder)
{
    QStringList stray;
    const QString artwork = QDir(artworkFolder()).canonicalPath() + QLatin1Char('/');
    const QString input = QDir(inputFolder).canonicalPath() + QLatin1Char('/');
    QDirIterator it(home(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).canonicalFilePath();
        if (!path.startsWith(artwork) && !path.startsWith(input))
            stray.append(path);
    }
    return stray;
}

}  // namespace

QList<QByteArray> seeds()
{
    AudioFixtures::Options options;
    options.frames = 4410;
    options.title = QStringLiteral("Title");
    options.artist = QStringLiteral("Artist");
    options.album = QStringLiteral("Album");
    options.picture = scratch(QStringLiteral("picture")) + QStringLiteral("/cover.png");
    require(AudioFixtures::makeImage(options.picture, 8, 6, QStringLiteral("red")), "picture made");
    return audioSeeds(options);
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro;
    using namespace sivaro::fuzz;
    const AudioInput input = AudioInput::from(data, size);
    QDir(artworkFolder()).removeRecursively();
    const QString folder = scratch(QStringLiteral("music"));
    const QString path = input.writeTo(folder, QStringLiteral("input"));

    const std::optional<Track> track = Scanner::readTrack(path, 0);
    require(readFile(path) == input.bytes, "the song file is left as it was");
    if (track && track->artworkKey) {
        require(OnlineFiles::isArtworkKey(*track->artworkKey), "the key is a bare file name");
        const QFileInfo stored(artworkFolder() + QLatin1Char('/') + *track->artworkKey);
        require(stored.isFile() && stored.size() > 0, "the key names a stored thumbnail");
    }
    require(strayFiles(folder).isEmpty(), "nothing is written outside the artwork folder");
    return 0;
}
