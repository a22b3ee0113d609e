#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace sivaro {

// Plain text wrapped over at most a given number of lines, the last cut with an ellipsis when
// the text goes on. Painted, so markup in the text shows as typed. It takes the height its
// lines need at the width it is given.
class ElidedTextLabel : public QWidget {
    Q_OBJECT

public:
    ElidedTextLabel(const QString& text, const QFont& font, const QColor& colour, int maxLines, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    // The lines drawn at a width, the last one elided when the text did not fit.
    [[nodiscard]] QStringList lines(int width) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor colour_;
    int maxLines_;
};

}  // namespace sivaro
