/*
 * Shows a single track as a rounded card of fixed height, keeping its own copy of the track and
 * leaving the cover and texts to QueueRowPainter.
 */
#include "Views/Player/QueueCurrentRow.h"

#include "Views/Components/Theme.h"
#include "Views/Player/QueueRowPainter.h"

#include <QPainter>

namespace sivaro {

namespace {

constexpr int kInset = 8;

}  // namespace

QueueCurrentRow::QueueCurrentRow(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The inset counts twice because paintEvent takes it off at top and bottom, which leaves the
    // painted row its full height.
    setFixedHeight(QueueRowPainter::kHeight + 2 * kInset);
}

void QueueCurrentRow::setTrack(const Track& track)
{
    track_ = track;
    setAccessibleName(track.title);
    update();
}

QSize QueueCurrentRow::sizeHint() const
{
    return {270, QueueRowPainter::kHeight + 2 * kInset};
}

void QueueCurrentRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(Theme::rounded(rect(), 12), SC::surface());
    QueueRowPainter::paint(p, QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset), track_, true);
}

}  // namespace sivaro
