#include "CatalogueFixture.h"
#include "CatalogueServer.h"
#include "CatalogueTestData.h"

#include "Data/L10n.h"
#include "Online/OnlineStore.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CatalogueHomeContent.h"
#include "Views/Online/CatalogueResultsContent.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineView.h"
#include "Views/Online/SivaroMusicView.h"
#include "Views/RootView.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

using namespace sivaro;
using namespace CatalogueTestData;
using namespace std::chrono_literals;

namespace {

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A home of three new releases and one featured collection; the releases' covers are on the
// catalogue's own host when it is given.
QByteArray homeBody(const QString& coverOrigin = {})
{
    CloudHome home;
    home.newReleases = cloudTracks(QStringLiteral("n"), 3);
    if (!coverOrigin.isEmpty()) {
        for (CloudTrack& track : home.newReleases)
            track.coverUrl = QUrl(coverOrigin + QStringLiteral("/covers/") + track.id + QStringLiteral(".jpg"));
    }
    home.featuredCollections = {cloudCollection(QStringLiteral("late"), cloudTracks(QStringLiteral("l"), 2))};
    return json(home.toJson());
}

// The application's own online store, reaching the catalogue on a loopback peer.
class CatalogueStoreTest : public CatalogueFixture {
protected:
    void wire(AppModel::Wiring& wiring) override
    {
        wiring.makeOnline = [](PlaybackControl&) {
            OnlineStore::Options options;
            options.limits = {1000ms, 3000ms};
            return std::make_unique<OnlineStore>(nullptr, false, true, std::move(options));
        };
    }

    OnlineStore& store() { return *model().online(); }

    std::unique_ptr<OnlineView> openScreen()
    {
        auto screen = std::make_unique<OnlineView>(model(), store());
        screen->resize(1000, 760);
        screen->show();
        return screen;
    }

    static SivaroMusicView& music(OnlineView& screen)
    {
        return *qobject_cast<SivaroMusicView*>(screen.page(OnlineView::Tab::music));
    }

    bool homeSettles() { return QTest::qWaitFor([this] { return !store().home().isLoading(); }, 5000); }

    CatalogueServer server_;
};

TEST_F(CatalogueStoreTest, ABrokenCatalogueShowsTheStoresTextAndRetryLoadsTheHome)
{
    const QList<std::pair<PeerReply, const char*>> faults {
        {PeerReply::withStatus(500), "catalogue-home-error-500.png"},
        {PeerReply::json("{\"newReleases\": ["), "catalogue-home-error-malformed.png"},
    };
    for (const auto& [fault, name] : faults) {
        // The fault is in place before the request leaves: the catalogue answers on its own
        // thread and may serve it before this thread runs another line.
        server_.answer("/v1/catalog/home", fault);
        store().loadHome(true);
        auto screen = openScreen();
        ASSERT_TRUE(homeSettles());
        SivaroMusicView& page = music(*screen);
        expectFailure(*screen, page.homeView(), L("online_error_content"), QString::fromLatin1(name));

        server_.answer("/v1/catalog/home", PeerReply::json(homeBody()));
        page.homeView().failure()->button()->click();
        EXPECT_EQ(page.homeView().look(), OnlineLoadView::Look::loading);
        ASSERT_TRUE(homeSettles());
        EXPECT_EQ(page.homeView().look(), OnlineLoadView::Look::content);
    }
}

TEST_F(CatalogueStoreTest, OfflineShowsTheNetworkTextAndTheHomeOnceTheCatalogueIsBack)
{
    server_.stop();
    auto screen = openScreen();
    ASSERT_TRUE(homeSettles());
    SivaroMusicView& page = music(*screen);
    expectFailure(*screen, page.homeView(), L("online_error_network"), QStringLiteral("catalogue-home-offline.png"));

    server_.restart();
    server_.answer("/v1/catalog/home", PeerReply::json(homeBody()));
    page.homeView().failure()->button()->click();
    EXPECT_EQ(page.homeView().look(), OnlineLoadView::Look::loading);
    ASSERT_TRUE(homeSettles());
    EXPECT_EQ(page.homeView().look(), OnlineLoadView::Look::content);
    shot(*screen, QStringLiteral("catalogue-home-back-online.png"));
}

// While the catalogue holds its answers the results and the collection page show the spinner,
// at least 220 high and in the middle of the room they have.
TEST_F(CatalogueStoreTest, HeldAnswersShowTheSpinnerInTheMiddle)
{
    server_.answer("/v1/catalog/home", PeerReply::json(homeBody()));
    auto screen = openScreen();
    ASSERT_TRUE(homeSettles());
    SivaroMusicView& page = music(*screen);

    CloudSearch found;
    found.collections = {cloudCollection(QStringLiteral("late"))};
    server_.answer("/v1/search", PeerReply::json(json(found.toJson())));
    server_.hold("/v1/search");
    page.setQuery(QStringLiteral("late"));
    ASSERT_TRUE(server_.waitForPath("/v1/search"));
    shot(*screen, QStringLiteral("catalogue-search-loading.png"));
    expectCentredSpinner(*screen, page.resultsView());
    server_.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.resultsContent() != nullptr; }, 5000));
    ASSERT_NE(page.resultsContent()->collections(), nullptr);

    server_.answer("/v1/collections/late", PeerReply::json(json(cloudCollection(QStringLiteral("late")).toJson())));
    server_.hold("/v1/collections/late");
    AdaptiveGrid* grid = page.resultsContent()->collections();
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(0).center().toPoint());
    ASSERT_TRUE(server_.waitForPath("/v1/collections/late"));
    CollectionDetailView* detail = page.collectionPage();
    ASSERT_NE(detail, nullptr);
    shot(*screen, QStringLiteral("catalogue-collection-loading.png"));
    expectCentredSpinner(*screen, detail->loadView());
    server_.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail->state().isOk(); }, 5000));
}

