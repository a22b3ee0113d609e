#include "Online/OnlineStore.h"
#include "Online/PreviewOnlineService.h"

#include "Data/L10n.h"

#include "LoopbackPeer.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sivaro;
using namespace Qt::Literals::StringLiterals;

namespace {

template <typename T>
T okValue(QCoro::Task<LoadState<T>> task)
{
    const LoadState<T> state = QCoro::waitFor(std::move(task));
    EXPECT_TRUE(state.isOk());
    return state.isOk() ? state.value() : T{};
}

QStringList titles(const QList<ServerAlbum>& albums)
{
    QStringList result;
    for (const ServerAlbum& album : albums)
        result.append(album.title);
    return result;
}

}  // namespace

TEST(PreviewOnlineService, SearchesFoldCaseAndMarksAndKeepTheQueryUntrimmed)
{
    PreviewOnlineService preview;
    const auto stations = okValue(preview.radioSearch(u"da lat"_s));
    ASSERT_EQ(stations.size(), 1);
    EXPECT_EQ(stations.first().name, u"Đà Lạt FM");
    const auto found = okValue(preview.search(u"DA LAT"_s));
    ASSERT_EQ(found.tracks.size(), 1);
    EXPECT_EQ(found.tracks.first().title, u"Sương Đà Lạt");
    EXPECT_TRUE(okValue(preview.radioSearch(u" da lat"_s)).isEmpty());
    // A collection matches by its description when its title does not.
    EXPECT_EQ(okValue(preview.search(u"long work"_s)).collections.size(), 1);
    const auto artists = okValue(preview.search(u"lan"_s)).artists;
    ASSERT_EQ(artists.size(), 1);
    EXPECT_EQ(artists.first().name, u"Lan Nguyên");
    EXPECT_EQ(okValue(preview.radio(RadioGenre::jazz)).first().name, u"Sài Gòn Jazz");
}

TEST(PreviewOnlineService, AnUnknownCollectionFailsWithTheTitleText)
{
    PreviewOnlineService preview;
    const auto page = QCoro::waitFor(preview.collection(u"nope"_s));
    ASSERT_TRUE(page.isFailed());
    EXPECT_EQ(page.message(), L("online_error_title"));
    EXPECT_TRUE(QCoro::waitFor(preview.collection(preview.samples().collections[2].slug)).isOk());
}

