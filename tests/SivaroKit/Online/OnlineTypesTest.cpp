/*
 * Pins down the plain value types that the online code passes around: how enums map to their
 * stored texts, when two values count as equal, and which case a LoadState is in. No store or
 * network is involved. Equality matters most, because a change that compares equal would pass
 * unnoticed.
 */
#include "Online/LoadState.h"
#include "Online/OnlineTypes.h"

#include <gtest/gtest.h>

using namespace sivaro;

TEST(OnlineTypes, RawTextsAreComparedExactly)
{
    EXPECT_EQ(fromRaw<ServerType>(u"subsonic"), ServerType::subsonic);
    EXPECT_EQ(fromRaw<ServerType>(u"jellyfin"), ServerType::jellyfin);
    // Case counts, and unknown or empty text gives nullopt instead of a default value.
    EXPECT_EQ(fromRaw<ServerType>(u"Subsonic"), std::nullopt);
    EXPECT_EQ(fromRaw<AlbumSort>(u"frequent"), AlbumSort::frequent);
    EXPECT_EQ(fromRaw<AlbumSort>(u""), std::nullopt);
    EXPECT_EQ(raw(AlbumSort::alphabetical), u"alphabetical");
}

TEST(OnlineTypes, RadioGenresAreTheEightInBrowserOrder)
{
    const QList<RadioGenre> genres = allCases<RadioGenre>();
    ASSERT_EQ(genres.size(), 8);
    EXPECT_EQ(genres.first(), RadioGenre::pop);
    EXPECT_EQ(genres.last(), RadioGenre::talk);
    EXPECT_EQ(id(RadioGenre::lofi), u"lofi");
    // Each id must read back as its own genre, so ids can serve as stored text.
    for (const RadioGenre genre : genres)
        EXPECT_EQ(fromRaw<RadioGenre>(id(genre)), genre);
}

TEST(OnlineTypes, ServerProblemsCompareCaseAndPayload)
{
    EXPECT_EQ(ServerProblem::http(404), ServerProblem::http(404));
    EXPECT_NE(ServerProblem::http(404), ServerProblem::http(500));
    // The digits match, but a status code and an API code are different kinds.
    EXPECT_NE(ServerProblem::http(404), ServerProblem::api(QStringLiteral("404")));
    EXPECT_EQ(ServerProblem::of(ServerProblem::Kind::removed), ServerProblem::of(ServerProblem::Kind::removed));
    EXPECT_NE(ServerProblem::of(ServerProblem::Kind::removed), ServerProblem::of(ServerProblem::Kind::network));
}

TEST(OnlineTypes, ALevelChangeAloneIsAnUpdateInfoChange)
{
    const UpdateInfo available{UpdateInfo::Level::available, 7, QStringLiteral("x"), QUrl(QStringLiteral("https://a"))};
    UpdateInfo none = available;
    none.level = UpdateInfo::Level::none;
    EXPECT_NE(available, none);
    EXPECT_EQ(available, UpdateInfo(available));
    EXPECT_EQ(qHash(available), qHash(UpdateInfo(available)));
    // An absent message and an empty one are different states.
    UpdateInfo empty = none;
    empty.message = QString();
    // Now none has no message and empty has a null QString; the optional keeps them apart, in the
    // hash as well.
    none.message.reset();
    EXPECT_NE(none, empty);
    EXPECT_NE(qHash(none), qHash(empty));
}

TEST(OnlineTypes, LoadStateStartsLoadingAndHoldsOneCase)
{
    // A default-constructed state needs no extra flag for not yet loaded.
    EXPECT_TRUE(LoadState<int>().isLoading());
    const auto ok = LoadState<QString>::ok(QStringLiteral("v"));
    EXPECT_TRUE(ok.isOk());
    EXPECT_EQ(ok.value(), u"v");
    const auto failed = LoadState<QString>::failed(QStringLiteral("m"));
    EXPECT_TRUE(failed.isFailed());
    EXPECT_EQ(failed.message(), u"m");
}
