/*
 * Maps between fuzzer bytes and audio files on disk. The sorted extension list is the shared key:
 * from() reduces the first byte to an index into it, and audioSeeds() puts that same index in
 * front of each fixture.
 */
#include "AudioInputs.h"

#include "FuzzSupport.h"

#include "Data/Scanner.h"

namespace sivaro::fuzz {

const QStringList& libraryExtensions()
{
    static const QStringList sorted = [] {
        QStringList all = Scanner::extensions().values();
        all.sort();
        return all;
    }();
    return sorted;
}

char extensionByte(const QString& extension) { return char(libraryExtensions().indexOf(extension)); }

AudioInput AudioInput::from(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const QStringList& extensions = libraryExtensions();
    AudioInput audio;
    // The modulo gives every byte value an extension: with 10 in the list, byte 13 picks index 3.
    // Empty input reads as 0 and picks the first.
    audio.extension = extensions[input.byte() % extensions.size()];
    audio.bytes = input.rest();
    return audio;
}

QString AudioInput::writeTo(const QString& folder, const QString& name) const
{
    const QString path = folder + QLatin1Char('/') + name + QLatin1Char('.') + extension;
    require(writeFile(path, bytes), "input written");
    return path;
}

QList<QByteArray> audioSeeds(AudioFixtures::Options options)
{
    QList<QByteArray> all;
    const QString folder = scratch(QStringLiteral("seeds"));
    // Kept aside because the loop overwrites options.picture, and a later extension may need it
    // again.
    const QString picture = options.picture;
    for (const QString& extension : libraryExtensions()) {
        const QString path = folder + QStringLiteral("/seed.") + extension;
        options.picture = AudioFixtures::holdsPictures(extension) ? picture : QString();
        require(AudioFixtures::makeAudio(path, options), "fixture made");
        all.append(extensionByte(extension) + readFile(path));
    }
    return all;
}

}  // namespace sivaro::fuzz
