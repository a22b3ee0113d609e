#pragma once

#include "Platform/PipeWireGraph.h"
#include "Platform/PipeWireLoop.h"

#include <QObject>

#include <memory>

struct pw_core;

namespace sivaro {

// The process's one connection to the PipeWire server: a thread loop, its core, and a cache of
// the registry (nodes, devices, clients, the "default" and "settings" metadata) that the main thread
// reads as a snapshot.
//
// Threads: every member is called on the main thread. The registry's events arrive on the
// loop's thread and are handed to the main thread in order, so graph() and the signals change
// only between main-thread events; sync() waits for the server and then applies what it sent.
// Streams are created on loop() with core() while a PipeWireLoop::Lock is held.
class PipeWireCore final : public QObject {
    Q_OBJECT

public:
    // The instance every part of the process shares; made on first use.
    static std::shared_ptr<PipeWireCore> shared();

    PipeWireCore();
    ~PipeWireCore() override;

    // Connects when not connected; 0 or a negative errno.
    int connect();
    [[nodiscard]] bool connected() const;

    // One round trip to the server (bounded by `milliseconds`) repeated until the objects it
    // announced have also sent their properties and formats; false on a time-out.
    bool sync(int milliseconds = 1000);

    [[nodiscard]] const PipeWireGraph& graph() const { return m_graph; }

    // Sets a property of the named metadata; an empty `value` deletes it. False when that
    // metadata is not there.
    bool setMetadata(const QString& name, uint32_t subject, const QString& key, const QString& type,
                     const QString& value);

    // Runs `function(data)` on PipeWire's real-time data thread and returns once it has run, so
    // no process callback is running while it does. Nothing happens when not connected.
    void runOnDataThread(void (*function)(void*), void* data);

    // Valid while connected; touch only under PipeWireLoop::Lock.
    [[nodiscard]] PipeWireLoop& loop();
    [[nodiscard]] pw_core* core() const;

signals:
    void nodeChanged(uint32_t id);
    void nodeRemoved(uint32_t id);
    void deviceChanged(uint32_t id);
    void clientChanged(uint32_t id);
    void metadataChanged(const QString& name, uint32_t subject, const QString& key);
    // The server went away. Emitted while the old connection still exists, so that streams made
    // on it can be destroyed; afterwards the graph is empty until connect() succeeds again.
    void connectionLost();

private:
    struct Session;
    friend struct Session;

    void disconnect();

    std::unique_ptr<PipeWireLoop> m_loop;
    std::unique_ptr<Session> m_session;
    PipeWireGraph m_graph;
};

}  // namespace sivaro
