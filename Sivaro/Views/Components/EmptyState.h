#pragma once

#include <QWidget>

class PrimaryButton;

// The placeholder of an empty screen: a large symbol, a title, an explanation and, when a button
// title is given, one action. It centres itself in all the space it is given.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(const QString& icon, const QString& title, const QString& text, const QString& button = {},
        QWidget* parent = nullptr);

    // The action button, or null when there is none.
    [[nodiscard]] PrimaryButton* button() const { return button_; }

signals:
    void actionTriggered();

private:
    PrimaryButton* button_ = nullptr;
};
