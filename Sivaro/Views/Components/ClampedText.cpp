#include "Views/Components/ClampedText.h"

#include <QPainter>
#include <QTextLayout>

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

int ClampedText::heightForWidth(int width) const
{
    return static_cast<int>(lines(width).size()) * QFontMetrics(font_).lineSpacing();
}

QSize ClampedText::sizeHint() const
{
    const QFontMetrics metrics(font_);
    const int width = std::min(metrics.horizontalAdvance(text_), 400);
    return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const { return {0, QFontMetrics(font_).lineSpacing()}; }

void ClampedText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(colour_);
    const QFontMetrics metrics(font_);
    int top = 0;
    for (const QString& line : lines(width())) {
        painter.drawText(QPoint(0, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
}
