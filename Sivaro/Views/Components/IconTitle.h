#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// An optional symbol followed by a title on one line, centred in a box: the label of the capsule
// buttons. The title elides when the box is too narrow.
struct IconTitle {
    QString icon;
    qreal iconSize = 0;
    qreal spacing = 0;
    QString title;
    QFont font;

    // The natural width, without padding.
    [[nodiscard]] qreal width() const;
    void paint(QPainter& painter, const QRectF& box, qreal padding, const QColor& ink) const;
    // The symbol in a colour of its own.
    void paint(QPainter& painter, const QRectF& box, qreal padding, const QColor& ink, const QColor& iconInk) const;
};
