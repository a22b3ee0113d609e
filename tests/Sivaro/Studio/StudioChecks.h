#pragma once

#include "Data/L10n.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

// What every studio screenshot is held to, and the keyboard's way through a page.
namespace StudioChecks {

// The languages the screenshots are taken in.
inline const QStringList& languages()
{
    static const QStringList codes {QStringLiteral("en"), QStringLiteral("vi")};
    return codes;
}

// The pages of a window of 1160×760 and of 860×600, each with and without the queue panel, and
// the pages either side of the breakpoint.
inline constexpr QSize kPageSizes[] = {{963, 760}, {672, 760}, {663, 600}, {372, 600}, {820, 700}, {819, 700}};

// Shows a page at a size and waits until it is on screen.
inline void showPage(QWidget& page, QSize size)
{
    page.resize(size);
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
}

// Paints the page and saves it where the build keeps test output, named with the language and
// the device pixel ratio the suite runs at (the ratio-2 run sets QT_SCALE_FACTOR).
inline QImage screenshot(QWidget& page, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = page.grab().toImage();
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts/studio");
    QDir().mkpath(folder);
    image.save(QStringLiteral("%1/%2-%3-%4x.png")
                   .arg(folder, name, sivaro::L10n::code())
                   .arg(qRound(image.devicePixelRatio())));
    return image;
}

// The colour under a point given in the page's own (device-independent) coordinates.
inline QColor pixelAt(const QImage& image, QPointF at)
{
    return image.pixelColor((at * image.devicePixelRatio()).toPoint());
}

inline bool inScrollArea(const QWidget* parent)
{
    return qobject_cast<const QScrollArea*>(parent) || qobject_cast<const QScrollArea*>(parent->parentWidget());
}

// Every shown widget lies inside its parent (a scroll area's content may run past its
// viewport), and every label and button is large enough for its text.
inline void expectLaidOutCleanly(QWidget& page, const std::string& name)
{
    for (QWidget* child : page.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&page) || !child->parentWidget())
            continue;
        const char* type = child->metaObject()->className();
        if (!inScrollArea(child->parentWidget())) {
            EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
                << name << ": " << type << " outside its parent";
        }
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << name << ": " << label->text().toStdString();
            else
                EXPECT_LE(label->sizeHint().width(), label->width()) << name << ": " << label->text().toStdString();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // The smallest size at which the button still shows its whole text.
            const QSize need = button->minimumSizeHint().isValid() ? button->minimumSizeHint() : button->sizeHint();
            EXPECT_LE(need.width(), button->width()) << name << ": " << type << " " << button->text().toStdString();
            EXPECT_LE(need.height(), button->height()) << name << ": " << type << " " << button->text().toStdString();
        }
        // Rows that scroll sideways may be wider than their view; a page may not.
        if (auto* scroll = qobject_cast<QScrollArea*>(child);
            scroll && scroll->widget() && scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << name << ": the content is wider than its view";
        }
    }
}

// Two halves of a page side by side, level and equally wide, or the second below the first.
inline void expectColumns(const QWidget& first, const QWidget& second, bool wide, const std::string& name)
{
    const QRect a = first.geometry();
    const QRect b = second.geometry();
    if (wide) {
        EXPECT_EQ(a.top(), b.top()) << name;
        EXPECT_NEAR(a.width(), b.width(), 1) << name;
    } else {
        EXPECT_GT(b.top(), a.bottom()) << name;
    }
}

inline QPoint topLeftOn(QWidget& page, const QWidget* widget) { return widget->mapTo(&page, QPoint(0, 0)); }

// The page's controls as one reads them: top to bottom and, within a row, left to right, where
// each of `columns` is read whole before what stands beside it.
inline QList<QWidget*> readingOrder(QWidget& page, const QList<QWidget*>& columns)
{
    QList<QWidget*> controls;
    for (QWidget* child : page.findChildren<QWidget*>())
        if (child->isVisibleTo(&page) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            controls.append(child);
    const auto key = [&page, &columns](QWidget* widget) {
        QWidget* column = nullptr;
        for (QWidget* candidate : columns)
            if (candidate->isAncestorOf(widget))
                column = candidate;
        const QPoint at = topLeftOn(page, widget);
        const QPoint block = column ? topLeftOn(page, column) : at;
        return std::tuple(block.y(), block.x(), at.y(), at.x());
    };
    std::stable_sort(controls.begin(), controls.end(), [&key](QWidget* a, QWidget* b) { return key(a) < key(b); });
    return controls;
}

// The widgets that hold the focus, starting at `first`, as Tab moves it `count - 1` times.
inline QList<QWidget*> tabChain(QWidget* first, qsizetype count)
{
    first->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(first->window()));
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> chain {QApplication::focusWidget()};
    while (chain.size() < count) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain.append(QApplication::focusWidget());
    }
    return chain;
}

// One notch of the wheel down over the middle of a widget; whether the widget took it.
inline bool wheelAccepted(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}

inline std::vector<std::string> names(const QList<QWidget*>& widgets)
{
    std::vector<std::string> result;
    for (const QWidget* widget : widgets) {
        const QString name = widget ? widget->accessibleName() : QStringLiteral("(none)");
        result.push_back(QStringLiteral("%1 '%2'")
                             .arg(QString::fromLatin1(widget ? widget->metaObject()->className() : ""), name)
                             .toStdString());
    }
    return result;
}

} // namespace StudioChecks
