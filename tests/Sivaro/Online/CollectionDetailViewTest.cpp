/*
 * Drives the detail page of one collection against a fake service that answers only when told, and
 * checks what the page then shows and which calls it sends. The fixture's open() builds a page and
 * hands it a collection at once, so a test can read the widgets on its next line. Widgets are
 * looked up inside the content of the load view, which may be null while there is nothing to show.
 * Playback is judged by the text of the service's log. The failure test builds its page by hand,
 * because open() answers with success.
 */
#include "CatalogueFixture.h"
#include "CatalogueTestData.h"
#include "FakeOnlineService.h"
#include "QtPrinters.h"

#include "Data/L10n.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Components/ClampedText.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/ShuffleButton.h"
#include "Views/Online/TrackList.h"

#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QTest>

using namespace sivaro;
using namespace CatalogueTestData;

namespace {

// One fake service serves each page that a test opens in turn, so its log grows from page to page.
class CollectionDetailViewTest : public CatalogueFixture {
protected:
    void TearDown() override
    {
        // The page goes first, so callers that are still waiting resume after it is gone.
        // completeAll then ends their calls, which the destructor of the fake would otherwise
        // report as a failure.
        page_.reset();
        online_.completeAll();
        CatalogueFixture::TearDown();
    }

    // The page of "late", shown, with its load answered by `answer`.
    CollectionDetailView& open(const CloudCollection& answer)
    {
        page_ = std::make_unique<CollectionDetailView>(model(), online_, QStringLiteral("late"), [this] { ++backs_; });
        page_->resize(1000, 760);
        page_->show();
        EXPECT_EQ(online_.log().last(), QStringLiteral("collection(late)"));
        // The log may hold the loads of earlier pages, so the newest one is completed. complete()
        // resumes the caller before it returns, which is why no event loop has to run before the
        // checks.
        online_.complete(online_.callsOf(QStringLiteral("collection")).last(), LoadState<CloudCollection>::ok(answer));
        return *page_;
    }

    template <typename T>
    T* find(const QString& name = {}) const
    {
        // An empty name matches a child of type T whatever it is called. Null means either no
        // content or no such widget, so a null result alone does not tell the two apart.
        return page_->loadView().content() ? page_->loadView().content()->findChild<T*>(name) : nullptr;
    }

