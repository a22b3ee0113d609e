#include "Views/Components/SectionLabel.h"

#include "Views/Components/Theme.h"

SectionLabel::SectionLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    QFont font = SV::label();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, SC::textMuted());
    setPalette(p);
    setText(text);
}
