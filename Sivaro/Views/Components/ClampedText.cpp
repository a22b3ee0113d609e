#include "Views/Components/ClampedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

ClampedText::ClampedText(const QString& text, const QFont& font, const QColor& colour, int maxLines, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , font_(font)
    , colour_(colour)
    , maxLines_(maxLines)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Painted, so a screen reader learns the text only from here.
    setAccessibleName(text);
}

QStringList ClampedText::lines(int width) const
{
    const QChar separator = QChar::LineSeparator;
    QString laidOut = text_;
    laidOut.replace(QLatin1Char('\n'), separator);
    QTextLayout layout(laidOut, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool more = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (lines.size() == maxLines_) {
            more = true;
            break;
        }
        line.setLineWidth(width);
        lines.append(laidOut.mid(line.textStart(), line.textLength()).remove(separator));
    }
    layout.endLayout();
    if (more) {
        // The last line shows that the text goes on, cut at the width.
        lines.back() = QFontMetricsF(font_).elidedText(lines.back().trimmed() + QChar(0x2026), Qt::ElideRight, width);
    }
    return lines;
}

// Fractional line spacing, as the text layout itself uses: whole-pixel rounding per line would
// add a pixel or more to every few lines of a long text.
int ClampedText::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(QFontMetricsF(font_).lineSpacing() * qreal(lines(width).size())));
}

QSize ClampedText::sizeHint() const
{
    const int width = std::min(static_cast<int>(std::ceil(QFontMetricsF(font_).horizontalAdvance(text_))), 400);
    return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const
{
    return {0, static_cast<int>(std::ceil(QFontMetricsF(font_).lineSpacing()))};
}

void ClampedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(colour_);
    const QFontMetricsF metrics(font_);
    qreal top = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
}
