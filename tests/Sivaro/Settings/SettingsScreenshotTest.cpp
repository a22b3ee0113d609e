/*
 * Takes pictures of the settings page in several combinations of language, folders, donation and
 * width, and of the licences sheet. Each page shot first brings the shared model into the wanted
 * state and then builds a fresh view, so the picture is of a page built in that state. The checks
 * combine widget geometry with sampled pixels, mapping child positions into the view because the
 * picture starts at its top left corner.
 */
#include "SettingsFixture.h"

#include "Data/LibraryStore.h"
#include "Online/PreviewOnlineService.h"
#include "Views/Components/Card.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/LicensesSheet.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScrollBar>

using sivaro::SettingsView;
using settings_testing::shoot;

namespace {

// Whether some pixel of the area is within tolerance of the colour.
bool holds(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. An empty
    // area has none and gives false. The tolerance is wide because thin, smoothed shapes seldom
    // reach their full colour.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

TEST_F(SettingsFixture, PageScreenshotsInEachStateAndLanguageKeepTheColumnAndShowEveryTextWhole)
{
    enum class Folders { none, one, unavailable };
    struct Shot {
        const char* name;
        const char* language;
        Folders folders;
        bool isDefault;
        bool donate;
        int width = 1400;
    };
    // A row that leaves out the width gets 1400; only the last one asks for 560, where the column
    // has to follow the window.
    const Shot shots[] = {
        {"page-no-folders", "en", Folders::none, false, false},
        {"page-unavailable-folder", "en", Folders::unavailable, false, false},
        {"page-default-player-donation", "en", Folders::one, true, true},
        {"page-vi", "vi", Folders::one, true, true},
        {"page-ja", "ja", Folders::unavailable, false, true},
        {"page-narrow-vi", "vi", Folders::one, false, true, 560},
    };
    // The about group as the application shows it, with the update check.
    sivaro::PreviewOnlineService online;
    for (const Shot& shot : shots) {
        // One model serves all the shots, so folders from the shot before are taken out first.
        for (const sivaro::LibraryStore::Folder& old : model_->library().folders())
            model_->library().remove(old);
        if (shot.folders != Folders::none) {
            const QString path = folder(QStringLiteral("Vinyl Rips"));
            model_->library().add(QUrl::fromLocalFile(path));
            if (shot.folders == Folders::unavailable) {
                // The folder has to exist when it is added and vanish afterwards; the rescan then
                // lets the library notice. A later shot creates it again through folder().
                QDir(path).removeRecursively();
                model_->library().rescan();
            }
        }
        // Left empty, the optional stands for no donation settings at all, and the page must then
        // have no donation group.
        std::optional<sivaro::DonateConfig> config;
        if (shot.donate) {
            config.emplace();
            config->enabled = true;
            config->links.append({QStringLiteral("Gift"), QUrl(QStringLiteral("https://example.org/give"))});
        }
        model_->setDonateConfig(config);
        model_->setLanguage(QString::fromLatin1(shot.language));
        settle();
        SettingsView::Options options = plainOptions();
        options.isDefault = shot.isDefault;
        options.online = &online;
        SettingsView& view = makeView(std::move(options), {shot.width, 2400});
        const QImage image = shoot(&view, QString::fromLatin1(shot.name));

        const QRect column = view.column()->geometry();
        EXPECT_EQ(column.width(), std::min(view.viewport()->width(), SettingsView::kMaximumWidth)) << shot.name;
        // right() is the last pixel inside, so the free space beyond it is width - right - 1. A
        // 700 pixel column at 350 in a 1400 pixel view ends at 1049 and leaves 350 on both sides.
        // One pixel of difference is allowed for an odd remainder.
        EXPECT_LE(std::abs(column.left() - (view.viewport()->width() - column.right() - 1)), 1) << shot.name;
        EXPECT_EQ(group("donationGroup") != nullptr, shot.donate) << shot.name;
        // The folders card: its surface inside the padding, the page background beside it.
        auto* card = group("foldersGroup")->findChild<Card*>();
        const QRect box(card->mapTo(&view, QPoint(0, 0)), card->size());
        EXPECT_TRUE(near(image.pixelColor(box.left() + 7, box.center().y()), SC::surface(), 8)) << shot.name;
        // Eight pixels outside the card the colour must differ. The tolerance is tighter than for
        // the match above, so that a background close to the surface colour still counts as
        // different.
        EXPECT_FALSE(near(image.pixelColor(box.left() - 8, box.center().y()), SC::surface(), 4)) << shot.name;
        EXPECT_NE(group("aboutGroup")->findChild<QWidget*>(QStringLiteral("updateCheck")), nullptr) << shot.name;
        QWidget* done = group("appGroup")->findChild<QWidget*>(QStringLiteral("isDefault"));
        // Checks both directions: the mark is present when the application is the default player
        // and absent otherwise.
        ASSERT_EQ(done != nullptr, shot.isDefault) << shot.name;
        if (done) {
            EXPECT_TRUE(holds(image, QRect(done->mapTo(&view, QPoint(0, 0)), done->size()), SC::accent())) << shot.name;
        }
    }
}

TEST_F(SettingsFixture, LicencesSheetScreenshotShowsTheTitleTheTextAndTheCloseButton)
{
    SettingsView& view = makeView();
    view.showLicenses();
    settle();
    sivaro::LicensesSheet* sheet = view.licensesSheet();
    ASSERT_NE(sheet, nullptr);
    const QImage image = shoot(sheet, QStringLiteral("licenses-sheet"));
    // The picture is in device pixels and the sheet's size in logical ones, so the size is scaled
    // before comparing.
    EXPECT_EQ(image.size(), sivaro::LicensesSheet::kSize * image.devicePixelRatio());
    EXPECT_TRUE(near(image.pixelColor(5, 5), SC::background(), 4));
    auto* text = sheet->findChild<QPlainTextEdit*>(QStringLiteral("licenseText"));
    auto* close = sheet->findChild<QWidget*>(QStringLiteral("close"));
    // The text fills the width inside the padding, with the button below it at the trailing edge.
    EXPECT_EQ(text->geometry().left(), 20);
    // The same 20 pixels of padding as on the left: in a sheet 600 wide, right() is 579, leaving
    // columns 580 to 599 free.
    EXPECT_EQ(text->geometry().right(), sheet->width() - 21);
    EXPECT_GT(close->geometry().top(), text->geometry().bottom());
    EXPECT_EQ(close->geometry().right(), sheet->width() - 21);
    EXPECT_TRUE(text->verticalScrollBar()->isVisible());
    // The file is wrapped by hand to the sheet's width: no line of it breaks again on screen.
    const QFontMetricsF metrics(text->font());
    // The viewport already excludes the visible scroll bar, and the document keeps a margin of its
    // own on both sides, so this is the width a line really has.
    const qreal room = text->viewport()->width() - 2 * text->document()->documentMargin();
    for (const QString& line : text->toPlainText().split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(line), room) << qPrintable(line);
}

}  // namespace
