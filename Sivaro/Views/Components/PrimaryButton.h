#pragma once

#include <QAbstractButton>

struct IconTitle;

// The accent capsule button for the one main action of a screen.
class PrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PrimaryButton(const QString& title, const QString& icon = {}, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    [[nodiscard]] IconTitle label() const;

    QString icon_;
};
