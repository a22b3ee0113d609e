// The settings file as an editor, a crash or an older version may leave it, read by everything
// that restores a value from it: the music folders, the sound settings, the volume, the
// catalogue address override, the device identifier, the data saver and the language.
// Whatever it holds, each restores a value it could have stored itself.
//
// Values in Qt's binary encoding ("@Variant(...)") are left out: Qt decodes them with
// QDataStream, which believes the lengths it reads, so a crafted one can ask for gigabytes.
// Sivaro stores no such value (all of its settings are text, numbers and flags), and that
// decoder is Qt's own, not one of ours.
#include "FuzzSupport.h"

#include "App/AppModel.h"
#include "Audio/Player.h"
#include "Data/AudioSettings.h"
#include "Data/LibraryStore.h"
#include "Online/CloudClient.h"
#include "Online/ServerClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace sivaro::fuzz {

namespace {

// QSettings keeps parsed files in a process-wide cache that it refreshes only when a file's
// size or time changes; each input gets a file name of its own, so none is read stale.
QString settingsFileForNextInput()
{
    static int input = 0;
    const QString folder = QDir(home()).filePath(QStringLiteral("config/Sivaro"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QCoreApplication::setApplicationName(QStringLiteral("Sivaro-%1").arg(++input));
    return QSettings().fileName();
}

QStringList bookmarks(const QList<LibraryStore::Folder>& folders)
{
    QStringList all;
    for (const LibraryStore::Folder& folder : folders)
        all.append(folder.bookmark);
    return all;
}

void requireRestoredValuesAreStorable()
{
    const LibraryStore restored;
    for (const LibraryStore::Folder& folder : restored.folders())
        require(!folder.bookmark.isEmpty(), "a restored folder has a path");
    // Restoring rewrites the folders it kept; the next start reads those same folders.
    require(bookmarks(LibraryStore().folders()) == bookmarks(restored.folders()), "restored folders settle");

    const QVariant stored = QSettings().value(AppModel::kSettingsKey);
    if (const auto settings = AudioSettings::fromJsonText(stored.toByteArray()))
        require(AudioSettings::fromJsonText(settings->toJsonText()) == settings, "sound settings settle");

    const double volume = Player::storedVolume();
    require(volume >= 0.0 && volume <= 1.0, "the volume is one the control can set");

    const QUrl base = CloudClient::baseURL();
    require(base == CloudClient::defaultBaseURL() || base.scheme() == u"https" || base.scheme() == u"http",
            "the catalogue address is the default or a web address");
    static const QRegularExpression canonical(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString device = CloudClient::deviceID();
    require(canonical.match(device).hasMatch(), "the device identifier is a UUID");
    require(CloudClient::deviceID() == device, "the device identifier is kept");

    (void)ServerClient(false, false).dataSaver();
}

}  // namespace

QList<QByteArray> seeds()
{
    // One file as the program writes it, and two in forms only an editor or Qt's own value
    // encodings produce.
    const QString path = QDir(home()).filePath(QStringLiteral("seed.conf"));
    {
        QSettings written(path, QSettings::IniFormat);
        AudioSettings edited;
        edited.resetAudio();
        written.setValue(AppModel::kSettingsKey, QString::fromUtf8(edited.toJsonText()));
        written.setValue(QStringLiteral("volume"), 0.5);
        written.setValue(QStringLiteral("language"), QStringLiteral("vi"));
        written.setValue(QStringLiteral("sivaroApiUrl"), QStringLiteral("https://api.example.com"));
        written.setValue(QStringLiteral("sivaroDeviceId"), QStringLiteral("8C1D3A4E-0000-4000-8000-000000000001"));
        written.setValue(QLatin1StringView(ServerClient::dataSaverKey), true);
        written.beginWriteArray(LibraryStore::bookmarksKey, 2);
        written.setArrayIndex(0);
        written.setValue(QStringLiteral("bookmark"), QStringLiteral("/music"));
        written.setValue(QStringLiteral("name"), QStringLiteral("Music"));
        written.setArrayIndex(1);
        written.setValue(QStringLiteral("bookmark"), QStringLiteral("/gone"));
        written.setValue(QStringLiteral("name"), QStringLiteral("Gone"));
        written.endArray();
    }
    return {
        readFile(path),
        "[General]\nvolume=@ByteArray(0.25)\naudioSettings=@ByteArray({})\n",
        "[musicFolders]\nsize=3\n1\\bookmark=@Invalid()\n3\\name=x\n",
    };
}

}  // namespace sivaro::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sivaro::fuzz;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.contains("@Variant("))
        return -1;  // kept out of the corpus
    require(writeFile(settingsFileForNextInput(), bytes), "input written");
    requireRestoredValuesAreStorable();
    return 0;
}
