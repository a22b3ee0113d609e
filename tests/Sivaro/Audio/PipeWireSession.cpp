/*
 * Runs a private PipeWire server and WirePlumber in a temporary directory and drives them with the
 * command line tools. The constructor redirects PIPEWIRE_RUNTIME_DIR for the whole test process,
 * starts the server, then the session manager, and sets the ready flag once the "default" metadata
 * answers. Changes go out through pw-cli and pw-metadata, and most are then polled until they show
 * in a fresh pw-dump, which also feeds the lookups. The destructor stops the programs in reverse
 * order and restores the variable.
 */
#include "PipeWireSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

// The condition is tested before the clock, so it runs at least once even with a limit of 0. A
// slow condition can overrun the limit, since time is checked only between calls. QTest::qWait
// keeps events flowing, which conditions on this process's own PipeWire state depend on.
bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QTest::qWait(20);
    }
    return true;
}

PipeWireSession::PipeWireSession()
{
    const QString root = m_dir.path();
    for (const char* folder : {"run", "config", "state"})
        QDir(root).mkpath(QLatin1String(folder));
    // Owner-only access, as is usual for a runtime directory.
    QFile::setPermissions(root + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A null array records that the variable was not set, which the destructor tells apart from an
    // empty value.
    m_previousRuntimeDir = qgetenv("PIPEWIRE_RUNTIME_DIR");
    qputenv("PIPEWIRE_RUNTIME_DIR", (root + QStringLiteral("/run")).toUtf8());
    // Taken after the qputenv above, so both daemons inherit the new runtime directory as well.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Home, configuration and state folders of its own keep the user's settings and remembered
    // default devices out of the session.
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    for (QProcess* process : {&m_server, &m_manager}) {
        process->setProcessEnvironment(environment);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
    }

    m_server.start(QStringLiteral("pipewire"), {});
    // The socket file shows that the server can be reached; WirePlumber is started only after
    // that. Each early return leaves m_ready false.
    if (!m_server.waitForStarted()
        || !waitUntil([&] { return QFile::exists(root + QStringLiteral("/run/pipewire-0")); }))
        return;
    m_manager.start(QStringLiteral("wireplumber"), {});
    if (!m_manager.waitForStarted())
        return;
    // A started process is not yet a working session manager. The session counts as ready only
    // when the "default" metadata, which chooseDefault() writes to, can be found.
    m_ready = waitUntil([this] {
        QByteArray output;
        return run(QStringLiteral("pw-metadata"), {QStringLiteral("-n"), QStringLiteral("default")}, &output)
            && output.contains("Found \"default\"");
    });
}

PipeWireSession::~PipeWireSession()
{
    // Clients go first, then the manager, then the server they are all connected to. The temporary
    // directory is the first member declared and so is removed last, after the processes are gone.
    for (auto& player : m_players) {
        player->kill();
        player->waitForFinished();
    }
    for (QProcess* process : {&m_manager, &m_server}) {
        process->terminate();
        // Three seconds to leave in good order, then a kill; the second wait reaps the process.
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished();
        }
    }
    if (m_previousRuntimeDir.isNull())
        qunsetenv("PIPEWIRE_RUNTIME_DIR");
    else
        qputenv("PIPEWIRE_RUNTIME_DIR", m_previousRuntimeDir);
}

// The program inherits this process's environment and so reaches the private server. A program
// that does not start, takes over 5 seconds, crashes or exits with a code other than 0 gives false
// and leaves output untouched. The call blocks without running the event loop.
bool PipeWireSession::run(const QString& program, const QStringList& arguments, QByteArray* output) const
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

bool PipeWireSession::addSink(const QString& name)
{
    // object.linger keeps the node alive after pw-cli, the client that made it, has exited. The
    // name goes in unquoted, so it must be a single plain word.
    const QString properties = QStringLiteral(
        "{ factory.name=support.null-audio-sink node.name=%1 node.description=%1 media.class=Audio/Sink "
        "object.linger=true audio.position=[FL FR] }").arg(name);
    if (!run(QStringLiteral("pw-cli"), {QStringLiteral("create-node"), QStringLiteral("adapter"), properties}))
        return false;
    return waitUntil([&] { return nodeId(name) >= 0; });
}

void PipeWireSession::removeSink(const QString& name)
{
    run(QStringLiteral("pw-cli"), {QStringLiteral("destroy"), name});
    waitUntil([&] { return nodeId(name) < 0; });
}

bool PipeWireSession::setMetadata(const QString& metadata, const QString& key, const QString& value, const QString& type)
{
    return setMetadata(metadata, 0, key, value, type);
}

bool PipeWireSession::setMetadata(const QString& metadata, int subject, const QString& key, const QString& value,
                                  const QString& type)
{
    // The type is left off when empty instead of being passed as an empty argument.
    QStringList arguments{QStringLiteral("-n"), metadata, QString::number(subject), key, value};
    if (!type.isEmpty())
        arguments << type;
    return run(QStringLiteral("pw-metadata"), arguments);
}

