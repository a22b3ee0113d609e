/*
 * Holds OnlineStore and PreviewOnlineService to the same behaviour by running each typed test once
 * per implementation, through the OnlineService interface alone. For every test a fresh Context
 * sets up folders, loopback peers and a player, and a specialisation of make builds the service
 * from it. The tests then wait on the service's coroutines, count its change signals with
 * QSignalSpy and read its getters back. Request logs and the count of played entries or notices
 * show side effects that the interface does not report. A separate untyped test covers update
 * checks that have nothing to ask.
 */
#include "Online/OnlineStore.h"
#include "Online/PreviewOnlineService.h"

#include "Audio/Player.h"
#include "Data/L10n.h"
#include "Platform/OfflineOutput.h"

#include "LoopbackPeer.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"
#include "TestRoute.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace sivaro;
using sivaro::test::TestRoute;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kHome = R"({"newReleases":[{"id":"t1","title":"One"},{"id":"t2","title":"Two"}]})";

// What both implementations are tested in: scratch folders, a loopback catalogue and radio
// directory, and a way to see whether anything was played.
struct Context {
    // Stays the first member: members are built in order and destroyed in reverse, so the folders
    // are there before the settings are written and until the peers and player are gone.
    ScratchUserFolders folders;
    LoopbackPeer catalogue;
    LoopbackPeer radio;
    LoopbackPeer media;
    TestRoute route;
    // Built from route, so it has to be declared below it.
    Player player{route, std::make_unique<OfflineOutput>()};
    int notices = 0;

    Context()
    {
        // The peer's address is only known at run time. It is written here, before make runs, so
        // the service never sees another catalogue.
        QSettings().setValue(u"sivaroApiUrl"_s, catalogue.origin());
        catalogue.route("GET", "/v1/catalog/home", PeerReply::json(kHome));
        // An accepted ping, which lets addServer succeed against this peer.
        media.route("GET", "/rest/ping.view", PeerReply::json(R"({"subsonic-response":{"status":"ok","version":"1.16.1"}})"));
    }

    // Requests to media are not counted here.
    int requests() const { return int(catalogue.requests().size() + radio.requests().size()); }
};

// Declared without a body, so an implementation added to the list below without its own
// specialisation does not build.
template <typename Service>
std::unique_ptr<OnlineService> make(Context& context);

template <>
std::unique_ptr<OnlineService> make<OnlineStore>(Context& context)
{
    OnlineStore::Options options;
    // The list address and the base URL both lead to the radio peer, so station lookups stay on
    // loopback and show up in its log.
    options.radioDirectory = RadioDirectory{context.radio.url("/json/servers"), u"localhost"_s,
                                            {QUrl(u"http://localhost:"_s + QString::number(context.radio.port()))}};
    options.limits = {1000ms, 3000ms};
    // The store gets a plain pointer to the context's player, so the context must outlive it. The
    // third argument allows cleartext, which the http peers need.
    return std::make_unique<OnlineStore>(&context.player, false, true, std::move(options));
}

template <>
std::unique_ptr<OnlineService> make<PreviewOnlineService>(Context& context)
{
    auto preview = std::make_unique<PreviewOnlineService>();
    // The preview is given no player, so a notice is the sign that something would have been
    // played. The callback refers to the context, which has to outlive the preview.
    preview->onNotice = [&context](const QString&) { ++context.notices; };
    return preview;
}

template <typename Service>
class OnlineServiceContract : public ::testing::Test {
protected:
    bool playedAnything() const { return m_context.notices > 0 || !m_context.player.queue().entries().isEmpty(); }

    // Must precede m_service, whose initialiser reads it; it is also destroyed after the service
    // that points into it.
    Context m_context;
    std::unique_ptr<OnlineService> m_service = make<Service>(m_context);
};

using Implementations = ::testing::Types<OnlineStore, PreviewOnlineService>;
TYPED_TEST_SUITE(OnlineServiceContract, Implementations);

// Accepts success and failure alike, so it suits an implementation with canned data as well as one
// whose peer has no matching route.
template <typename T>
void expectSettled(const LoadState<T>& state, const char* what)
{
    EXPECT_FALSE(state.isLoading()) << what;
    if (state.isFailed()) {
        EXPECT_FALSE(state.message().isEmpty()) << what;
    }
}

}  // namespace

TYPED_TEST(OnlineServiceContract, ReadingAsksNothingAndTheHomeLoadsOnlyWhenAsked)
{
    // The fixture is a dependent base class here, so its members are found only through this->.
    OnlineService& service = *this->m_service;
    QSignalSpy homes(&service, &OnlineService::homeChanged);
    (void)service.home();
    (void)service.radioFavorites();
    (void)service.servers();
    (void)service.update();
    (void)service.dataSaver();
    (void)service.property("home");
    // Checked after all the getters, so a getter that started a load would show up as a request or
    // a changed state.
    EXPECT_EQ(this->m_context.requests(), 0);
    EXPECT_TRUE(service.home().isLoading());

    QCoro::waitFor(service.loadHome(false));
    EXPECT_TRUE(service.home().isOk());
    EXPECT_EQ(homes.count(), 2);  // loading, then the outcome
    // An unforced load on a loaded home emits nothing, so the count stays at 2; the forced one
    // below adds loading and outcome, making 4.
    QCoro::waitFor(service.loadHome(false));
    EXPECT_EQ(homes.count(), 2);
    QCoro::waitFor(service.loadHome(true));
    EXPECT_EQ(homes.count(), 4);  // announced also when the home is the same
}

