#pragma once

#include <QAbstractButton>
#include <QString>

struct IconTitle;

namespace sivaro {

// One segment of the online screen's tab strip: a symbol and a title, with the accent fill and
// outline while selected. The screen drives the checked state; a click only reports itself.
class OnlineTabButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 30;

    OnlineTabButton(const QString& symbol, const QString& title, QWidget* parent = nullptr);

    [[nodiscard]] QString symbol() const { return symbol_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A click never checks a tab: the screen does. The exclusive group unchecks the previous
    // tab through here.
    void nextCheckState() override
    {
        if (isChecked())
            setChecked(false);
    }

private:
    [[nodiscard]] IconTitle label() const;

    QString symbol_;
};

}  // namespace sivaro
