#include "Views/Online/PlainLabel.h"

namespace sivaro {

PlainLabel::PlainLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    setColour(colour);
}

void PlainLabel::setColour(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

void PlainLabel::setWrapping(bool wrap)
{
    setWordWrap(wrap);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(wrap);
    if (wrap)
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
}

}  // namespace sivaro
