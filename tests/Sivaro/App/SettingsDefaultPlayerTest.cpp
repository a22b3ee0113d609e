#include "../Settings/SettingsFixture.h"
#include "DesktopAssociations.h"

#include "App/DefaultPlayer.h"

#include <QAbstractButton>

using sivaro::L;

namespace {

// The settings page over the desktop's real associations.
class SettingsDefaultPlayer : public SettingsFixture, protected DesktopAssociations {};

TEST_F(SettingsDefaultPlayer, MakingSivaroTheDefaultThroughTheDesktopTurnsTheButtonIntoTheLabel)
{
    installSivaro();
    installOtherPlayerAsDefault();
    sivaro::SettingsView::Options options;
    options.isDefault = sivaro::DefaultPlayer::isDefault();
    ASSERT_FALSE(options.isDefault);
    makeView(std::move(options));

    click(group("appGroup")->findChild<QAbstractButton*>(QStringLiteral("makeDefault")));
    ASSERT_TRUE(waitFor([this] {
        settle();
        return group("appGroup")->findChild<QWidget*>(QStringLiteral("isDefault")) != nullptr;
    }, 30000));
    EXPECT_EQ(model_->toast(), L("mac_default_done"));
    EXPECT_EQ(queryDefault(QStringLiteral("audio/mpeg")), QLatin1String(sivaro::DefaultPlayer::kDesktopEntry));
    EXPECT_EQ(group("appGroup")->findChild<QAbstractButton*>(QStringLiteral("makeDefault")), nullptr);
}

}  // namespace
