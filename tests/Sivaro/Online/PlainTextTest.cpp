/*
 * Sends one text that looks like HTML, with an image tag naming a red picture on disk, through the
 * online widgets and looks for red in what they paint. A label that took the text for rich text
 * could load the file and show it. Labels must also be set to plain text, and the track row, which
 * is no widget, is painted into an image of its own.
 */
#include "../Components/ThemedApp.h"

#include "Views/Components/EmptyState.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineMediaCardButton.h"
#include "Views/Online/OnlineTrackRow.h"
#include "Views/Online/OnlineWarningBanner.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace sivaro {
namespace {

// Whether an image holds a pixel of the red that the planted picture is filled with.
bool holdsRed(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for smoothing at edges: (255, 0, 0) counts, while an orange
            // such as (255, 140, 0) fails on green.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    return false;
}

}  // namespace

TEST(PlainText, ServerTextsShowAsTypedAndLoadNothing)
{
    useTheme();
    QTemporaryDir folder;
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QString picture = folder.filePath(QStringLiteral("red.png"));
    // Without the file the image tag would have nothing to load, and the test would pass without
    // proving anything.
    ASSERT_TRUE(red.save(picture));
    // One arg() call replaces both places, so the path appears inside the tag and again as
    // ordinary text.
    const QString markup = QStringLiteral("<img src=\"file://%1\" width=64 height=64><b>x</b> %1 <i>").arg(picture);

    // Declared before the card that is given it, so it is destroyed after the card.
    CoverLoader loader;
    OnlineLoadView failure(QStringLiteral("music.note"), markup, markup);
    failure.showFailed(markup);
    OnlineLoadView empty(QStringLiteral("music.note"), markup, markup);
    empty.showEmpty();
    OnlineWarningBanner banner(markup);
    OnlineBackHeader back(markup);
    OnlineMediaCardButton card({{std::nullopt, QString(), QStringLiteral("music.note")}, markup, markup, 152, false, false, std::nullopt},
                               loader);
    std::vector<QWidget*> widgets{&failure, &empty, &banner, &back, &card};
    for (QWidget* widget : widgets) {
        widget->resize(widget->sizeHint().expandedTo(QSize(600, 40)));
        EXPECT_FALSE(holdsRed(widget->grab().toImage())) << widget->metaObject()->className();
        for (const QLabel* label : widget->findChildren<QLabel*>()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << widget->metaObject()->className();
        }
    }
    // The format alone does not show that the message arrived unchanged, so at least one label
    // must hold the exact string.
    bool shown = false;
    for (const QLabel* label : failure.findChildren<QLabel*>())
        shown = shown || label->text() == markup;
    EXPECT_TRUE(shown) << "the failure message shows exactly as it came";

    OnlineTrackRow row;
    row.title = markup;
    row.subtitle = markup;
    QImage painted(600, 56, QImage::Format_ARGB32_Premultiplied);
    painted.fill(SC::background());
    QPainter painter(&painted);
    row.paint(painter, QRectF(0, 0, 600, 56), false, false, loader);
    painter.end();
    EXPECT_FALSE(holdsRed(painted));
}

}  // namespace sivaro
