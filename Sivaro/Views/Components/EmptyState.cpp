/*
 * Builds a centred column of symbol, title, wrapped text and an optional button, all in the
 * constructor. The children belong to the widget, and Qt's layouts do the rest, so there is no
 * painting here. A click on the button is passed on as actionTriggered.
 */
#include "Views/Components/EmptyState.h"

#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 12;
constexpr int kPadding = 24;
constexpr int kTextWidth = 380;

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}
} // namespace

EmptyState::EmptyState(const QString& icon, const QString& title, const QString& text, const QString& button,
    QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    // Matches the stretch at the end of the column; the two share the spare height and so centre
    // the content.
    column->addStretch(1);
    column->addWidget(new SymbolView(icon, 40, SC::primary(), this), 0, Qt::AlignHCenter);
    column->addWidget(plainLabel(title, SV::section(), SC::text(), this), 0, Qt::AlignHCenter);
    QLabel* body = plainLabel(text, SV::body(), SC::textMuted(), this);
    body->setWordWrap(true);
    body->setMaximumWidth(kTextWidth);
    // Wrapped text gets its height for the width it is given only when the layout gives it a
    // width, not when an alignment lets it shrink to its hint; the stretches centre it instead.
    auto* bodyRow = new QHBoxLayout;
    bodyRow->addStretch(1);
    // The large factor lets the body grow to its maximum before the sides get much: of 952 pixels
    // it takes 380, and the stretches split the other 572.
    bodyRow->addWidget(body, 100);
    bodyRow->addStretch(1);
    column->addLayout(bodyRow);
    // With an empty title button_ stays null, which is what button() reports.
    if (!button.isEmpty()) {
        column->addSpacing(6);
        button_ = new PrimaryButton(button, {}, this);
        connect(button_, &PrimaryButton::clicked, this, &EmptyState::actionTriggered);
        column->addWidget(button_, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}
