/*
 * Tests the panel that lists what plays next, together with the summary of the queue's length.
 * showQueue loads made-up tracks into the player and shows the panel; tests then send mouse or
 * drag events to the list's viewport. Results are read on both sides, from the player's queue and
 * from the panel, since the two must agree after each change.
 */
#include "LibraryFixture.h"

#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Player/QueuePanel.h"
#include "Views/Player/QueueRowPainter.h"
#include "Views/Player/QueueSummary.h"
#include "Views/Player/UpNextListView.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

using namespace sivaro;

namespace {

// Builds a track in memory only; no file is written at its path. The title also forms the path, so
// different titles give different tracks.
Track song(const QString& title, qint64 durationMs)
{
    Track track;
    track.path = QStringLiteral("/music/") + title + QStringLiteral(".flac");
    track.title = title;
    track.artist = QStringLiteral("Artist");
    track.durationMs = durationMs;
    return track;
}

class QueuePanelTest : public LibraryFixture {
protected:
    // The first name becomes the current entry and the others fill the list, so row 0 shows the
    // second name. Each track lasts one minute.
    void showQueue(const QList<QString>& names, bool playing = true)
    {
        QList<Track> tracks;
        for (const QString& name : names)
            tracks.append(song(name, 60000));
        player().load(tracks, 0, playing);
        panel_ = std::make_unique<QueuePanel>(model());
        panel_->resize(QueuePanel::kWidth, 600);
        panel_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
    }

    UpNextListView& list() { return panel_->upNext(); }
    // Point in the middle of a row's width at a given share of its height: 0 is the top edge and
    // 0.5 the middle. The share matters for drops, where the upper and lower parts of a row lead
    // to different gaps.
    QPoint rowPoint(int row, double fraction) const
    {
        const QRect box = panel_->upNext().visualRect(panel_->upNext().entries().index(row));
        return {box.center().x(), box.top() + int(box.height() * fraction)};
    }

    std::unique_ptr<QueuePanel> panel_;
};

}  // namespace

TEST(QueueSummary, CountsTheCurrentEntryAndWholeMinutes)
{
    struct Case {
        QList<qint64> durations;
        qsizetype count;
        qint64 minutes;
    };
    // Durations are added up and rounded down: 200000 ms is 3 min 20 s and gives 3, with 60000
    // more it is 4 min 20 s and gives 4, and 20000 + 30000 ms stays below a minute and gives 0.
    const Case cases[] = {{{}, 0, 0}, {{200000}, 1, 3}, {{200000, 60000}, 2, 4}, {{20000, 30000}, 2, 0}};
    for (const Case& c : cases) {
        PlayQueue queue;
        QList<Track> tracks;
        for (const qint64 ms : c.durations)
            tracks.append(song(QString::number(tracks.size()), ms));
        queue.replace(tracks, 0);
        const QueueSummary summary = QueueSummary::of(queue);
        EXPECT_EQ(summary.count, c.count);
        EXPECT_EQ(summary.minutes, c.minutes);
    }
}

TEST_F(QueuePanelTest, DroppingTheFirstRowBelowTheThirdMovesItToOffsetThree)
{
    showQueue({"now", "a", "b", "c", "d"});
    // Low in the third row, so the target is the gap after it, offset 3.
    const QPoint below = rowPoint(2, 0.8);
    EXPECT_EQ(list().destinationFor(below), 3);
    QMimeData data;
    // The payload is the dragged row's number as decimal text, here the first row.
    data.setData(UpNextListView::kMimeType, "0");
    // The application hands drops only to the widget that took the drag's entry.
    QDragEnterEvent enter(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list().viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list().viewport(), &move);
    EXPECT_EQ(list().dropIndicator(), 3);
    QDropEvent drop(QPointF(below), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list().viewport(), &drop);
    ASSERT_FALSE(player().calls.isEmpty());
    EXPECT_EQ(player().calls.last(), QStringLiteral("moveUpNext 0 to 3"));
    // Offsets count the gaps while the dragged row is still in place. Gap 3 lies between "c" and
    // "d", so "a" ends up third, at index 2, once it has left the front.
    EXPECT_EQ(titles(player().queue().upNext()), (QStringList{"b", "c", "a", "d"}));
    EXPECT_EQ(titles(list().entries().entries()), (QStringList{"b", "c", "a", "d"}));
    // High in the second row, the target is the gap before it.
    EXPECT_EQ(list().destinationFor(rowPoint(1, 0.2)), 1);
}

TEST_F(QueuePanelTest, AForeignDropIsRefused)
{
    showQueue({"now", "a", "b"});
    QMimeData data;
    // Carries file URLs but not the list's own MIME type, so the drag must be turned down on
    // entering.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/music/x.flac"))});
    QDragEnterEvent enter(rowPoint(0, 0.5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list().viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(titles(player().queue().upNext()), (QStringList{"a", "b"}));
}

TEST_F(QueuePanelTest, TheRemoveButtonRemovesOnlyItsRowAndClearEmptiesUpNext)
{
    showQueue({"now", "a", "b", "c"});
    // Row 1 is "b", as the current entry "now" is not in the list.
    const QRect row = list().rowRect(1);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, Qt::NoModifier,
        QueueRowPainter::removeRect(row).center().toPoint());
    EXPECT_EQ(titles(player().queue().upNext()), (QStringList{"a", "c"}));
    EXPECT_EQ(player().queue().current()->track.title, QStringLiteral("now"));
    EXPECT_TRUE(panel_->clearButton().isVisible());

    QTest::mouseClick(&panel_->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(player().queue().upNext().isEmpty());
    EXPECT_EQ(player().queue().current()->track.title, QStringLiteral("now"));
    EXPECT_FALSE(panel_->clearButton().isVisible());
    EXPECT_TRUE(panel_->nothingUpNext().isVisible());
    // Only the current entry is left, and its 60000 ms make one whole minute.
    EXPECT_EQ(panel_->countLabel().text(), LP("count_songs_minutes", 1, qint64(1), qint64(1)));
}

TEST_F(QueuePanelTest, ADoubleClickOnTheThirdRowMakesItCurrentAndListsOnlyWhatFollows)
{
    // Loaded paused, so that playing afterwards can only result from the double click.
    showQueue({"now", "a", "b", "c", "d"}, false);
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(2, 0.5));
    EXPECT_EQ(player().queue().current()->track.title, QStringLiteral("c"));
    EXPECT_TRUE(player().isPlaying());
    // The skipped "a" and "b" are no longer listed, only what comes after the new current entry.
    EXPECT_EQ(titles(list().entries().entries()), (QStringList{"d"}));
}
