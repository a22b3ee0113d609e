/*
 * Checks that decoded artwork outlives its file, that a failed lookup leaves nothing behind, and
 * that an unusable key gives a null image. The tests put pictures into scratch user folders, then
 * delete or move the stored file to tell a cached answer from one read from disk.
 */
#include "Data/ArtworkCache.h"

#include "Data/ArtworkStore.h"
#include "Online/OnlineFiles.h"

#include "AudioFixtures.h"
#include "ScratchUserFolders.h"

#include <QFile>

#include <gtest/gtest.h>

using sivaro::ArtworkCache;
using sivaro::ArtworkStore;
using sivaro::OnlineFiles;

namespace {

std::optional<QString> storedPicture(const QString& folder, const QString& colour)
{
    const QString path = folder + QStringLiteral("/") + colour + QStringLiteral(".png");
    if (!AudioFixtures::makeImage(path, 40, 30, colour))
        return std::nullopt;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return ArtworkStore::store(file.readAll());
}

}  // namespace

TEST(ArtworkCache, KeepsADecodedImageAfterItsFileIsDeleted)
{
    ScratchUserFolders home;
    const std::optional<QString> key = storedPicture(home.root(), QStringLiteral("yellow"));
    ASSERT_TRUE(key.has_value());
    // This first call fills the cache; without it the lookup after the deletion would have nothing
    // to return.
    EXPECT_EQ(ArtworkCache::image(key).size(), QSize(40, 30));
    ASSERT_TRUE(QFile::remove(OnlineFiles::artworkURL(*key).toLocalFile()));
    EXPECT_EQ(ArtworkCache::image(key).size(), QSize(40, 30));
}

TEST(ArtworkCache, AMissIsNotRememberedSoTheFileIsTriedAgain)
{
    ScratchUserFolders home;
    // Keys follow the picture's bytes, so a colour not used by the test above avoids finding an
    // image that is still cached from there.
    const std::optional<QString> key = storedPicture(home.root(), QStringLiteral("purple"));
    ASSERT_TRUE(key.has_value());
    const QString stored = OnlineFiles::artworkURL(*key).toLocalFile();
    const QString aside = stored + QStringLiteral(".aside");
    ASSERT_TRUE(QFile::rename(stored, aside));
    EXPECT_TRUE(ArtworkCache::image(key).isNull());
    ASSERT_TRUE(QFile::rename(aside, stored));
    EXPECT_FALSE(ArtworkCache::image(key).isNull());
}

TEST(ArtworkCache, NoKeyOrAKeyReachingOutsideTheFolderGivesNoImage)
{
    ScratchUserFolders home;
    // The picture really exists one level above the artwork folder, so a null image means the key
    // was refused.
    ASSERT_TRUE(AudioFixtures::makeImage(OnlineFiles::directory() + QStringLiteral("/outside.png"), 10, 10, QStringLiteral("red")));
    EXPECT_TRUE(ArtworkCache::image(std::nullopt).isNull());
    EXPECT_TRUE(ArtworkCache::image(QStringLiteral("../outside.png")).isNull());
}
