#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QApplication;

// The application's one dark palette: fixed opaque sRGB colours, the same whatever the desktop's
// appearance.
namespace SC {
QColor background();
QColor surface();
QColor surfaceMuted();
QColor border();
QColor primary();
QColor secondary();
QColor accent();
QColor onAccent();
QColor text();
QColor textMuted();
QColor destructive();

// c at the given opacity (0..1).
QColor withAlpha(QColor c, qreal opacity);
} // namespace SC

// The application's type scale. Sizes are pixels (half pixels round up) and stay fixed whatever the
// desktop's text scale.
// Glyphs that the bundled faces lack (Vietnamese letters with horns, CJK) come from Noto.
namespace SV {
QFont title();
QFont section();
QFont body();
QFont bodyMedium();
QFont small();
QFont label();

QFont poppins(QFont::Weight weight, qreal pixels);
QFont righteous(qreal pixels);

// Puts the CJK fallback faces of the interface language ("ja", "ko", "zh-Hant", "zh-Hans", ...)
// first, so shared Han characters take that language's forms. Fonts made afterwards follow it.
void setLanguage(const QString& code);
} // namespace SV

// Shapes, styles and text helpers that the shared controls draw with.
namespace Theme {

// Registers the embedded fonts and icons once; the fonts and icons call it on first use.
void loadResources();

// Loads the bundled faces, and sets the dark Fusion style with the accent colour and styles for
// the standard widgets (tooltips, menus, scroll bars) on the application.
void install(QApplication& app);

// A capsule (half-round ends) filling rect.
QPainterPath capsule(const QRectF& rect);
// A rounded rectangle; the radius is kept within half the shorter side.
QPainterPath rounded(const QRectF& rect, qreal radius);
// The rectangle on which a stroke of the given width lies wholly inside rect.
QRectF strokeInside(const QRectF& rect, qreal width);

// A tooltip that shows plain as it is: tooltips otherwise render text that looks like HTML.
QString plainToolTip(const QString& plain);

} // namespace Theme
