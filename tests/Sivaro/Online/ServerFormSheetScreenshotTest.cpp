/*
 * Renders the server form sheet once per language, grabs it in each state and checks the sizes and
 * sampled colours of the grabs. One test walks a single sheet from fresh through the http warning,
 * the shown password and the busy save to a failed save, so each step builds on the fields and
 * widgets the step before left behind. The fake service holds the save request until the test
 * completes it, which keeps the busy state still while it is grabbed.
 */
#include "FakeOnlineService.h"
#include "ServerScreenshots.h"

#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerSaveButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace sivaro;

namespace {

// The capsule's own colour, beside its label.
QColor saveFill(const QImage& image, const ServerFormSheet& sheet)
{
    // The mapped point is in sheet coordinates and is used directly as an image pixel, so it is
    // right only while the grab has one pixel per logical unit; the width check on the fresh grab
    // relies on the same.
    const QWidget* save = sheet.saveButton();
    return image.pixelColor(save->mapTo(&sheet, QPoint(8, save->height() / 2)));
}

// Whether every label of the sheet has the room its text asks for.
void expectNothingClipped(const ServerFormSheet& sheet)
{
    for (const QLabel* label : sheet.findChildren<QLabel*>()) {
        // A hidden label need not have been laid out, so its size would say nothing about
        // clipping.
        if (!label->isVisibleTo(&sheet) || label->text().isEmpty())
            continue;
        // A wrapping label's height depends on the width it was given, so its size hint would be
        // the wrong measure.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << label->text().toStdString();
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        EXPECT_LE(label->mapTo(&sheet, label->rect().bottomRight()).x(), ServerFormSheet::kWidth);
    }
    const QWidget* save = sheet.saveButton();
    EXPECT_GE(save->width(), save->sizeHint().width());
}

class ServerFormSheetScreenshots : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        useTheme();
        L10n::select(QString::fromLatin1(GetParam()));
    }
    void TearDown() override
    {
        // The language is global to the process, so it goes back to English for the tests that
        // follow.
        online_.completeAll();
        L10n::select(QStringLiteral("en"));
    }
    QString shotName(const char* state) const { return QString::fromLatin1(GetParam()) + u'-' + QString::fromLatin1(state); }

    FakeOnlineService online_;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Languages, ServerFormSheetScreenshots, ::testing::Values("en", "vi"));

TEST_P(ServerFormSheetScreenshots, EveryStateFitsTheSheetsWidth)
{
    ServerFormSheet sheet(online_);
    sheet.show();
    QImage fresh = serverShots::grab(sheet, shotName("sheet-fresh"));
    EXPECT_EQ(fresh.width(), ServerFormSheet::kWidth);
    EXPECT_FALSE(sheet.banner()->isVisible());
    // With no address or user name yet, Save is disabled and painted in the muted colour.
    EXPECT_TRUE(near(saveFill(fresh, sheet), SC::surfaceMuted(), 10));
    EXPECT_TRUE(near(fresh.pixelColor(4, 4), SC::surface(), 4));
    expectNothingClipped(sheet);

    sheet.addressField()->setText(QStringLiteral("http://192.168.1.20:4533"));
    sheet.usernameField()->setText(QStringLiteral("dj"));
    sheet.passwordField()->setText(QStringLiteral("hunter2"));
    QImage warned = serverShots::grab(sheet, shotName("sheet-http-warning"));
    EXPECT_TRUE(sheet.banner()->isVisible());
    // The banner takes room of its own, so the sheet has to grow rather than squeeze its fields.
    EXPECT_GT(warned.height(), fresh.height());
    const QRect save = QRect(sheet.saveButton()->mapTo(&sheet, QPoint()), sheet.saveButton()->size());
    EXPECT_TRUE(near(saveFill(warned, sheet), SC::accent(), 16));
    EXPECT_LE(save.right(), ServerFormSheet::kWidth - 24);
    expectNothingClipped(sheet);

    QTest::mouseClick(sheet.eyeButton(), Qt::LeftButton);
    serverShots::grab(sheet, shotName("sheet-password-shown"));
    EXPECT_EQ(sheet.passwordField()->echoMode(), QLineEdit::Normal);

    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    QImage busy = serverShots::grab(sheet, shotName("sheet-busy"));
    EXPECT_TRUE(near(saveFill(busy, sheet), SC::surfaceMuted(), 10));
    expectNothingClipped(sheet);

    // The address is still plain http, so the banner stays and the error row comes on top of the
    // warned height.
    online_.complete(0, OnlineService::AddServerResult(ServerProblem::of(ServerProblem::Kind::cleartext)));
    QImage failed = serverShots::grab(sheet, shotName("sheet-error"));
    EXPECT_GT(failed.height(), warned.height());
    const QWidget* row = sheet.errorRow();
    const QRect error(row->mapTo(&sheet, QPoint()), row->size());
    bool red = false;
    // The exact place of a red pixel depends on how the row is drawn, so a 16 by 18 corner is
    // searched with a loose tolerance until one is found.
    for (int x = error.left(); x < error.left() + 16 && !red; ++x)
        for (int y = error.top(); y < error.top() + 18 && !red; ++y)
            red = near(failed.pixelColor(x, y), SC::destructive(), 30);
    EXPECT_TRUE(red);
    expectNothingClipped(sheet);
}
