#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The views name their glyphs by symbol ("play.fill", "music.note"); each symbol is one embedded
// vector icon, drawn in any colour at any size.
class Icon {
public:
    // Whether the symbol has an icon.
    static bool exists(const QString& symbol);

    // The symbol at the given glyph size (in pixels, like a font size), tinted, for a device with
    // the given pixel ratio. An unknown symbol gives a null pixmap.
    static QPixmap pixmap(const QString& symbol, qreal size, const QColor& color, qreal devicePixelRatio = 1.0);

    // Paints the symbol at the given glyph size, centred on centre.
    static void paint(QPainter& painter, const QPointF& centre, const QString& symbol, qreal size, const QColor& color);
};