TYPED_TEST(OnlineServiceContract, EveryAssignmentIsAnnounced)
{
    OnlineService& service = *this->m_service;
    QSignalSpy favorites(&service, &OnlineService::radioFavoritesChanged);
    QSignalSpy saver(&service, &OnlineService::dataSaverChanged);
    const QList<RadioStation> before = service.radioFavorites();
    const RadioStation station{u"contract"_s, u"Contract FM"_s, QUrl(u"https://radio.example/c"_s), std::nullopt,
                               {}, {}, {}, 0, {}, false};
    // The first toggle puts the station at the front, the second takes it out again and must
    // restore the earlier order too.
    service.toggleFavorite(station);
    EXPECT_EQ(service.radioFavorites().first().uuid, u"contract");
    service.toggleFavorite(station);
    EXPECT_EQ(service.radioFavorites(), before);
    EXPECT_EQ(favorites.count(), 2);
    // Assigning the current value still emits, so these two calls give 2 signals whatever the
    // saver was before.
    service.setDataSaver(service.dataSaver());
    service.setDataSaver(true);
    EXPECT_TRUE(service.dataSaver());
    EXPECT_EQ(saver.count(), 2);
}

TYPED_TEST(OnlineServiceContract, LoadsNeverEndLoadingAndFailuresCarryAText)
{
    OnlineService& service = *this->m_service;
    // On loopback: the store's client really asks.
    const ServerAccount account{u"nobody"_s, ServerType::subsonic, u"N"_s, QUrl(this->m_context.radio.origin()), u"u"_s};
    // waitFor runs an event loop until the coroutine ends, which lets the peers' replies come in.
    expectSettled(QCoro::waitFor(service.collection(u"nope"_s)), "collection");
    expectSettled(QCoro::waitFor(service.search(u"x"_s)), "search");
    expectSettled(QCoro::waitFor(service.radioVietnam()), "vietnam");
    expectSettled(QCoro::waitFor(service.radioPopular()), "popular");
    expectSettled(QCoro::waitFor(service.radio(RadioGenre::jazz)), "genre");
    expectSettled(QCoro::waitFor(service.radioSearch(u"x"_s)), "radio search");
    expectSettled(QCoro::waitFor(service.albums(account, AlbumSort::newest)), "albums");
    expectSettled(QCoro::waitFor(service.artists(account)), "artists");
    expectSettled(QCoro::waitFor(service.playlists(account)), "playlists");
    expectSettled(QCoro::waitFor(service.album(account, u"1"_s)), "album");
    expectSettled(QCoro::waitFor(service.artistAlbums(account, u"1"_s)), "artist albums");
    expectSettled(QCoro::waitFor(service.playlist(account, u"1"_s)), "playlist");
    expectSettled(QCoro::waitFor(service.search(account, u"x"_s)), "server search");
}

TYPED_TEST(OnlineServiceContract, EmptyPlayListsChangeNothing)
{
    OnlineService& service = *this->m_service;
    const ServerAccount account{u"a"_s, ServerType::subsonic, u"N"_s, QUrl(u"https://music.example"_s), u"u"_s};
    // Index 0 names nothing in an empty list, so both calls must return before they touch the
    // queue or raise a notice.
    service.play(QList<CloudTrack>{}, 0);
    service.play(account, {}, 0);
    EXPECT_FALSE(this->playedAnything());
}

TYPED_TEST(OnlineServiceContract, AnAddedServerIsListedWhenTheCallReturnsAndARemovedOneIsGone)
{
    OnlineService& service = *this->m_service;
    QSignalSpy servers(&service, &OnlineService::serversChanged);
    const qsizetype before = service.servers().size();
    const OnlineService::AddServerResult added = QCoro::waitFor(service.addServer(
        ServerType::subsonic, u"Home"_s, this->m_context.media.origin(), u"me"_s, u"contract-secret"_s, true));
    // Points into added, which has to stay alive as long as account is used.
    const auto* account = std::get_if<ServerAccount>(&added);
    ASSERT_TRUE(account) << "the server was refused";
    EXPECT_EQ(account->name, u"Home");
    // Stops the test on a wrong size, since last() must not be called on an empty list.
    ASSERT_EQ(service.servers().size(), before + 1);
    EXPECT_EQ(service.servers().last(), *account);
    EXPECT_GE(servers.count(), 1);

    // Nothing is awaited here, so the list itself has to shrink before the call returns.
    service.removeServer(*account);
    EXPECT_EQ(service.servers().size(), before);
    EXPECT_FALSE(service.servers().contains(*account));
    // The secret goes after the list; let that finish inside the test.
    QTest::qWait(200);
}

TEST(OnlineServiceWithoutUpdates, CheckingReturnsAtOnceAndChangesNothing)
{
    ScratchUserFolders folders;
    const UpdateInfo given{UpdateInfo::Level::available, 7, u"m"_s, std::nullopt};
    PreviewOnlineService preview(given);
    QSignalSpy previewUpdates(&preview, &OnlineService::updateChanged);
    auto task = preview.checkForUpdate();
    // Ready without an event loop having run: the coroutine finished without suspending.
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(preview.update(), given);
    EXPECT_EQ(previewUpdates.count(), 0);

    const auto store = OnlineStore::preview();
    QSignalSpy storeUpdates(store.get(), &OnlineService::updateChanged);
    EXPECT_TRUE(store->checkForUpdate().isReady());
    EXPECT_TRUE(store->refreshUpdate().isReady());
    EXPECT_EQ(store->update(), UpdateInfo{});
    EXPECT_EQ(storeUpdates.count(), 0);
}
