/*
 * Renders the whole window in several languages and sizes, saves each picture as an artefact and
 * checks the layout in two ways. Widget geometry is compared with the layout constants, and
 * sampled pixels of the grabbed image are compared with theme colours, blended where a line is
 * translucent. After that, text widths are measured against the space they get, so a long
 * translation that would be cut fails the test. The model and player are filled before the window
 * is built, and the toast must have faded in before the grab.
 */
#include "ShellFixture.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Player/AbSegment.h"
#include "Views/Player/AbToggle.h"
#include "Views/Player/PlayerBar.h"
#include "Views/Player/SeekRow.h"
#include "Views/Player/TrackButton.h"
#include "Views/Player/TransportButtons.h"
#include "Views/RootView.h"
#include "Views/Sidebar.h"
#include "Views/SidebarHeader.h"
#include "Views/SidebarItem.h"
#include "Views/ToastOverlay.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPointer>

using sivaro::AppSection;

namespace {

// Gives the path of an output file in the build folder. mkpath also succeeds when the folder is
// already there, so every case can call this.
QString artefact(const QString& name)
{
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// The opaque colour that results from painting top at the given alpha on base, channel by channel.
// With top 200, base 100 and alpha 0.45 it is 90 + 55 = 145.
QColor over(const QColor& top, qreal alpha, const QColor& base)
{
    auto mix = [alpha](int a, int b) { return int(std::lround(a * alpha + b * (1 - alpha))); };
    return QColor(mix(top.red(), base.red()), mix(top.green(), base.green()), mix(top.blue(), base.blue()));
}

struct Shot {
    const char* language;
    QSize size;
};

class WindowScreenshot : public ShellFixture, public ::testing::WithParamInterface<Shot> {
protected:
    // Runs even when an assertion ends the test early, so a case's language cannot leak into later
    // tests.
    void TearDown() override { model().setLanguage(QStringLiteral("en")); }
};

TEST_P(WindowScreenshot, TheWindowLaysOutWithoutClippingAtItsSize)
{
    const Shot shot = GetParam();
    const QString language = QString::fromLatin1(shot.language);
    model().setLanguage(language);
    // A long title in two scripts with markup and a placeholder puts eliding, font fallback and
    // literal display into one picture.
    player().load({track(QStringLiteral("Một bài hát có tên rất dài <b>%1</b> 夜に駆ける"), QStringLiteral("Sơn Tùng M-TP"))},
        0, true);
    player().position = 83000;
    emit player().changes().positionMsChanged();
    player().level = 0.6;
    emit player().changes().volumeChanged();
    // The panel is opened only in the 1160 wide cases; at 860 the window is checked without it.
    model().setShowQueue(shot.size.width() > 1000);

    RootView root(model());
    root.resize(shot.size);
    root.show();
    model().showToast(sivaro::L("toast_shuffle_on"));
    // The toast has faded in.
    QTest::qWait(ToastOverlay::kFadeMs + 100);
    ASSERT_NE(root.sidebar(), nullptr);
    // The smallest case is 860 by 600, so the window's own minimum may not exceed that in any of
    // the languages.
    const QSize minimum = root.minimumSizeHint();
    EXPECT_LE(minimum.width(), 860);
    EXPECT_LE(minimum.height(), 600);
    EXPECT_EQ(root.size(), shot.size);

    const QImage image = root.grab().toImage();
    ASSERT_TRUE(image.save(artefact(
        QStringLiteral("window-%1-%2x%3.png").arg(language).arg(shot.size.width()).arg(shot.size.height()))));
    const int w = shot.size.width();
    const int h = shot.size.height();

    // Sidebar, divider, content and player bar where the layout puts them.
    Sidebar* sidebar = root.sidebar();
    PlayerBar* bar = root.playerBar();
    EXPECT_EQ(sidebar->geometry(), QRect(0, 0, Sidebar::kWidth, h - PlayerBar::kHeight));
    EXPECT_EQ(bar->geometry(), QRect(0, h - PlayerBar::kHeight, w, PlayerBar::kHeight));
    // This point lies on the divider beside the sidebar, drawn in the border colour at 45 percent
    // over the background.
    EXPECT_TRUE(near(pixel(image, {196, 300}), over(SC::border(), 0.45, SC::background())));
    EXPECT_TRUE(near(pixel(image, {400, 300}), SC::background()));
    // The first pixel row of the player bar is its top line, the border colour at 60 percent over
    // the bar's surface.
    EXPECT_TRUE(near(pixel(image, {w / 2.0, h - PlayerBar::kHeight + 0.0}), over(SC::border(), 0.6, SC::surface())));
    EXPECT_TRUE(near(pixel(image, {w - 3.0, h - 3.0}), SC::surface()));
    // The selected section's row in its fill, the toast capsule above the bar.
    const QRect library = sidebar->item(AppSection::library)->geometry();
    // Sampled near the right end of the row, to hit its fill and not the title.
    EXPECT_TRUE(near(pixel(image, {library.right() - 4.0, library.center().y() + 0.0}), SC::surface()));
    const QRect toast = root.toast()->geometry();
    EXPECT_EQ(toast.bottom() + 1, h - ToastOverlay::kLift);
    EXPECT_TRUE(near(pixel(image, {toast.left() + 12.0, toast.center().y() + 0.0}), SC::surfaceMuted(), 10));

    // No text is cut: sidebar titles fit at their shrunk size, the header and badge fit the
    // sidebar, the footer wraps inside its height, the bar's groups get their sizes.
    for (AppSection section :
        {AppSection::library, AppSection::online, AppSection::spatial, AppSection::equalizer, AppSection::settings}) {
        const SidebarItem* item = sidebar->item(section);
        // Measured with the font size the item really uses after shrinking, since the full size
        // could be too wide for a long translation.
        const QFontMetricsF metrics(SV::poppins(QFont::Medium, item->titlePixels()));
        EXPECT_LE(metrics.horizontalAdvance(item->text()), item->titleRect().width()) << item->text().toStdString();
    }
    const SidebarHeader* header = sidebar->findChild<SidebarHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_LE(header->badgeRect().right(), header->width());
    const QLabel* footer = sidebar->footerText();
    // The height the wrapped text needs at its present width must not exceed the height the label
    // was given.
    EXPECT_LE(footer->heightForWidth(footer->width()), footer->height());
    EXPECT_GE(footer->geometry().top(), sidebar->item(AppSection::settings)->geometry().bottom());
    for (const AbSegment* segment : {bar->abToggle()->original(), bar->abToggle()->spatial()})
        EXPECT_GE(segment->width(), segment->sizeHint().width());
    EXPECT_GE(bar->seek()->width(), 260);
    EXPECT_GE(bar->transport()->width(), bar->transport()->sizeHint().width());
    // The centre column sits midway between the track and the right cluster.
    const QWidget* centre = bar->seek()->parentWidget();
    // Both rectangles are mapped into the bar's coordinates, as geometry() is relative to a
    // widget's own parent and could not be compared.
    const QRect column(centre->mapTo(bar, QPoint(0, 0)), centre->size());
    const QRect ab(bar->abToggle()->mapTo(bar, QPoint(0, 0)), bar->abToggle()->size());
    EXPECT_GT(column.left(), bar->track()->geometry().right());
    EXPECT_LT(column.right(), ab.left());
    // With the track ending at 300 and the switch starting at 900, the column's centre must lie
    // within 2 pixels of 600.
    EXPECT_NEAR(column.center().x(), (bar->track()->geometry().right() + ab.left()) / 2.0, 2);
}

// Three languages, each at the minimum and at the default window size.
INSTANTIATE_TEST_SUITE_P(AtMinimumAndDefaultSizes, WindowScreenshot,
    ::testing::Values(Shot {"en", {860, 600}}, Shot {"en", {1160, 760}}, Shot {"vi", {860, 600}},
        Shot {"vi", {1160, 760}}, Shot {"ja", {860, 600}}, Shot {"ja", {1160, 760}}));

} // namespace
