#include "Views/Spatial/AdjustableAccessible.h"

AdjustableAccessible::AdjustableAccessible(QWidget* widget, QAccessible::Role role, Value value, Step step)
    : QAccessibleWidget(widget, role)
    , value_(std::move(value))
    , step_(std::move(step))
{
}

QString AdjustableAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return value_();
    return QAccessibleWidget::text(t);
}

QStringList AdjustableAccessible::actionNames() const
{
    if (!step_)
        return QAccessibleWidget::actionNames();
    return {increaseAction(), decreaseAction()};
}

void AdjustableAccessible::doAction(const QString& name)
{
    if (step_ && name == increaseAction())
        step_(+1);
    else if (step_ && name == decreaseAction())
        step_(-1);
    else
        QAccessibleWidget::doAction(name);
}