TEST(PreviewOnlineService, AddingAServerChecksInOrderAndContactsNothing)
{
    PreviewOnlineService preview;
    using Kind = ServerProblem::Kind;
    struct Case {
        const char* url;
        const char* user;
        const char* password;
        bool allowCleartext;
        std::optional<Kind> problem;
    };
    const Case cases[] = {
        {"", "u", "p", true, Kind::invalidUrl},
        {"ftp://music.example", "u", "p", true, Kind::invalidUrl},
        {"music.example", "u", "p", true, Kind::invalidUrl},
        {"https://", "u", "p", true, Kind::invalidUrl},
        {"http://music.example", " ", "", false, Kind::cleartext},
        {"http://music.example", " ", "p", true, Kind::badCredentials},
        {"https://music.example", "u", "", true, Kind::badCredentials},
        {" https://music.example/base ", " u ", "p", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto result = QCoro::waitFor(preview.addServer(ServerType::jellyfin, u"  "_s, QString::fromLatin1(c.url),
                                                            QString::fromLatin1(c.user), QString::fromLatin1(c.password),
                                                            c.allowCleartext));
        if (c.problem) {
            ASSERT_TRUE(std::holds_alternative<ServerProblem>(result)) << c.url;
            EXPECT_EQ(std::get<ServerProblem>(result).kind, *c.problem) << c.url;
        } else {
            ASSERT_TRUE(std::holds_alternative<ServerAccount>(result)) << c.url;
            const ServerAccount& account = std::get<ServerAccount>(result);
            EXPECT_EQ(account.name, u"music.example");
            EXPECT_EQ(account.username, u"u");
            EXPECT_EQ(account.baseUrl, QUrl(u"https://music.example/base"_s));
            EXPECT_EQ(preview.servers().last(), account);
        }
    }
    EXPECT_EQ(preview.servers().size(), 2);
}

TEST(PreviewOnlineService, AlbumsSortStablyByYearOrLocalisedTitle)
{
    PreviewOnlineService preview;
    const ServerAccount account = preview.servers().first();
    EXPECT_EQ(titles(okValue(preview.albums(account, AlbumSort::newest))),
              (QStringList{u"Cà phê sáng"_s, u"Mùa Thu"_s, u"bình minh"_s}));
    EXPECT_EQ(titles(okValue(preview.albums(account, AlbumSort::frequent))),
              (QStringList{u"Mùa Thu"_s, u"bình minh"_s, u"Cà phê sáng"_s}));
    EXPECT_EQ(titles(okValue(preview.albums(account, AlbumSort::alphabetical))),
              (QStringList{u"bình minh"_s, u"Cà phê sáng"_s, u"Mùa Thu"_s}));
    EXPECT_EQ(okValue(preview.album(account, u"missing"_s)).title, L("data_unknown_album"));
    EXPECT_EQ(okValue(preview.playlist(account, u"missing"_s)).title, L("online_kind_playlist"));
    EXPECT_EQ(okValue(preview.album(account, u"sample-album-1"_s)).tracks.size(), 2);
}

TEST(PreviewOnlineService, PlaysOnlyReportAndOutOfRangeSongsReportNothing)
{
    PreviewOnlineService preview;
    QStringList notices;
    preview.onNotice = [&notices](const QString& text) { notices.append(text); };
    const auto& samples = preview.samples();
    preview.play(samples.tracks, 6);
    preview.play(samples.tracks, 2);
    preview.play(samples.popularStations.first());
    preview.play(preview.servers().first(), samples.songs, 4);
    preview.play(preview.servers().first(), samples.songs, -1);
    preview.play(preview.servers().first(), samples.songs, 3);
    EXPECT_EQ(notices, (QStringList{samples.tracks[0].title, samples.tracks[2].title, samples.popularStations[0].name,
                                    samples.songs[3].title}));
}

TEST(PreviewOnlineService, AForcedHomeLoadPassesThroughLoadingToTheSameHome)
{
    PreviewOnlineService preview;
    QCoro::waitFor(preview.loadHome(false));
    ASSERT_TRUE(preview.home().isOk());
    const CloudHome first = preview.home().value();
    EXPECT_EQ(first.newReleases.size(), 6);
    EXPECT_EQ(first.moods.first().tracks, (QList<CloudTrack>{first.newReleases[0], first.newReleases[2], first.newReleases[5]}));
    QSignalSpy homes(&preview, &OnlineService::homeChanged);
    QCoro::waitFor(preview.loadHome(false));
    EXPECT_EQ(homes.count(), 0);
    QCoro::waitFor(preview.loadHome(true));
    EXPECT_EQ(homes.count(), 2);
    EXPECT_EQ(preview.home().value(), first);
}

TEST(PreviewStore, LoadsFailWithThePreviewTextAndAskNothing)
{
    ScratchUserFolders folders;
    LoopbackPeer catalogue;
    QSettings().setValue(u"sivaroApiUrl"_s, catalogue.origin());
    const auto store = OnlineStore::preview();
    EXPECT_TRUE(store->home().isOk());
    EXPECT_EQ(store->radioFavorites().first().uuid, u"preview-radio");
    EXPECT_EQ(store->servers().first().id, u"preview-server");
    const auto page = QCoro::waitFor(store->collection(u"x"_s));
    ASSERT_TRUE(page.isFailed());
    EXPECT_EQ(page.message(), L("online_error_preview"));
    EXPECT_TRUE(QCoro::waitFor(store->radioVietnam()).isFailed());
    const auto added = QCoro::waitFor(store->addServer(ServerType::subsonic, {}, u"https://music.example"_s, u"u"_s,
                                                       u"p"_s, true));
    ASSERT_TRUE(std::holds_alternative<ServerProblem>(added));
    EXPECT_EQ(std::get<ServerProblem>(added).kind, ServerProblem::Kind::network);
    store->play(store->radioFavorites().first());
    store->play(store->home().value().newReleases, 0);
    QTest::qWait(100);
    EXPECT_TRUE(catalogue.requests().isEmpty());
}