    // Declared before page_, so that it outlives the page that holds a reference to it.
    FakeOnlineService online_;
    std::unique_ptr<CollectionDetailView> page_;
    int backs_ = 0;
};

TEST_F(CollectionDetailViewTest, TheHeaderShowsKindCountDescriptionAndButtonsByTheRules)
{
    struct Case {
        QString kind;
        int tracks;
        qint64 trackCount;
        std::optional<QString> description;
        std::optional<QString> mode;
        // What shows.
        QString kindLabel;
        std::optional<qint64> count;
        bool description_;
        bool buttons;
        QString chipIcon;  // empty: no chip
    };
    // Kinds match in any case, and "Mix" or an empty kind gets the album label. The number of
    // loaded tracks wins over trackCount (2 against 9 gives 2); trackCount is used when no track
    // came (0 and 12 give 12), and 0 with 0 gives no count. A description of mere white space is
    // dropped, while "  spaced  " keeps its spaces.
    const QList<Case> table {
        {QStringLiteral("playlist"), 3, 3, QStringLiteral("  spaced  "), QStringLiteral("ORBIT"),
            L("online_kind_playlist"), 3, true, true, QStringLiteral("person.wave.2.fill")},
        {QStringLiteral("PLAYLIST"), 2, 9, std::nullopt, QStringLiteral("7.1"), L("online_kind_playlist"), 2, false,
            true, QStringLiteral("hifispeaker.2")},
        {QStringLiteral("Album"), 0, 0, QStringLiteral(" \n "), std::nullopt, L("online_kind_album"), std::nullopt,
            false, false, {}},
        {QString(), 0, 12, std::nullopt, QStringLiteral("8d"), L("online_kind_album"), 12, false, false, {}},
        {QStringLiteral("Mix"), 1, 1, std::nullopt, QStringLiteral("off"), L("online_kind_album"), 1, false, true, {}},
    };
    for (const Case& c : table) {
        CloudCollection answer = cloudCollection(QStringLiteral("late"), cloudTracks(QStringLiteral("t"), c.tracks), c.mode);
        answer.kind = c.kind;
        answer.trackCount = c.trackCount;
        answer.description = c.description;
        open(answer);
        SCOPED_TRACE(c.kind.toStdString() + " " + std::to_string(c.tracks));
        // Stops the test here if there is no content, because the next line dereferences what
        // find() returns.
        ASSERT_EQ(page_->loadView().look(), OnlineLoadView::Look::content);
        EXPECT_EQ(find<SectionLabel>()->text(), c.kindLabel.toUpper());
        auto* count = find<QLabel>(QStringLiteral("songCount"));
        // Comparing optionals covers both faults in one check: a label that should not exist and a
        // label with the wrong text.
        EXPECT_EQ(count ? std::optional<QString>(count->text()) : std::nullopt,
            c.count ? std::optional<QString>(LP("count_songs", *c.count, *c.count)) : std::nullopt);
        auto* description = find<ClampedText>(QStringLiteral("description"));
        EXPECT_EQ(description != nullptr, c.description_);
        if (description) {
            EXPECT_EQ(description->text(), *c.description);
        }
        // Visibility is asked relative to the page, so it does not depend on the window being on
        // screen. A button that does not exist counts as not shown.
        const auto shown = [this](QWidget* widget) { return widget && widget->isVisibleTo(page_.get()); };
        EXPECT_EQ(shown(find<PrimaryButton>(QStringLiteral("playAll"))), c.buttons);
        EXPECT_EQ(shown(find<ShuffleButton>()), c.buttons);
        EXPECT_EQ(find<EmptyState>() != nullptr, c.tracks == 0);
        // A missing chip is right only in rows without an icon; a chip that appears in such a row
        // fails on its symbol.
        if (SChip* chip = page_->modeChip()) {
            EXPECT_EQ(chip->symbol(), c.chipIcon);
        } else {
            EXPECT_TRUE(c.chipIcon.isEmpty());
        }
    }
}

TEST_F(CollectionDetailViewTest, ALongDescriptionStopsAfterFourLinesAndNoWiderThan560)
{
    CloudCollection answer = cloudCollection(QStringLiteral("late"), cloudTracks(QStringLiteral("t"), 1));
    // Twenty copies of 55 characters make 1100, far more than four lines of 560 pixels hold.
    answer.description = QStringLiteral("Night rain over the harbour, slow piano and tape hiss. ").repeated(20);
    open(answer);
    auto* description = find<ClampedText>(QStringLiteral("description"));
    ASSERT_NE(description, nullptr);
    EXPECT_LE(description->width(), 560);
    const QStringList lines = description->lines(description->width());
    ASSERT_EQ(lines.size(), 4);
    // The ellipsis proves that text was cut, and not that it happened to end on the fourth line.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    // Line spacing is fractional while a widget's height is whole pixels, hence the rounding up: a
    // spacing of 18.4 gives 73.6 and allows 74.
    EXPECT_LE(description->height(), qCeil(4 * QFontMetricsF(SV::body()).lineSpacing()));
}

// A row shows its track's cover, else the collection's, else the placeholder of its seed.
TEST_F(CollectionDetailViewTest, RowsFallBackToTheCollectionsCoverThenToThePlaceholder)
{
    const QUrl own(QStringLiteral("https://covers.example.com/own.jpg"));
    const QUrl shared(QStringLiteral("https://covers.example.com/shared.jpg"));
    struct Case {
        std::optional<QUrl> track;
        std::optional<QUrl> collection;
        std::optional<QUrl> shown;
    };
    const Case table[] = {
        {own, shared, own},
        {std::nullopt, shared, shared},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : table) {
        CloudTrack track = cloudTrack(QStringLiteral("t0"));
        track.coverUrl = c.track;
        CloudCollection answer = cloudCollection(QStringLiteral("late"), {track});
        answer.coverUrl = c.collection;
        open(answer);
        TrackList* list = page_->trackList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows().size(), 1);
        EXPECT_EQ(list->rows().first().coverUrl, c.shown);
        // The seed is the same in the three cases, so it is set whether or not a cover is there to
        // hide the placeholder.
        EXPECT_EQ(list->rows().first().seed, answer.title + track.title);
    }
}

