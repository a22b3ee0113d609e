#pragma once

#include <QLayout>

// Lays out one widget as a column of at most a given width, centred in whatever width it is
// given and shrinking with a narrower one; the column's height follows its width (wrapped texts).
class CentredColumnLayout : public QLayout {
public:
    CentredColumnLayout(int maximumWidth, QWidget* parent);
    ~CentredColumnLayout() override;
    CentredColumnLayout(const CentredColumnLayout&) = delete;
    CentredColumnLayout& operator=(const CentredColumnLayout&) = delete;

    // Takes the one item; a second replaces the first.
    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    [[nodiscard]] int columnWidth(int available) const;

    int maximumWidth_;
    QLayoutItem* item_ = nullptr;
};
