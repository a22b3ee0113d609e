/*
 * Small factories that return ready-styled widgets owned by the parent they are given.
 */
#include "Views/Spatial/StudioLabels.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QLabel>

namespace StudioLabels {

QLabel* text(const QString& value, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setFont(font);
    setColour(label, colour);
    return label;
}

void setColour(QLabel* label, const QColor& colour)
{
    // Replaces the label's whole style sheet, so other rules set on it are lost; name() gives
    // #rrggbb, which leaves out alpha.
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
}

QLabel* symbol(const QString& name, qreal size, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The parent is dereferenced for its pixel ratio, so it must not be null here.
    label->setPixmap(Icon::pixmap(name, size, colour, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* dot(QWidget* parent)
{
    auto* dot = new QWidget(parent);
    dot->setFixedSize(8, 8);
    // A radius of 4, half the fixed side of 8, turns the square into a circle.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px").arg(SC::accent().name()));
    return dot;
}

} // namespace StudioLabels
