#pragma once

#include <QJsonArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// A PipeWire server with WirePlumber of the test's own, with no device at all until the test
// adds null sinks. The test process and every program it starts talk to this server only, so
// a test may change the default sink and the forced clock rate without disturbing other tests.
// Construct it before anything connects to PipeWire.
class PipeWireSession {
public:
    PipeWireSession();
    ~PipeWireSession();
    PipeWireSession(const PipeWireSession&) = delete;
    PipeWireSession& operator=(const PipeWireSession&) = delete;

    // False when the server or WirePlumber did not come up.
    [[nodiscard]] bool ready() const { return m_ready; }

    // Adds a null sink and waits until it is there; false when it does not appear.
    bool addSink(const QString& name);
    void removeSink(const QString& name);
    // pw-metadata -n METADATA 0 KEY VALUE [TYPE]
    bool setMetadata(const QString& metadata, const QString& key, const QString& value, const QString& type = {});
    bool setMetadata(const QString& metadata, int subject, const QString& key, const QString& value,
                     const QString& type = {});
    // Makes `sink` the user's chosen default and waits until the session follows.
    bool chooseDefault(const QString& sink);

    // Plays a sine from a program of its own (pw-play) until the session ends or stop().
    QProcess* play(double frequency, const QString& target = {});

    // The server's objects, as pw-dump prints them.
    [[nodiscard]] QJsonArray dump() const;
    // The id of the node with that node.name, or -1.
    [[nodiscard]] int nodeId(const QString& nodeName) const;
    // Names of the nodes whose output ports feed `nodeName`'s input ports, one per node, sorted.
    [[nodiscard]] QStringList inputsOf(const QString& nodeName) const;
    // The value of a "default" metadata entry, empty when absent.
    [[nodiscard]] QString defaultMetadata(int subject, const QString& key) const;

private:
    bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) const;

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_manager;
    std::vector<std::unique_ptr<QProcess>> m_players;
    QByteArray m_previousRuntimeDir;
    bool m_ready = false;
};

// Polls `done` while the event loop runs, for up to `milliseconds`.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000);