TEST_F(CollectionDetailViewTest, TheModeChipSelectsItsModeAndNeverSwitchesItOff)
{
    // The mode already matches the chip while spatial sound is off, so the chip must look at both
    // settings to start unchecked.
    model().editSettings([](AudioSettings& s) {
        s.mode = SpatialMode::orbit8D;
        s.spatialEnabled = false;
    });
    open(cloudCollection(QStringLiteral("late"), cloudTracks(QStringLiteral("t"), 2), QStringLiteral("orbit")));
    SChip* chip = page_->modeChip();
    ASSERT_NE(chip, nullptr);
    EXPECT_FALSE(chip->isChecked());
    EXPECT_EQ(chip->text(), L("online_listen_with_mode", label(SpatialMode::orbit8D)));

    // The first tap switches the mode on. The second one hits a checked chip, which an ordinary
    // checkable button would uncheck.
    for (int tap = 0; tap < 2; ++tap) {
        chip->click();
        EXPECT_TRUE(model().settings().spatialEnabled);
        EXPECT_EQ(model().settings().mode, SpatialMode::orbit8D);
        EXPECT_TRUE(chip->isChecked());
        EXPECT_EQ(chip->text(), L("online_listening_with_mode", label(SpatialMode::orbit8D)));
    }
    // The change comes from the settings and not from the chip, and spatial sound stays on, so
    // only the differing mode can uncheck it.
    model().editSettings([](AudioSettings& s) { s.mode = SpatialMode::virtual71; });
    EXPECT_FALSE(chip->isChecked());
}

TEST_F(CollectionDetailViewTest, ARowPlaysTheStoredOrderAlsoAfterAShuffledPlay)
{
    open(cloudCollection(QStringLiteral("late"), cloudTracks(QStringLiteral("t"), 6)));
    // A fixed seed gives the same shuffle in each run. With a random one the check for a changed
    // order would fail by chance, once in 720 orders of six tracks.
    QRandomGenerator seeded(7);
    page_->setRandom(&seeded);
    find<ShuffleButton>()->click();
    const QString shuffled = online_.log().last();
    EXPECT_TRUE(shuffled.endsWith(QStringLiteral(", 0)")));
    EXPECT_NE(shuffled, QStringLiteral("play(t0 t1 t2 t3 t4 t5, 0)"));
    // Cuts the ids out of the logged call: 5 characters for "play(" in front and 4 for ", 0)"
    // behind, so 26 characters leave 17. Sorting them then shows that each track is still there
    // exactly once.
    QStringList order = shuffled.mid(5, shuffled.size() - 9).split(u' ');
    order.sort();
    EXPECT_EQ(order.join(u' '), QStringLiteral("t0 t1 t2 t3 t4 t5"));

    TrackList* rows = page_->trackList();
    ASSERT_NE(rows, nullptr);
    // visualRect() is in viewport coordinates and an item view takes its mouse events there, so
    // the click goes to the viewport.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(3, 0)).center());
    EXPECT_EQ(online_.log().last(), QStringLiteral("play(t0 t1 t2 t3 t4 t5, 3)"));
    find<PrimaryButton>(QStringLiteral("playAll"))->click();
    EXPECT_EQ(online_.log().last(), QStringLiteral("play(t0 t1 t2 t3 t4 t5, 0)"));
}

TEST_F(CollectionDetailViewTest, RetryAfterAFailureShowsLoadingBeforeTheAnswer)
{
    page_ = std::make_unique<CollectionDetailView>(model(), online_, QStringLiteral("late"), [this] { ++backs_; });
    page_->show();
    online_.complete(online_.callsOf(QStringLiteral("collection")).last(),
        LoadState<CloudCollection>::failed(QStringLiteral("gone")));
    EXPECT_EQ(page_->loadView().look(), OnlineLoadView::Look::failed);
    // The signal is emitted directly, and the checks below run before the second call is answered,
    // so they see the state in between.
    emit page_->loadView().retry();
    EXPECT_EQ(page_->reloadToken(), 1);
    EXPECT_EQ(page_->loadView().look(), OnlineLoadView::Look::loading);
    EXPECT_EQ(online_.callsOf(QStringLiteral("collection")).size(), 2);
    online_.complete(online_.callsOf(QStringLiteral("collection")).last(),
        LoadState<CloudCollection>::ok(cloudCollection(QStringLiteral("late"))));
    EXPECT_EQ(page_->loadView().look(), OnlineLoadView::Look::content);

    page_->backHeader().click();
    EXPECT_EQ(backs_, 1);
    // Showing the page again must not load again: the count stays at the first call plus the
    // retry.
    page_->hide();
    page_->show();
    EXPECT_EQ(online_.callsOf(QStringLiteral("collection")).size(), 2);
}

}  // namespace
