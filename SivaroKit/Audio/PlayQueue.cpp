/*
 * Keeps the play order as a list of entries, each with an id of its own, so one track can stand in
 * it twice. The current entry is remembered by id, not by index, so edits that move entries need
 * not adjust it. Each entry's seq holds the unshuffled order: inserting, appending and unshuffled
 * moves maintain it, and turning shuffle off sorts by it. The next and previous queries only name
 * an entry; setCurrent() makes the step.
 */
#include "Audio/PlayQueue.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace sivaro {

namespace {

// Adapts a RandomSource to what std::shuffle expects of a generator.
struct RandomBits {
    using result_type = quint32;
    // The source must fill this whole range evenly, or shuffles become biased.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() const { return source(); }

    // Refers to the queue's own source, so the adapter must not outlive the shuffle it is made
    // for.
    const PlayQueue::RandomSource& source;
};

QueueEntry newEntry(const Track& track, qint64 seq)
{
    return QueueEntry{.id = QUuid::createUuid(), .track = track, .seq = seq};
}

}  // namespace

QString rawString(RepeatMode mode)
{
    switch (mode) {
    case RepeatMode::off:
        return QStringLiteral("off");
    case RepeatMode::all:
        return QStringLiteral("all");
    case RepeatMode::one:
        return QStringLiteral("one");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

PlayQueue::PlayQueue()
    : random_([] { return QRandomGenerator::global()->generate(); })
{
}

void PlayQueue::setRandomSource(RandomSource source)
{
    random_ = std::move(source);
}

std::optional<qsizetype> PlayQueue::currentIndex() const
{
    if (!currentID_)
        return std::nullopt;
    const auto found = std::find_if(
        entries_.begin(), entries_.end(), [this](const QueueEntry& e) { return e.id == *currentID_; });
    if (found == entries_.end())
        return std::nullopt;
    return found - entries_.begin();
}

std::optional<QueueEntry> PlayQueue::current() const
{
    if (const auto index = currentIndex())
        return entries_[*index];
    return std::nullopt;
}

QList<QueueEntry> PlayQueue::upNext() const
{
    if (const auto index = currentIndex())
        return entries_.mid(*index + 1);
    return {};
}

std::optional<QueueEntry> PlayQueue::entry(const QUuid& id) const
{
    for (const QueueEntry& e : entries_) {
        if (e.id == id)
            return e;
    }
    return std::nullopt;
}

// Looks from the given entry, which need not be the current one. An id that is no longer in the
// queue has no successor.
std::optional<QueueEntry> PlayQueue::autoNext(const QUuid& after) const
{
    const auto found
        = std::find_if(entries_.begin(), entries_.end(), [&after](const QueueEntry& e) { return e.id == after; });
    if (found == entries_.end())
        return std::nullopt;
    if (repeatMode_ == RepeatMode::one)
        return *found;
    if (found + 1 != entries_.end())
        return *(found + 1);
    // In a queue of one entry this gives the same entry again.
    if (repeatMode_ == RepeatMode::all)
        return entries_.first();
    return std::nullopt;
}

std::optional<QueueEntry> PlayQueue::manualNext() const
{
    const auto index = currentIndex();
    if (!index)
        return std::nullopt;
    if (*index + 1 < entries_.size())
        return entries_[*index + 1];
    // Repeat one passes this test too and wraps to the front.
    if (repeatMode_ == RepeatMode::off)
        return std::nullopt;
    return entries_.first();
}

std::optional<QueueEntry> PlayQueue::manualPrevious() const
{
    const auto index = currentIndex();
    if (!index)
        return std::nullopt;
    if (*index > 0)
        return entries_[*index - 1];
    if (repeatMode_ == RepeatMode::all)
        return entries_.last();
    return std::nullopt;
}

void PlayQueue::replace(const QList<Track>& tracks, qsizetype start)
{
    entries_.clear();
    entries_.reserve(tracks.size());
    // seq starts as the index in the given list, before any shuffling, so the list's order can be
    // restored.
    for (qsizetype i = 0; i < tracks.size(); ++i)
        entries_.append(newEntry(tracks[i], i));
    currentID_.reset();
    if (!entries_.isEmpty())
        currentID_ = entries_[start >= 0 && start < entries_.size() ? start : 0].id;
    // Shuffle stays on across a new list; the chosen start track then moves to the front.
    if (shuffle_)
        shuffleAroundCurrent();
}

void PlayQueue::setCurrent(const QUuid& id)
{
    if (entry(id))
        currentID_ = id;
}

void PlayQueue::setShuffle(bool on)
{
    if (on == shuffle_)
        return;
    shuffle_ = on;
    if (on) {
        shuffleAroundCurrent();
    } else {
        std::stable_sort(
            entries_.begin(), entries_.end(), [](const QueueEntry& a, const QueueEntry& b) { return a.seq < b.seq; });
    }
}

// Brings the current entry to the front and shuffles the others behind it. With C current, A B C D
// becomes C A B D, and then A B D are shuffled. Without a current entry the whole list is
// shuffled.
void PlayQueue::shuffleAroundCurrent()
{
    auto rest = entries_.begin();
    if (const auto index = currentIndex()) {
        std::rotate(entries_.begin(), entries_.begin() + *index, entries_.begin() + *index + 1);
        ++rest;
    }
    std::shuffle(rest, entries_.end(), RandomBits{random_});
}

void PlayQueue::playNext(const QList<Track>& tracks)
{
    const auto index = currentIndex();
    insert(index ? *index + 1 : 0, tracks);
}

void PlayQueue::insert(qsizetype position, const QList<Track>& tracks)
{
    if (tracks.isEmpty())
        return;
    // Makes room in the unshuffled order right after the entry before the position. With seq 0 1 2
    // and two tracks inserted at position 1, before is 0, the old 1 and 2 become 3 and 4, and the
    // new entries get 1 and 2. At the front, before is -1 and every entry moves up.
    const qint64 before = position > 0 ? entries_[position - 1].seq : -1;
    const auto count = static_cast<qint64>(tracks.size());
    for (QueueEntry& e : entries_) {
        if (e.seq > before)
            e.seq += count;
    }
    for (qsizetype i = 0; i < tracks.size(); ++i)
        entries_.insert(position + i, newEntry(tracks[i], before + 1 + i));
}

void PlayQueue::append(const QList<Track>& tracks)
{
    // In a shuffled queue the last entry need not have the highest seq, so all are searched.
    qint64 next = 0;
    for (const QueueEntry& e : entries_)
        next = std::max(next, e.seq + 1);
    for (const Track& track : tracks)
        entries_.append(newEntry(track, next++));
}

void PlayQueue::remove(const QUuid& id)
{
    // Removing the current entry would leave currentID_ pointing at nothing in the list.
    if (currentID_ == id)
        return;
    entries_.removeIf([&id](const QueueEntry& e) { return e.id == id; });
}

void PlayQueue::moveUpNext(const QList<qsizetype>& offsets, qsizetype destination)
{
    const auto index = currentIndex();
    if (!index)
        return;
    // Sorted for the binary search below, and without duplicates so that the count of offsets
    // below the destination is right.
    QList<qsizetype> given = offsets;
    given.removeIf([](qsizetype offset) { return offset < 0; });
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());

    const QList<QueueEntry> upcoming = entries_.mid(*index + 1);
    QList<QueueEntry> taken;
    QList<QueueEntry> remaining;
    for (qsizetype i = 0; i < upcoming.size(); ++i)
        (std::binary_search(given.begin(), given.end(), i) ? taken : remaining).append(upcoming[i]);

    // The destination counts rows before the move, so taken rows above it are subtracted. Moving
    // row 0 of A B C D to 3 gives target 2 in B C D, hence B C A D.
    const auto below = std::count_if(given.begin(), given.end(), [destination](qsizetype o) { return o < destination; });
    const qsizetype target = std::clamp<qsizetype>(destination - below, 0, remaining.size());
    for (qsizetype i = 0; i < taken.size(); ++i)
        remaining.insert(target + i, taken[i]);

    entries_.resize(*index + 1);
    entries_.append(remaining);
    // Unshuffled, the new order becomes the order to keep. While shuffled, seq stays as it is and
    // the move is gone once shuffle is turned off.
    if (!shuffle_) {
        for (qsizetype i = 0; i < entries_.size(); ++i)
            entries_[i].seq = i;
    }
}

void PlayQueue::clearUpNext()
{
    if (const auto index = currentIndex())
        entries_.resize(*index + 1);
}

}  // namespace sivaro
