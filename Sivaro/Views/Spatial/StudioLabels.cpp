#include "Views/Spatial/StudioLabels.h"

#include "Views/Components/Icon.h"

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
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
}

QLabel* symbol(const QString& name, qreal size, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Icon::pixmap(name, size, colour, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace StudioLabels
