/*
 * Runs the real store and radio view against two loopback servers to show that a late answer for
 * the genre left behind is dropped. Rock is tapped and then jazz; the view is checked once jazz
 * has arrived and again after the slower rock reply has ended.
 */
#include "RadioFixture.h"

#include "LoopbackPeer.h"
#include "Online/OnlineStore.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/RadioResults.h"
#include "Views/Online/RadioStationList.h"
#include "Views/Online/RadioView.h"

#include <QSettings>

#include <algorithm>

using namespace sivaro;
using namespace std::chrono_literals;

namespace {

// One arg() call fills all three places, so "jazz1" becomes the identifier, the name and the end
// of the stream address.
QByteArray oneStation(const QString& uuid)
{
    return QStringLiteral(R"([{"stationuuid":"%1","name":"%1","url_resolved":"https://radio.example/%1"}])")
        .arg(uuid)
        .toUtf8();
}

}  // namespace

// The real store over a loopback radio directory whose rock answer is slower than the jazz one.
TEST_F(RadioFixture, ASlowRockAnswerNeverShowsUnderTheJazzHeader)
{
    LoopbackPeer catalogue;
    catalogue.route("GET", "/v1/app-config", PeerReply::withStatus(404));
    // Written before the store is built, so the address is in place whenever the store reads it.
    QSettings().setValue(QStringLiteral("sivaroApiUrl"), catalogue.origin());
    LoopbackPeer directory;
    directory.route("GET", "/json/servers", PeerReply::withStatus(404));
    directory.fallback([](const PeerRequest& request) {
        const std::optional<QString> tag = request.queryValue(QStringLiteral("tag"));
        // The tag jazz yields station jazz1. A request without a tag gets an empty list, which
        // still counts as a good answer.
        PeerReply reply = PeerReply::json(tag ? oneStation(*tag + u'1') : QByteArray("[]"));
        if (tag == QStringLiteral("rock"))
            reply.delayBeforeHeaders = 800ms;
        return reply;
    });
    OnlineStore::Options options;
    options.radioDirectory = RadioDirectory{directory.url("/json/servers"), QStringLiteral("localhost"),
        {QUrl(QStringLiteral("http://localhost:") + QString::number(directory.port()))}};
    options.checker.buildNumber = [] { return QStringLiteral("100"); };
    OnlineStore store(nullptr, false, true, std::move(options));
    {
        RadioView view(*model_, store);
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.popularState().isOk(); }, 5000));
        // Nothing is awaited between the taps, so jazz is chosen while the rock answer is still
        // 800 ms away.
        view.tapGenre(RadioGenre::rock);
        view.tapGenre(RadioGenre::jazz);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.genreState().isOk(); }, 5000));
        EXPECT_EQ(uuids(view.genreState().value()), QStringList{QStringLiteral("jazz1")});
        // Let the rock answer come in as well: it changes nothing.
        ASSERT_TRUE(directory.waitForRepliesToEnd(3s));
        const QList<PeerRequest> asked = directory.requests();
        EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const PeerRequest& request) {
            return request.queryValue(QStringLiteral("tag")) == QStringLiteral("rock");
        })) << "the rock request went out before the jazz one";
        // The server has finished sending, but the client needs the event loop to read the reply
        // and, if it were to, act on it.
        QTest::qWait(50);
        EXPECT_EQ(uuids(view.genreState().value()), QStringList{QStringLiteral("jazz1")});
        // The list on screen is checked as well as the state, since the two could drift apart.
        EXPECT_EQ(uuids(view.genreResults()->list()->stations()), QStringList{QStringLiteral("jazz1")});
    }
    EXPECT_TRUE(catalogue.waitForRepliesToEnd());
}