bool PipeWireSession::chooseDefault(const QString& sink)
{
    // Two keys take part: default.configured.audio.sink is the user's wish written here,
    // default.audio.sink is what the session manager settled on. Waiting for the second means
    // streams can already follow the new sink when this returns. Its value is JSON text such as
    // {"name":"real_sink"}, hence contains().
    const QString value = QStringLiteral("{\"name\":\"%1\"}").arg(sink);
    return setMetadata(QStringLiteral("default"), QStringLiteral("default.configured.audio.sink"), value,
                       QStringLiteral("Spa:String:JSON"))
        && waitUntil([&] { return defaultMetadata(0, QStringLiteral("default.audio.sink")).contains(sink); });
}

QProcess* PipeWireSession::play(double frequency, const QString& target)
{
    const QString file = m_dir.filePath(QStringLiteral("tone-%1.wav").arg(frequency));
    // Each frequency is rendered once per session and then reused, so a second play(440.0) starts
    // faster. The tone is 48 kHz stereo at half of full scale and lasts 60 seconds, which bounds
    // how long a test can rely on it.
    if (!QFile::exists(file)) {
        QProcess sox;
        sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"),
                                          QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                                          QStringLiteral("16"), file, QStringLiteral("synth"), QStringLiteral("60"),
                                          QStringLiteral("sine"), QString::number(frequency), QStringLiteral("vol"),
                                          QStringLiteral("0.5")});
        sox.waitForFinished(10000);
    }
    auto player = std::make_unique<QProcess>();
    QStringList arguments;
    // Without a target the session manager picks the sink, and it may move the stream later.
    if (!target.isEmpty())
        arguments << QStringLiteral("--target") << target;
    arguments << file;
    player->setStandardOutputFile(QProcess::nullDevice());
    player->start(QStringLiteral("pw-play"), arguments);
    // Waits for the process only; the stream is linked some time later, so callers poll for it.
    player->waitForStarted();
    m_players.push_back(std::move(player));
    // The session keeps ownership. The pointer stays valid while the vector grows, because the
    // vector holds unique_ptrs, and ends with the session.
    return m_players.back().get();
}

QJsonArray PipeWireSession::dump() const
{
    QByteArray output;
    // A failed run gives an empty array, which the lookups below report as nothing found.
    if (!run(QStringLiteral("pw-dump"), {}, &output))
        return {};
    return QJsonDocument::fromJson(output).array();
}

int PipeWireSession::nodeId(const QString& nodeName) const
{
    for (const auto& value : dump()) {
        const QJsonObject object = value.toObject();
        // Missing keys along the chain give an undefined value and then an empty string, so nodes
        // without a name need no check of their own.
        if (object.value(QLatin1String("type")).toString() == QLatin1String("PipeWire:Interface:Node")
            && object[QLatin1String("info")][QLatin1String("props")][QLatin1String("node.name")].toString() == nodeName)
            return object.value(QLatin1String("id")).toInt();
    }
    return -1;
}

QStringList PipeWireSession::inputsOf(const QString& nodeName) const
{
    // One dump serves both passes, so the ids in the links belong to the nodes collected first.
    const QJsonArray objects = dump();
    QMap<int, QString> names;
    for (const auto& value : objects) {
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1String("type")).toString() == QLatin1String("PipeWire:Interface:Node"))
            names.insert(object.value(QLatin1String("id")).toInt(),
                         object[QLatin1String("info")][QLatin1String("props")][QLatin1String("node.name")].toString());
    }
    QList<int> sources;
    for (const auto& value : objects) {
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1String("type")).toString() != QLatin1String("PipeWire:Interface:Link"))
            continue;
        const QJsonObject info = object.value(QLatin1String("info")).toObject();
        if (names.value(info.value(QLatin1String("input-node-id")).toInt()) != nodeName)
            continue;
        const int source = info.value(QLatin1String("output-node-id")).toInt();
        // A stereo stream has a link per channel, so its node turns up twice. Ids are compared
        // instead of names, so two pw-play processes still count as two inputs.
        if (!sources.contains(source))
            sources << source;
    }
    QStringList inputs;
    for (int source : sources)
        inputs << names.value(source);
    // Sorting makes the result independent of dump order, so tests can compare it with a fixed
    // list.
    inputs.sort();
    return inputs;
}

QString PipeWireSession::defaultMetadata(int subject, const QString& key) const
{
    for (const auto& value : dump()) {
        const QJsonObject object = value.toObject();
        if (object.value(QLatin1String("type")).toString() != QLatin1String("PipeWire:Interface:Metadata")
            || object[QLatin1String("props")][QLatin1String("metadata.name")].toString() != QLatin1String("default"))
            continue;
        for (const auto& entry : object.value(QLatin1String("metadata")).toArray()) {
            const QJsonObject item = entry.toObject();
            if (item.value(QLatin1String("subject")).toInt() != subject || item.value(QLatin1String("key")).toString() != key)
                continue;
            const QJsonValue entryValue = item.value(QLatin1String("value"));
            // pw-dump prints JSON values as objects and others as plain values; both become text
            // here. An object is written compactly, as in {"name":"real_sink"}, so two readings
            // can be compared as strings.
            return entryValue.isObject() ? QString::fromUtf8(QJsonDocument(entryValue.toObject()).toJson(QJsonDocument::Compact))
                                         : entryValue.toVariant().toString();
        }
    }
    return {};
}
