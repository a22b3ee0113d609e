#pragma once

#include "../Views/ShellFixture.h"

#include "Data/L10n.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SymbolView.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/OnlineLoadView.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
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

    // An empty or failure page: its symbol drawn in `primary` and its title whole, both in the
    // middle of the page's width.
    static void expectCentredMessage(QWidget& screen, const QImage& image, const EmptyState& state)
    {
        const int middle = inScreen(screen, &state, state.rect()).center().x();
        auto* symbol = state.findChild<SymbolView*>();
        ASSERT_NE(symbol, nullptr);
        const QRect drawn = inScreen(screen, symbol, symbol->rect());
        EXPECT_NEAR(drawn.center().x(), middle, 2);
        bool inPrimary = false;
        for (int y = drawn.top(); y <= drawn.bottom() && !inPrimary; ++y)
            for (int x = drawn.left(); x <= drawn.right() && !inPrimary; ++x)
                inPrimary = near(image.pixelColor(x, y), SC::primary(), 16);
        EXPECT_TRUE(inPrimary) << "the symbol is drawn";
        const QLabel* title = state.findChildren<QLabel*>().first();
        EXPECT_GE(title->width(), title->sizeHint().width()) << title->text().toStdString();
        EXPECT_NEAR(inScreen(screen, title, title->rect()).center().x(), middle, 2);
    }

    // The failure page of a load: the message as the store gave it, and the retry capsule in
    // `accent` below it.
    static void expectFailure(QWidget& screen, const sivaro::OnlineLoadView& view, const QString& message,
        const QString& name)
    {
        ASSERT_EQ(view.look(), sivaro::OnlineLoadView::Look::failed);
        EmptyState* failure = view.failure();
        ASSERT_NE(failure, nullptr);
        QStringList texts;
        for (QLabel* label : failure->findChildren<QLabel*>())
            texts.append(label->text());
        EXPECT_TRUE(texts.contains(message)) << texts.join(u'|').toStdString();
        PrimaryButton* retry = failure->button();
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), sivaro::L("online_retry"));
        const QImage image = shot(screen, name);
        expectCentredMessage(screen, image, *failure);
        const QPoint capsule = retry->mapTo(&screen, QPoint(retry->height() / 2 + 2, retry->height() / 2 - 6));
        EXPECT_TRUE(near(pixel(image, capsule), SC::accent(), 12)) << pixel(image, capsule).name().toStdString();
        const QLabel* label = failure->findChildren<QLabel*>().last();
        EXPECT_GT(inScreen(screen, retry, retry->rect()).top(), inScreen(screen, label, label->rect()).bottom());
    }

    // top at the opacity over an opaque base.
    static QColor over(const QColor& top, qreal alpha, const QColor& base)
    {
        return QColor::fromRgbF(base.redF() * (1 - alpha) + top.redF() * alpha,
            base.greenF() * (1 - alpha) + top.greenF() * alpha, base.blueF() * (1 - alpha) + top.blueF() * alpha);
    }
};
