#pragma once

#include "Audio/QueueEntry.h"
#include "Data/EnumCases.h"
#include "Data/Track.h"

#include <QList>
#include <QUuid>

#include <array>
#include <functional>
#include <optional>

namespace sivaro {

// Repeat one repeats only automatic advances; the buttons still move.
enum class RepeatMode { off, all, one };

template <>
struct EnumCases<RepeatMode> {
    static constexpr std::array all{RepeatMode::off, RepeatMode::all, RepeatMode::one};
};

QString rawString(RepeatMode mode);

// What the player plays, in order, with the current entry, shuffle and repeat. A plain value:
// the player edits it on the main thread and hands copies to the decoder. Every operation is
// total: one that does not apply leaves the queue as it was.
//
// Kept by every operation: seq values are distinct and, while shuffle is off, rise from front
// to back (shuffling never touches them, so turning it off restores the order); the current
// entry, when there is one, stands in the queue.
class PlayQueue {
public:
    // Uniform 32-bit words. Injectable so that shuffles can be reproduced.
    using RandomSource = std::function<quint32()>;

    PlayQueue();

    [[nodiscard]] const QList<QueueEntry>& entries() const { return entries_; }
    [[nodiscard]] std::optional<QUuid> currentID() const { return currentID_; }
    [[nodiscard]] bool shuffle() const { return shuffle_; }
    [[nodiscard]] RepeatMode repeatMode() const { return repeatMode_; }
    void setRepeatMode(RepeatMode mode) { repeatMode_ = mode; }
    void setRandomSource(RandomSource source);

    [[nodiscard]] std::optional<qsizetype> currentIndex() const;
    [[nodiscard]] std::optional<QueueEntry> current() const;
    // The entries after the current one; none without a current entry.
    [[nodiscard]] QList<QueueEntry> upNext() const;
    [[nodiscard]] std::optional<QueueEntry> entry(const QUuid& id) const;

    // When the entry `after` ends by itself.
    [[nodiscard]] std::optional<QueueEntry> autoNext(const QUuid& after) const;
    // The next button: wraps in both repeat modes.
    [[nodiscard]] std::optional<QueueEntry> manualNext() const;
    // The previous button: wraps only with repeat all.
    [[nodiscard]] std::optional<QueueEntry> manualPrevious() const;

    // A new queue of these tracks; a start outside the list starts at the first track.
    void replace(const QList<Track>& tracks, qsizetype start);
    void setCurrent(const QUuid& id);
    void setShuffle(bool on);
    // Directly after the current entry (at the front without one), also in the unshuffled order.
    void playNext(const QList<Track>& tracks);
    void append(const QList<Track>& tracks);
    // Never the current entry.
    void remove(const QUuid& id);
    // A list view's move of up-next rows: offsets and destination both count in upNext().
    void moveUpNext(const QList<qsizetype>& offsets, qsizetype destination);
    void clearUpNext();

private:
    void shuffleAroundCurrent();
    void insert(qsizetype position, const QList<Track>& tracks);

    QList<QueueEntry> entries_;
    std::optional<QUuid> currentID_;
    bool shuffle_ = false;
    RepeatMode repeatMode_ = RepeatMode::off;
    RandomSource random_;
};

}  // namespace sivaro
