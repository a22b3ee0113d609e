/*
 * Breaks a plain text into lines for a given width and paints them one below the other. The
 * height, the size hint and the painting all go through lines(), so the room asked for matches
 * what is drawn. No layout is kept: each call works it out again.
 */
#include "Views/Online/ElidedTextLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace sivaro {

namespace {
constexpr int kNaturalWidth = 560;
}  // namespace

ElidedTextLabel::ElidedTextLabel(const QString& text, const QFont& font, const QColor& colour, int maxLines,
    QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , font_(font)
    , colour_(colour)
    , maxLines_(maxLines)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

QStringList ElidedTextLabel::lines(int width) const
{
    QStringList shown;
    if (width <= 0)
        return shown;
    // Line breaks in the text start new lines; each paragraph wraps at word boundaries.
    QString plain = text_;
    // QTextLayout breaks at a line separator, not at a newline. One character replaces one, so the
    // positions of each line still fit `plain`.
    plain.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(plain, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // With maxLines_ at 3, two lines are added as wrapped; once `shown` holds 2, the third
        // takes all the remaining text, which elidedText leaves whole if it fits.
        if (shown.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            const QString rest = plain.mid(line.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
            shown.append(QFontMetricsF(font_).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        shown.append(plain.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    layout.endLayout();
    return shown;
}

int ElidedTextLabel::heightForWidth(int width) const
{
    return int(std::ceil(QFontMetricsF(font_).lineSpacing() * qreal(lines(width).size())));
}

QSize ElidedTextLabel::sizeHint() const
{
    // The extra pixel keeps rounding from wrapping a text at its own width: an advance of 300.2
    // gives 302, while 700 is capped at 560.
    const int width = std::min(kNaturalWidth, int(std::ceil(QFontMetricsF(font_).horizontalAdvance(text_))) + 1);
    return {width, heightForWidth(width)};
}

QSize ElidedTextLabel::minimumSizeHint() const
{
    return {0, int(std::ceil(QFontMetricsF(font_).lineSpacing()))};
}

void ElidedTextLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font_);
    p.setPen(colour_);
    const QFontMetricsF metrics(font_);
    qreal y = 0;
    for (const QString& line : lines(width())) {
        p.drawText(QRectF(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}

}  // namespace sivaro
