#pragma once

#include <QAccessibleWidget>

#include <functional>

// A painted control spoken as one element: its name, a value text and, when it can be stepped,
// the increase and decrease actions.
class AdjustableAccessible : public QAccessibleWidget {
public:
    using Value = std::function<QString()>;
    // +1 or -1.
    using Step = std::function<void(int)>;

    AdjustableAccessible(QWidget* widget, QAccessible::Role role, Value value, Step step = {});

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    Value value_;
    Step step_;
};
