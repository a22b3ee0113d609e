#pragma once

#include <QAbstractButton>

// A hoverable row of the search results: a leading icon view, a title over a subtitle, and a
// play symbol while the pointer is over it. The whole row is one button.
class ListRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    // Takes ownership of icon and shows it at its own size.
    ListRow(const QString& title, const QString& subtitle, QWidget* icon, QWidget* parent = nullptr);

    [[nodiscard]] bool hover() const { return hover_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString subtitle_;
    QWidget* icon_;
    bool hover_ = false;
};
