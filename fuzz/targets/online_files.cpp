// The JSON files the online clients keep in the product folder: the update checker's memory,
// the donation configuration last seen, the media-server accounts and the favourite stations.
// The first byte picks the file. Reading never changes or adds a file, what is read survives
// its own writing, and rewriting favourites that were not wholly readable keeps the old bytes.
#include "FuzzSupport.h"
#include "RoundTrip.h"

#include "Online/DonateClient.h"
#include "Online/DonateConfig.h"
#include "Online/JsonFileReader.h"
#include "Online/OnlineFiles.h"
#include "Online/RadioFavorites.h"
#include "Online/ServerClient.h"
#include "Online/UpdateCache.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace sivaro::fuzz {

namespace {

// The values are part of the input format: seeds write them as the first byte, and the entry point
// takes that byte modulo count, here 4, so a byte of 6 selects servers. Reordering gives saved
// inputs another meaning, and count has to stay last.
enum class StoredFile : uint8_t { update, donate, servers, favorites, count };

QString fileName(StoredFile file)
{
    switch (file) {
    case StoredFile::update: return QStringLiteral("update.json");
    case StoredFile::donate: return DonateClient::cacheFileName(DonateClient::Platform::linux);
    case StoredFile::favorites: return QLatin1StringView(RadioFavorites::fileName);
    case StoredFile::servers:
    case StoredFile::count: break;
    }
    return QLatin1StringView(ServerClient::fileName);
}

// An input refused at either step, as JSON or as a record, passes without a check; only an
// accepted value has to survive requireRoundTrip. The readers get a bare file name or none at all,
// so the input must already lie in the folder where they look.
void readBack(StoredFile file)
{
    const QString name = fileName(file);
    switch (file) {
    case StoredFile::update:
        if (const auto stored = JsonFileReader::read(name))
            if (const auto cache = UpdateCache::fromJson(*stored))
                requireRoundTrip(*cache);
        break;
    case StoredFile::donate:
        if (const auto stored = JsonFileReader::read(name))
            if (const auto config = DonateConfig::fromJson(*stored))
                requireRoundTrip(*config);
        break;
    case StoredFile::favorites:
        for (const RadioStation& station : RadioFavorites().read())
            requireRoundTrip(station);
        break;
    case StoredFile::servers:
    case StoredFile::count: {
        const ServerClient client(false, false);
        for (const ServerAccount& account : client.accounts())
            requireRoundTrip(account);
        break;
    }
    }
}

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// The first change of the favourites rewrites their file: what was read is then read again,
// and a file that was not wholly readable is first kept aside as it was.
void requireFavoritesRewriteKeepsInput(const QDir& folder, const QByteArray& input)
{
    RadioFavorites favorites;
    const QList<RadioStation> stations = favorites.read();
    favorites.write(stations);
    // A second RadioFavorites does this reading, so the comparison covers what reached the disk
    // and not a list the first object might still hold.
    require(RadioFavorites().read() == stations, "rewritten favourites read back the same");
    // The folder was emptied before this input, so a match can only come from the write above. No
    // match passes too, since a wholly readable file needs no copy.
    const QStringList keptAside =
        folder.entryList({ QLatin1StringView(RadioFavorites::fileName) + QStringLiteral(".unreadable-*") }, QDir::Files);
    require(keptAside.size() <= 1, "a damaged file is kept aside once");
    if (!keptAside.isEmpty())
        require(readFile(folder.filePath(keptAside.first())) == input, "the file kept aside holds the bytes as they were");
}

}  // namespace

QList<QByteArray> seeds()
{
    UpdateCache update;
    // A half is exact in binary floating point, so this seed brings a fraction without a rounding
    // error of its own.
    update.lastCheck = 788918400.5;
    update.config = AppConfig { .minVersionCode = 3, .latestVersionCode = 7, .message = {},
        .storeUrl = QStringLiteral("https://example.com/sivaro") };
    DonateConfig donate;
    donate.enabled = true;
    donate.message = QStringLiteral("Thanks");
    donate.bank = DonateConfig::Bank { QStringLiteral("970436"), QStringLiteral("Bank"), QStringLiteral("0123456789"),
        QStringLiteral("NAME") };
    donate.links = { { QStringLiteral("Site"), QUrl(QStringLiteral("https://example.com/give")) } };
    ServerAccount account { .id = QStringLiteral("8c1d3a4e-0000-4000-8000-000000000001"), .type = ServerType::subsonic,
        .name = QStringLiteral("Home"), .baseUrl = QUrl(QStringLiteral("https://music.example.com")),
        .username = QStringLiteral("me") };
    RadioStation station;
    station.uuid = QStringLiteral("9617a958-0601-11e8-ae97-52543be04c81");
    station.name = QStringLiteral("Jazz");
    station.streamUrl = QUrl(QStringLiteral("https://radio.example.com/jazz.mp3"));
    station.tags = { QStringLiteral("jazz") };
    // The selector byte comes first, then the file's text. The update and donation files hold one
    // object each, while accounts and stations are lists, hence the array around a single record.
    return {
        char(StoredFile::update) + compact(update.toJson()),
        char(StoredFile::update) + compact(UpdateCache{}.toJson()),
        char(StoredFile::donate) + compact(donate.toJson()),
        char(StoredFile::servers) + QJsonDocument(QJsonArray { account.toJson() }).toJson(QJsonDocument::Compact),
        char(StoredFile::favorites) + QJsonDocument(QJsonArray { station.toJson() }).toJson(QJsonDocument::Compact),
    };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro;
    using namespace sivaro::fuzz;
    Input input(data, size);
    const auto file = static_cast<StoredFile>(input.byte() % uint8_t(StoredFile::count));
    const QByteArray bytes = input.rest();
    QDir folder(OnlineFiles::directory());
    // One process runs many inputs, so a file left by the previous one, such as favourites kept
    // aside, would fail the checks below. removeRecursively deletes the folder itself too, which
    // is why mkpath has to come before the write.
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(fileName(file));
    require(writeFile(path, bytes), "input written");

    readBack(file);
    require(readFile(path) == bytes, "reading leaves the file as it was");
    // Hidden entries and subfolders are listed as well, so a leftover temporary file also breaks
    // the equality.
    require(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == QStringList { fileName(file) },
            "reading writes nothing beside the file");
    // This step comes last because it rewrites the file and may add another, which the two checks
    // above forbid.
    if (file == StoredFile::favorites)
        requireFavoritesRewriteKeepsInput(folder, bytes);
    return 0;
}
