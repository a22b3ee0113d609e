/*
 * Builds a captioned input box whose look is painted by the outer widget, not by the box. The
 * child frame only reserves the space and holds the row for the input; the paint code reads its
 * geometry back to know where to draw.
 */
#include "Views/Online/ServerFormField.h"

#include "Views/Components/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kTitleSpacing = 5;
constexpr int kInset = 12;
constexpr qreal kRadius = 10;
constexpr qreal kBorderOpacity = 0.75;
} // namespace

ServerFormField::ServerFormField(const QString& title, QWidget* parent)
    : QWidget(parent)
    , frame_(new QWidget(this))
    , box_(new QHBoxLayout(frame_))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kTitleSpacing);
    auto* caption = new QLabel(this);
    // Plain text keeps markup characters in a title from being read as rich text.
    caption->setTextFormat(Qt::PlainText);
    caption->setText(title);
    caption->setFont(SV::label());
    QPalette muted = caption->palette();
    muted.setColor(QPalette::WindowText, SC::textMuted());
    caption->setPalette(muted);
    column->addWidget(caption);

    frame_->setFixedHeight(kBoxHeight);
    box_->setContentsMargins(kInset, 0, kInset, 0);
    box_->setSpacing(8);
    column->addWidget(frame_);
}

// The frame is a direct child, so its geometry needs no mapping before painting.
QRect ServerFormField::boxRect() const { return frame_->geometry(); }

void ServerFormField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    p.fillPath(Theme::rounded(box, kRadius), SC::background());
    p.setPen(QPen(SC::withAlpha(SC::border(), kBorderOpacity), 1));
    p.setBrush(Qt::NoBrush);
    // The outline's path uses radius 10 - 0.5 = 9.5, half the pen's width less than the fill's.
    p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius - 0.5));
}

}  // namespace sivaro
