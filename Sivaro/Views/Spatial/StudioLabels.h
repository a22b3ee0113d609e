#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The plain labels the studio pages are built of: a text in a font and colour, a tinted symbol,
// or a dot.
namespace StudioLabels {
QLabel* text(const QString& value, const QFont& font, const QColor& colour, QWidget* parent);
void setColour(QLabel* label, const QColor& colour);
QLabel* symbol(const QString& name, qreal size, const QColor& colour, QWidget* parent);
// The accent dot, 8 across, that marks a card's title or a live readout.
QWidget* dot(QWidget* parent);
} // namespace StudioLabels
