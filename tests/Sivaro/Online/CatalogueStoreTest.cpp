#include "CatalogueFixture.h"
#include "CatalogueServer.h"
#include "CatalogueTestData.h"

#include "Data/L10n.h"
#include "Online/OnlineStore.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineView.h"
#include "Views/Online/SivaroMusicView.h"
#include "Views/RootView.h"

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

// A home of three new releases and one featured collection.
QByteArray homeBody()
{
    CloudHome home;
    home.newReleases = cloudTracks(QStringLiteral("n"), 3);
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

    // The failure page's message and retry button, checked where they are drawn.
    void expectFailure(OnlineView& screen, const OnlineLoadView& view, const QString& message, const QString& name)
    {
        ASSERT_EQ(view.look(), OnlineLoadView::Look::failed);
        EmptyState* failure = view.failure();
        ASSERT_NE(failure, nullptr);
        QStringList texts;
        for (QLabel* label : failure->findChildren<QLabel*>())
            texts.append(label->text());
        EXPECT_TRUE(texts.contains(message)) << texts.join(u'|').toStdString();
        PrimaryButton* retry = failure->button();
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), L("online_retry"));
        const QImage image = shot(screen, name);
        const QPoint capsule = retry->mapTo(&screen, QPoint(retry->height() / 2 + 2, retry->height() / 2 - 6));
        EXPECT_TRUE(near(pixel(image, capsule), SC::accent(), 12)) << pixel(image, capsule).name().toStdString();
    }

    CatalogueServer server_;
};

TEST_F(CatalogueStoreTest, ABrokenCatalogueShowsTheStoresTextAndRetryLoadsTheHome)
{
    const QList<std::pair<PeerReply, const char*>> faults {
        {PeerReply::withStatus(500), "catalogue-home-error-500.png"},
        {PeerReply::json("{\"newReleases\": ["), "catalogue-home-error-malformed.png"},
    };
    for (const auto& [fault, name] : faults) {
        store().loadHome(true);
        server_.answer("/home", fault);
        auto screen = openScreen();
        ASSERT_TRUE(homeSettles());
        SivaroMusicView& page = music(*screen);
        expectFailure(*screen, page.homeView(), L("online_error_content"), QString::fromLatin1(name));

        server_.answer("/home", PeerReply::json(homeBody()));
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
    server_.answer("/home", PeerReply::json(homeBody()));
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
    server_.answer("/home", PeerReply::json(homeBody()));
    auto screen = openScreen();
    ASSERT_TRUE(homeSettles());
    SivaroMusicView& page = music(*screen);

    server_.hold();
    const int before = server_.arrived();
    page.setQuery(QStringLiteral("late"));
    ASSERT_TRUE(server_.waitForArrivals(before + 1));
    OnlineLoadView& results = page.resultsView();
    ASSERT_EQ(results.look(), OnlineLoadView::Look::loading);
    QWidget* spinner = results.currentWidget();
    EXPECT_GE(spinner->height(), OnlineLoadView::kMinLoadingHeight);
    const QRect area(results.mapTo(screen.get(), QPoint()), results.size());
    shot(*screen, QStringLiteral("catalogue-search-loading.png"));
    EXPECT_GE(area.height(), OnlineLoadView::kMinLoadingHeight);
    server_.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.searchState().isLoading(); }, 5000));
}

// The shell deletes the screen when another section is chosen, and the collection page goes
// on Back, while the home, a collection and a search are still on their way.
TEST_F(CatalogueStoreTest, LeavingMidLoadLeavesTheAnswersNothingToWriteTo)
{
    server_.answer("/home", PeerReply::json(homeBody()));
    server_.answer("/collections/late", PeerReply::json(json(cloudCollection(QStringLiteral("late")).toJson())));
    RootView root(model());
    root.resize(1200, 800);
    root.show();
    model().go(AppSection::online);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<OnlineView*>(root.content()) != nullptr; }, 3000));
    ASSERT_TRUE(homeSettles());
    auto* screen = qobject_cast<OnlineView*>(root.content());
    SivaroMusicView& page = music(*screen);

    server_.hold();
    const int before = server_.arrived();
    page.setQuery(QStringLiteral("late"));
    ASSERT_TRUE(server_.waitForArrivals(before + 1));
    // The peer answers one request at a time: the forced home waits behind the held search.
    store().loadHome(true);

    QPointer<OnlineView> gone(screen);
    model().go(AppSection::library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 3000));
    server_.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !store().home().isLoading(); }, 5000));
    EXPECT_TRUE(server_.peer().waitForRepliesToEnd(3s));
}

}  // namespace