// The collection page goes on Back, and the shell deletes the screen when another section is
// chosen, while a collection, a search, the home and covers are still on their way.
TEST_F(CatalogueStoreTest, LeavingMidLoadLeavesTheAnswersNothingToWriteTo)
{
    // Real covers from a host of their own, slow enough to be on their way when the screen goes,
    // so that each is still decoded and delivered after it has gone.
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(cover.save(&buffer, "JPEG"));
    PeerReply slowCover = PeerReply::withStatus(200, jpeg);
    slowCover.delayBeforeHeaders = 600ms;
    LoopbackPeer covers;
    for (const char* id : {"n0", "n1", "n2"})
        covers.route("GET", QByteArray("/covers/") + id + ".jpg", slowCover);
    server_.answer("/v1/catalog/home", PeerReply::json(homeBody(covers.origin())));
    server_.answer("/v1/collections/late", PeerReply::json(json(cloudCollection(QStringLiteral("late")).toJson())));
    RootView root(model());
    root.resize(1200, 800);
    root.show();
    model().go(AppSection::online);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<OnlineView*>(root.content()) != nullptr; }, 3000));
    ASSERT_TRUE(homeSettles());
    auto* screen = qobject_cast<OnlineView*>(root.content());
    SivaroMusicView& page = music(*screen);

    // The peer answers one request at a time: what follows the held collection waits behind it.
    server_.hold("/v1/collections/late");
    auto* featured = qobject_cast<AdaptiveGrid*>(page.homeContent()->sections()[1].cards);
    ASSERT_NE(featured, nullptr);
    QTest::mouseClick(featured, Qt::LeftButton, {}, featured->cardRect(0).center().toPoint());
    ASSERT_TRUE(server_.waitForPath("/v1/collections/late"));
    QPointer<CollectionDetailView> detail(page.collectionPage());
    ASSERT_FALSE(detail.isNull());
    detail->backHeader().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail.isNull(); }, 3000));
    page.setQuery(QStringLiteral("late"));
    QTest::qWait(int(SearchRule::kPause.count()) + 50);
    store().loadHome(true);

    EXPECT_GT(CoverLoader::shared().pending(), 0) << "covers are on their way";
    QPointer<OnlineView> gone(screen);
    model().go(AppSection::library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 3000));
    server_.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !store().home().isLoading(); }, 5000));
    EXPECT_TRUE(server_.peer().waitForRepliesToEnd(3s));
    EXPECT_TRUE(covers.waitForRepliesToEnd(5s));
    EXPECT_EQ(covers.requests().size(), 3);
    EXPECT_TRUE(QTest::qWaitFor([] { return CoverLoader::shared().pending() == 0; }, 5000));
}

}  // namespace
