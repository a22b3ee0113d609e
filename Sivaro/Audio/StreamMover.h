#pragma once

#include "Platform/PipeWireCore.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>

namespace sivaro {

// Moves every other program's playback stream into the effect sink by giving it a
// target.object in the session's "default" metadata, including streams that start later, and
// moves them back by restoring what that key held before. The session's default sink is
// never touched. Sivaro's own streams (those of this process, as the server identified its
// client) stay where they are.
//
// Threads: main thread only.
class StreamMover final : public QObject {
    Q_OBJECT

public:
    explicit StreamMover(std::shared_ptr<PipeWireCore> core, QObject* parent = nullptr);
    ~StreamMover() override;

    // Removes entries pointing at the effect sink that no running mover set (left behind by a
    // process that was killed); returns how many it removed.
    static int cleanStale(PipeWireCore& core);

    // False when the session has no "default" metadata.
    bool start();
    void stop();
    [[nodiscard]] bool moving() const { return m_moving; }

private:
    void consider(uint32_t node);

    std::shared_ptr<PipeWireCore> m_core;
    // node -> what its target.object held before the move (none: nothing)
    std::map<uint32_t, std::optional<QString>> m_moved;
    bool m_moving = false;
};

}  // namespace sivaro
