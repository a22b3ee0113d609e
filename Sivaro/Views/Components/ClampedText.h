#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// Plain text wrapped onto at most a given number of lines, the last one elided when the text
// goes on. Line breaks in the text are kept.
class ClampedText : public QWidget {
    Q_OBJECT
public:
    ClampedText(const QString& text, const QFont& font, const QColor& colour, int maxLines, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    // The lines as shown at the given width.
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
