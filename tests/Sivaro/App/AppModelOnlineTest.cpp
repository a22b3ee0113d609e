/*
 * Runs an AppModel against a catalogue served by a loopback peer and checks what it requests at
 * start-up and how the required version blocks and frees the player. The peer's address and routes
 * are set before a test builds the model, because building it starts the requests. Replies arrive
 * through the event loop, so the tests wait on the model's state and only then look at the request
 * log. The minimum version is shared with the reply handler, so changing it alters the next
 * answer.
 */
#include "App/AppModel.h"
#include "Online/OnlineStore.h"

#include "LoopbackPeer.h"
#include "QtPrinters.h"
#include "RecordingPlayer.h"
#include "ScratchUserFolders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using namespace sivaro;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kDonate = R"({"enabled":true,"links":[{"label":"Site","url":"https://sivaro.app/donate"}]})";

// The model with an online store whose catalogue is a loopback peer; this build is number 100.
class AppModelOnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().setValue(u"sivaroApiUrl"_s, m_catalogue.origin());
        // The handler runs for each request and reads m_minimum then, so a test can change the
        // answer while the model is alive.
        m_catalogue.route("GET", "/v1/app-config", [this](const PeerRequest&) {
            return PeerReply::json(QJsonDocument(QJsonObject{{u"minVersionCode"_s, qint64(m_minimum)},
                                                             {u"latestVersionCode"_s, qint64(m_minimum)}})
                                       .toJson());
        });
        m_catalogue.route("GET", "/v1/donate", PeerReply::json(kDonate));
    }

    AppModel& make()
    {
        AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory(&m_player);
        wiring.makeOnline = [](PlaybackControl&) {
            OnlineStore::Options options;
            // Against build 100 a minimum of 50 lets the program run, and 200 requires an update.
            options.checker.buildNumber = [] { return u"100"_s; };
            return std::make_unique<OnlineStore>(nullptr, false, true, std::move(options));
        };
        wiring.quitOnSignals = false;
        m_model = std::make_unique<AppModel>(std::move(wiring));
        return *m_model;
    }

    // Members are destroyed in reverse order, so the model goes first, while the peer and the
    // scratch folders still exist.
    ScratchUserFolders m_folders;
    LoopbackPeer m_catalogue;
    std::atomic<qint64> m_minimum{50};
    RecordingPlayer* m_player = nullptr;
    std::unique_ptr<AppModel> m_model;
};

}  // namespace

TEST_F(AppModelOnlineTest, StartUpRefreshesTheUpdateThenLoadsThisPlatformsDonation)
{
    AppModel& model = make();
    ASSERT_NE(model.online(), nullptr);
    // The donation is requested after the update check, so once it has arrived both requests are
    // in the log.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.donateConfig().has_value(); }, 5000));
    const QList<PeerRequest> requests = m_catalogue.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].rawPath, "/v1/app-config");
    EXPECT_EQ(requests[1].rawPath, "/v1/donate");
    EXPECT_EQ(requests[1].queryValue(u"platform"_s), u"linux"_s);
    EXPECT_FALSE(model.updateRequired());
}

TEST_F(AppModelOnlineTest, TheGateAndTheFlagFollowTheStoresUpdateState)
{
    // This has to precede make, so that the first check already hears 200.
    m_minimum = 200;
    AppModel& model = make();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.updateRequired(); }, 5000));
    EXPECT_TRUE(m_player->blocked());

    m_minimum = 50;
    // Clearing the log removes the start-up check, so the request found below comes from
    // checkForUpdate. The start-up donation request may still land in the log, hence a search and
    // not an exact count.
    m_catalogue.clearLog();
    model.checkForUpdate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.updateRequired(); }, 5000));
    EXPECT_FALSE(m_player->blocked());
    const QList<PeerRequest> requests = m_catalogue.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const PeerRequest& request) { return request.rawPath == "/v1/app-config"; }));
    // The start-up donation load ends before the model does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.donateConfig().has_value(); }, 5000));
}
