#pragma once

#include <QAbstractButton>

// One half of the original/spatial switch. The switch sets the checked state from the model.
class AbSegment : public QAbstractButton {
    Q_OBJECT

public:
    AbSegment(const QString& title, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override { }
};
