#pragma once

#include "../Views/ShellFixture.h"

#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/OnlineLoadView.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

// The shell's model, with the screenshot helpers of the online pages: the catalogue views get
// their service from the test.
class CatalogueFixture : public ShellFixture {
protected:
    // Where screenshots are kept for people to look at.
    static QString artefact(const QString& name)
    {
        const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name;
    }

    // The widget as drawn now, saved under the name.
    static QImage shot(QWidget& widget, const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        EXPECT_TRUE(image.save(artefact(name)));
        return image;
    }

    // A rectangle of a widget in the coordinates of the screen that holds it.
    static QRect inScreen(QWidget& screen, const QWidget* widget, const QRect& local)
    {
        return local.translated(widget->mapTo(&screen, QPoint()));
    }

    // The spinner page at least 220 high, its spinner in the middle of it.
    static void expectCentredSpinner(QWidget& screen, const sivaro::OnlineLoadView& view)
    {
        ASSERT_EQ(view.look(), sivaro::OnlineLoadView::Look::loading);
        QWidget* page = view.currentWidget();
        EXPECT_GE(page->height(), sivaro::OnlineLoadView::kMinLoadingHeight);
        auto* spinner = page->findChild<ActivitySpinner*>();
        ASSERT_NE(spinner, nullptr);
        const QPoint centre = inScreen(screen, spinner, spinner->rect()).center();
        const QPoint middle = inScreen(screen, page, page->rect()).center();
        EXPECT_NEAR(centre.x(), middle.x(), 2);
        EXPECT_LT(std::abs(centre.y() - middle.y()), 40);
    }

    // top at the opacity over an opaque base.
    static QColor over(const QColor& top, qreal alpha, const QColor& base)
    {
        return QColor::fromRgbF(base.redF() * (1 - alpha) + top.redF() * alpha,
            base.greenF() * (1 - alpha) + top.greenF() * alpha, base.blueF() * (1 - alpha) + top.blueF() * alpha);
    }
};
