// The library cache file as a crash or a full disk may leave it. Loading never changes the
// file, and what it accepts is what the writer would store again.
#include "FuzzSupport.h"

#include "Data/ScanCache.h"

namespace sivaro::fuzz {

QList<QByteArray> seeds()
{
    ScanCache::Entries entries;
    Track song { .path = QStringLiteral("/music/a.flac"), .title = QStringLiteral("A"),
        .artist = QStringLiteral("Artist"), .album = QStringLiteral("Album"), .durationMs = 215000,
        .dateAdded = 788918400.25, .artworkKey = QStringLiteral("1f3a-2048.jpg"), .artworkURL = std::nullopt };
    entries.insert(song.path, { .size = 123456, .mtime = 1700000000.123456789, .track = song });
    Track online = song;
    online.path = QStringLiteral("/music/b.mp3");
    online.artworkKey.reset();
    online.artworkURL = QUrl(QStringLiteral("https://example.com/cover.jpg"));
    entries.insert(online.path, { .size = 1, .mtime = -1.5, .track = online });
    entries.insert(QStringLiteral("/music/short.wav"), { .size = 44, .mtime = 0, .track = std::nullopt });
    return { ScanCache::encode(entries), ScanCache::encode({}) };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro;
    using namespace sivaro::fuzz;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = scratch(QStringLiteral("cache")) + QStringLiteral("/library.json");
    require(writeFile(path, bytes), "input written");

    const ScanCache::Entries loaded = ScanCache::load(path);
    require(readFile(path) == bytes, "loading leaves the file as it was");
    if (const std::optional<ScanCache::Entries> decoded = ScanCache::decode(bytes)) {
        require(*decoded == loaded, "load and decode agree");
        // Read back, what was stored is stored again the same (see RoundTrip.h on addresses).
        const QByteArray written = ScanCache::encode(*decoded);
        const std::optional<ScanCache::Entries> again = ScanCache::decode(written);
        require(again && ScanCache::encode(*again) == written, "what is read back is stored again the same");
    } else {
        require(loaded.isEmpty(), "a file not wholly readable counts as empty");
    }
    return 0;
}
