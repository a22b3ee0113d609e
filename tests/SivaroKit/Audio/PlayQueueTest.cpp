/*
 * Checks the play queue by editing it and comparing the titles that result, written as one string
 * such as "t0 t1 t2". The helpers build tracks from short names and turn entries or a missing
 * entry back into text. The queue keeps two orders, the one being played and the one that comes
 * back when shuffle goes off, so many tests edit while shuffled and then unshuffle to see both.
 * Entries are told apart by their id, not by their track. Tests that depend on shuffling take a
 * seeded random source.
 */
#include "Audio/PlayQueue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <random>

namespace sivaro {
namespace {

// The name serves as title and as part of the path, so different names make different tracks.
Track track(const QString& name)
{
    return Track{.path = QStringLiteral("/music/") + name + QStringLiteral(".flac"), .title = name, .artist = {},
        .album = {}, .durationMs = 1000, .dateAdded = 0, .artworkKey = {}, .artworkURL = {}};
}

QList<Track> tracks(const QStringList& names)
{
    QList<Track> result;
    for (const QString& name : names)
        result.append(track(name));
    return result;
}

QList<Track> fiveTracks()
{
    return tracks({QStringLiteral("t0"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"),
        QStringLiteral("t4")});
}

// The titles in queue order, for readable expectations.
QString order(const QList<QueueEntry>& entries)
{
    // Joined with spaces, so names used in these tests must not contain any.
    QStringList titles;
    for (const QueueEntry& e : entries)
        titles.append(e.track.title);
    return titles.join(QLatin1Char(' '));
}

// "none" is the word that the tables below use for a missing entry.
QString title(const std::optional<QueueEntry>& entry)
{
    return entry ? entry->track.title : QStringLiteral("none");
}

// A reproducible shuffle.
PlayQueue seededQueue(unsigned seed)
{
    PlayQueue queue;
    // Shared, because the function holding it may be copied: all copies then draw from one
    // sequence instead of repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(seed);
    queue.setRandomSource([engine] { return static_cast<quint32>((*engine)()); });
    return queue;
}

TEST(PlayQueue, EmptyQueueHasNothingToPlayAndIgnoresEdits)
{
    PlayQueue queue;
    EXPECT_FALSE(queue.current());
    EXPECT_FALSE(queue.currentIndex());
    EXPECT_TRUE(queue.upNext().isEmpty());
    // With no entries, even the repeating modes have nothing to wrap round to.
    for (const RepeatMode mode : allCases<RepeatMode>()) {
        queue.setRepeatMode(mode);
        EXPECT_FALSE(queue.manualNext());
        EXPECT_FALSE(queue.manualPrevious());
        EXPECT_FALSE(queue.autoNext(QUuid::createUuid()));
    }
    queue.moveUpNext({0}, 1);
    queue.clearUpNext();
    EXPECT_TRUE(queue.entries().isEmpty());

    // Tracks can be queued while nothing is current, but adding them does not make one current.
    queue.playNext(tracks({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(order(queue.entries()), QStringLiteral("a b"));
    EXPECT_FALSE(queue.current());
    queue.replace({}, 0);
    EXPECT_TRUE(queue.entries().isEmpty());
    EXPECT_FALSE(queue.currentID());
}

TEST(PlayQueue, NextAndPreviousFollowTheRepeatMode)
{
    // The modes differ at the ends of the list. Repeat one holds the entry when it finishes by
    // itself, yet a manual next moves on and even wraps from t4 to t0, while a manual previous at
    // t0 gives none. Only repeat all wraps backwards, from t0 to t4.
    const struct {
        RepeatMode mode;
        qsizetype current;
        const char* autoNext;
        const char* manualNext;
        const char* manualPrevious;
    } cases[] = {
        {RepeatMode::off, 0, "t1", "t1", "none"},
        {RepeatMode::off, 2, "t3", "t3", "t1"},
        {RepeatMode::off, 4, "none", "none", "t3"},
        {RepeatMode::all, 0, "t1", "t1", "t4"},
        {RepeatMode::all, 2, "t3", "t3", "t1"},
        {RepeatMode::all, 4, "t0", "t0", "t3"},
        {RepeatMode::one, 0, "t0", "t1", "none"},
        {RepeatMode::one, 2, "t2", "t3", "t1"},
        {RepeatMode::one, 4, "t4", "t0", "t3"},
    };
    for (const auto& c : cases) {
        PlayQueue queue;
        queue.replace(fiveTracks(), c.current);
        queue.setRepeatMode(c.mode);
        const QString label = rawString(c.mode) + QStringLiteral(" at ") + QString::number(c.current);
        EXPECT_EQ(title(queue.autoNext(*queue.currentID())), QString::fromUtf8(c.autoNext)) << label.toStdString();
        EXPECT_EQ(title(queue.manualNext()), QString::fromUtf8(c.manualNext)) << label.toStdString();
        EXPECT_EQ(title(queue.manualPrevious()), QString::fromUtf8(c.manualPrevious)) << label.toStdString();
    }
}

TEST(PlayQueue, AutoNextOfAnEntryNoLongerQueuedIsNone)
{
    PlayQueue queue;
    queue.replace(fiveTracks(), 0);
    // Under repeat all every queued entry has a successor, so an empty answer can only come from
    // the unknown id.
    queue.setRepeatMode(RepeatMode::all);
    EXPECT_FALSE(queue.autoNext(QUuid::createUuid()));
}

TEST(PlayQueue, ReplaceStartsOutsideTheListAtTheFirstTrack)
{
    PlayQueue queue;
    // The valid places are 0 to 4. Both 7 and -1 fall back to the first track and are not moved to
    // the nearest end.
    queue.replace(fiveTracks(), 7);
    EXPECT_EQ(title(queue.current()), QStringLiteral("t0"));
    queue.replace(fiveTracks(), -1);
    EXPECT_EQ(title(queue.current()), QStringLiteral("t0"));
    queue.replace(fiveTracks(), 3);
    EXPECT_EQ(title(queue.current()), QStringLiteral("t3"));
    EXPECT_EQ(order(queue.upNext()), QStringLiteral("t4"));
}

TEST(PlayQueue, ShuffleKeepsTheCurrentEntryFirstAndUnshuffleRestoresTheOrder)
{
    PlayQueue queue = seededQueue(7);
    queue.setShuffle(true);
    // Shuffle is already on here, so replace() itself has to shuffle, and an index outside the
    // list still picks t0.
    queue.replace(fiveTracks(), 7);
    EXPECT_EQ(queue.currentIndex(), 0);
    EXPECT_EQ(title(queue.current()), QStringLiteral("t0"));

    queue.replace(fiveTracks(), 2);
    const QUuid current = *queue.currentID();
    // t2 was chosen at place 2 but is moved to the front, which leaves all the others in up next.
    EXPECT_EQ(queue.currentIndex(), 0);
    EXPECT_EQ(queue.entries().size(), 5);
    queue.setShuffle(false);
    EXPECT_EQ(order(queue.entries()), QStringLiteral("t0 t1 t2 t3 t4"));
    // Turning shuffle off changes the entry's place, not its id.
    EXPECT_EQ(queue.currentID(), current);
}

TEST(PlayQueue, ShuffleDrawsEveryOrderOfTheRest)
{
    // Uniform over the 6 orders of the three entries behind the current one.
    PlayQueue queue = seededQueue(42);
    queue.replace(tracks({QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}), 0);
    QHash<QString, int> seen;
    constexpr int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        queue.setShuffle(true);
        ++seen[order(queue.upNext())];
        // Goes back to the same starting order, so that the rounds do not build on one another.
        queue.setShuffle(false);
    }
    // Needed besides the loop, because an order that was never drawn has no count there to fail.
    EXPECT_EQ(seen.size(), 6);
    // 1000 draws are expected for each order, with a standard deviation of about 29, so 150 is
    // more than five of them. The seed makes the counts the same on each run.
    for (const int count : seen)
        EXPECT_NEAR(count, rounds / 6, 150);
}

TEST(PlayQueue, PlayNextInsertsAfterTheCurrentEntryAlsoInTheUnshuffledOrder)
{
    PlayQueue plain;
    plain.replace(fiveTracks(), 1);
    plain.playNext(tracks({QStringLiteral("n0"), QStringLiteral("n1")}));
    EXPECT_EQ(order(plain.entries()), QStringLiteral("t0 t1 n0 n1 t2 t3 t4"));

    PlayQueue shuffled = seededQueue(3);
    shuffled.replace(fiveTracks(), 2);
    shuffled.setShuffle(true);
    shuffled.playNext(tracks({QStringLiteral("n0"), QStringLiteral("n1")}));
    // The first five characters are "n0 n1". What follows them depends on the shuffle.
    EXPECT_EQ(order(shuffled.upNext()).left(5), QStringLiteral("n0 n1"));
    shuffled.setShuffle(false);
    // The new tracks stand behind t2, the current entry, in the restored order too, and not at its
    // end.
    EXPECT_EQ(order(shuffled.entries()), QStringLiteral("t0 t1 t2 n0 n1 t3 t4"));
    EXPECT_EQ(title(shuffled.current()), QStringLiteral("t2"));
}

TEST(PlayQueue, AppendFollowsTheLargestPlaceEvenWhileShuffled)
{
    PlayQueue queue = seededQueue(5);
    queue.replace(fiveTracks(), 0);
    queue.setShuffle(true);
    queue.append(tracks({QStringLiteral("a")}));
    // Last in the shuffled order, and below also last in the restored one.
    EXPECT_EQ(queue.entries().last().track.title, QStringLiteral("a"));
    queue.setShuffle(false);
    EXPECT_EQ(order(queue.entries()), QStringLiteral("t0 t1 t2 t3 t4 a"));
}

TEST(PlayQueue, TheSameTrackTwiceMakesTwoEntries)
{
    PlayQueue queue;
    queue.replace(tracks({QStringLiteral("a")}), 0);
    queue.append(tracks({QStringLiteral("b"), QStringLiteral("b")}));
    // A copy, so the ids can still be compared after the removal.
    const QList<QueueEntry> entries = queue.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_NE(entries[1].id, entries[2].id);
    queue.remove(entries[1].id);
    EXPECT_EQ(order(queue.entries()), QStringLiteral("a b"));
    // The second "b" is the one that stays, which the titles alone could not show.
    EXPECT_EQ(queue.entries()[1].id, entries[2].id);
}

TEST(PlayQueue, RemovingTheCurrentEntryChangesNothing)
{
    PlayQueue queue;
    queue.replace(fiveTracks(), 2);
    const QList<QueueEntry> before = queue.entries();
    // Removing the current entry is refused, and an unknown id is ignored, both here and in
    // setCurrent().
    queue.remove(*queue.currentID());
    queue.remove(QUuid::createUuid());
    EXPECT_EQ(queue.entries(), before);
    queue.setCurrent(QUuid::createUuid());
    EXPECT_EQ(title(queue.current()), QStringLiteral("t2"));
}

TEST(PlayQueue, MoveUpNextFollowsListMoveSemantics)
{
    // The destination is a gap in the list as it was before the move. Taking offset 0 to 3 puts e0
    // in front of e3, and 1 and 3 to 1 gives e0, then e1 e3, then e2 e4. A destination of 99 means
    // the end, and an offset of 9 matches nothing and is ignored.
    const struct {
        QList<qsizetype> offsets;
        qsizetype destination;
        const char* upNext;
    } cases[] = {
        {{0}, 3, "e1 e2 e0 e3 e4"},
        {{4}, 0, "e4 e0 e1 e2 e3"},
        {{0, 2}, 5, "e1 e3 e4 e0 e2"},
        {{1, 3}, 1, "e0 e1 e3 e2 e4"},
        {{2}, 2, "e0 e1 e2 e3 e4"},
        {{0}, 99, "e1 e2 e3 e4 e0"},
        {{9}, 0, "e0 e1 e2 e3 e4"},
    };
    for (const auto& c : cases) {
        PlayQueue queue;
        queue.replace(tracks({QStringLiteral("c"), QStringLiteral("e0"), QStringLiteral("e1"), QStringLiteral("e2"),
                          QStringLiteral("e3"), QStringLiteral("e4")}),
            0);
        queue.moveUpNext(c.offsets, c.destination);
        EXPECT_EQ(order(queue.upNext()), QString::fromUtf8(c.upNext)) << c.destination;
        // Unshuffled, the move becomes the order that shuffle-off restores.
        queue.setShuffle(true);
        // The queue has no seed here, as the shuffled order in between does not matter.
        queue.setShuffle(false);
        EXPECT_EQ(order(queue.upNext()), QString::fromUtf8(c.upNext)) << c.destination;
    }
}

TEST(PlayQueue, MoveWhileShuffledIsForgottenWhenShuffleGoesOff)
{
    PlayQueue queue = seededQueue(11);
    queue.replace(fiveTracks(), 0);
    queue.setShuffle(true);
    const QString shuffled = order(queue.upNext());
    // Takes the first of four to the end. Their titles differ, so the order changes whatever the
    // shuffle drew.
    queue.moveUpNext({0}, 4);
    EXPECT_NE(order(queue.upNext()), shuffled);
    queue.setShuffle(false);
    EXPECT_EQ(order(queue.entries()), QStringLiteral("t0 t1 t2 t3 t4"));
}

TEST(PlayQueue, ClearUpNextKeepsTheCurrentEntryAndThoseBefore)
{
    PlayQueue queue;
    queue.replace(fiveTracks(), 2);
    queue.clearUpNext();
    // t0 and t1 have been passed already and stay, so going back remains possible.
    EXPECT_EQ(order(queue.entries()), QStringLiteral("t0 t1 t2"));
    EXPECT_EQ(title(queue.current()), QStringLiteral("t2"));
}

}  // namespace
}  // namespace sivaro
