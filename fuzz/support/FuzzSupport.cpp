/*
 * Sets up the process a fuzz target runs in and supplies its file, check and input-splitting
 * helpers. LLVMFuzzerInitialize has to run before home() or scratch(), since both dereference the
 * folder it creates. It either returns ready for inputs or, when asked for seeds, writes them and
 * ends the process.
 */
#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace sivaro::fuzz {

namespace {

// Holds null until LLVMFuzzerInitialize fills it, and again after the exit handler resets it.
std::unique_ptr<QTemporaryDir>& homeFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// The corpus a build writes beside each target: one file per seed.
void writeSeedsTo(const QString& folder)
{
    QDir().mkpath(folder);
    const QList<QByteArray> all = seeds();
    // The index is padded to three digits, so seed 7 becomes seed-007 and names sort in list order
    // up to 999.
    for (qsizetype i = 0; i < all.size(); ++i)
        require(writeFile(QDir(folder).filePath(QStringLiteral("seed-%1").arg(i, 3, 10, QLatin1Char('0'))), all[i]),
                "seed written");
    std::printf("Sivaro: %lld seeds written\n", static_cast<long long>(all.size()));
}

}  // namespace

QString home() { return homeFolder()->path(); }

QString scratch(const QString& name)
{
    QDir folder(QDir(home()).filePath(name));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder.path();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Not atomic on purpose: the run writes thousands of inputs a second and nothing reads
    // them concurrently.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path, bool* exists)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    return opened ? file.readAll() : QByteArray();
}

void require(bool condition, const char* property)
{
    if (condition)
        return;
    std::fprintf(stderr, "Sivaro: fuzz property broken: %s\n", property);
    // abort() runs no atexit handlers, so the private home stays on disk after a broken property.
    std::abort();
}

Input::Input(const uint8_t* data, size_t size)
    : bytes_(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
{
}

uint8_t Input::byte() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0; }

QByteArray Input::until(char separator)
{
    const qsizetype end = bytes_.indexOf(separator, at_);
    // A length of -1 takes everything left. With "ab,c" and a comma, the first call returns "ab"
    // and moves to 3, the second returns "c" and moves to 4, the end.
    const QByteArray part = bytes_.mid(at_, end < 0 ? -1 : end - at_);
    at_ = end < 0 ? bytes_.size() : end + 1;
    return part;
}

QByteArray Input::rest()
{
    const QByteArray part = bytes_.mid(at_);
    at_ = bytes_.size();
    return part;
}

}  // namespace sivaro::fuzz

// Before the first input: the private home, pointed at by every variable the user's folders
// come from, and the application object QSettings and the standard paths read their names from.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace sivaro::fuzz;
    homeFolder() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sivaro-fuzz-XXXXXX"));
    require(homeFolder()->isValid(), "private home created");
    const QByteArray path = QFile::encodeName(home());
    qputenv("HOME", path);
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_CACHE_HOME", path + "/cache");
    // Static because QCoreApplication keeps references to both for its whole life. Only the
    // program name is passed on, so Qt never sees the fuzzer's own arguments.
    static int appArgc = 1;
    static char* appArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    QCoreApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Sivaro"));
    static QCoreApplication application(appArgc, appArgv);
    // Registered after the application object is built, so it runs before that object is
    // destroyed.
    std::atexit([] { homeFolder().reset(); });
    if (const QByteArray folder = qgetenv("SIVARO_FUZZ_WRITE_SEEDS"); !folder.isEmpty()) {
        writeSeedsTo(QFile::decodeName(folder));
        // exit() still runs the handler above, so the home is removed in this mode too.
        std::exit(0);
    }
    return 0;
}
