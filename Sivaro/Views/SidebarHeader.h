#pragma once

#include <QString>
#include <QWidget>

// The product title in its gradient and the small badge beside it, at the top of the sidebar.
class SidebarHeader : public QWidget {
    Q_OBJECT

public:
    SidebarHeader(const QString& title, const QString& badge, QWidget* parent = nullptr);

    [[nodiscard]] QRectF titleRect() const;
    [[nodiscard]] QRectF badgeRect() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] qreal contentWidth() const;

    QString title_;
    QString badge_;
};
