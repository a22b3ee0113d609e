/*
 * Draws the five band gains as a filled curve with a point for each band, and turns left-button
 * drags into gain picks. A press fixes the band from its x position, and the following moves
 * change only the gain, taken from y. Picks leave through bandEdited and do not alter bands_; the
 * picture changes when the owner answers with setBands. EqMath supplies the same scale for drawing
 * and picking, so a point lies where its gain would be picked.
 */
#include "Views/Equalizer/EqResponseGraph.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Equalizer/EqMath.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using sivaro::L;

namespace {
constexpr qreal kRadius = 12;
constexpr qreal kCaptionX = 10;
} // namespace

EqResponseGraph::EqResponseGraph(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(L("eq_5_band_frequency_response"));
}

void EqResponseGraph::setBands(const std::array<double, kBands>& bands)
{
    // An exact comparison is enough here: it only saves a repaint when the owner passes the same
    // gains again.
    if (bands == bands_)
        return;
    bands_ = bands;
    update();
}

QPointF EqResponseGraph::bandPoint(int band, double gainDb, QSizeF size)
{
    // Points sit in the middle of their columns: at width 500 band 0 is at x = 50 and band 4 at x
    // = 450.
    return {(band + 0.5) * size.width() / kBands, EqMath::gainY(gainDb, size.height(), kInset)};
}

QPointF EqResponseGraph::bandPoint(int band) const { return bandPoint(band, bands_[std::size_t(band)], size()); }

void EqResponseGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal w = box.width();
    const qreal h = box.height();
    const QPainterPath frame = Theme::rounded(box, kRadius);
    p.fillPath(frame, SC::background());

    const auto line = [&](double db, const QPen& pen) {
        const qreal y = EqMath::gainY(db, h, kInset);
        p.setPen(pen);
        p.drawLine(QPointF(0, y), QPointF(w, y));
    };
    QPen dashed(SC::withAlpha(SC::border(), 0.5), 1);
    dashed.setDashPattern({4, 4});
    line(EqMath::kLimitDb, dashed);
    line(-EqMath::kLimitDb, dashed);
    line(0, QPen(SC::primary(), 1.5));

    // Extra points at both edges repeat the height of the first and last band, so the curve runs
    // flat to the sides.
    QList<QPointF> points {QPointF(0, bandPoint(0).y())};
    for (int i = 0; i < kBands; ++i)
        points.append(bandPoint(i));
    points.append(QPointF(w, bandPoint(kBands - 1).y()));
    QPainterPath curve(points.first());
    for (qsizetype k = 1; k < points.size(); ++k) {
        const qreal middle = (points[k - 1].x() + points[k].x()) / 2;
        // Both control points share the middle x and take the height of their nearer end. The
        // curve is therefore level at each point and never rises above or falls below the two
        // gains it joins.
        curve.cubicTo(QPointF(middle, points[k - 1].y()), QPointF(middle, points[k].y()), points[k]);
    }
    QPainterPath area = curve;
    area.lineTo(w, h);
    area.lineTo(0, h);
    area.closeSubpath();

    // The clip keeps the fill and the wide glow inside the rounded corners; restore lifts it
    // before the band points are drawn.
    p.save();
    p.setClipPath(frame);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, SC::withAlpha(SC::primary(), 0.35));
    fill.setColorAt(1, SC::withAlpha(SC::primary(), 0.02));
    p.fillPath(area, fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SC::withAlpha(SC::accent(), 0.25), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    p.setPen(QPen(SC::accent(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    p.restore();

    p.setPen(Qt::NoPen);
    for (int i = 0; i < kBands; ++i) {
        const QPointF point = bandPoint(i);
        p.setBrush(SC::withAlpha(SC::accent(), 0.2));
        p.drawEllipse(point, 9, 9);
        p.setBrush(SC::accent());
        p.drawEllipse(point, 5, 5);
    }

    p.setFont(SV::poppins(QFont::Normal, 10));
    p.setPen(SC::textMuted());
    const auto caption = [&](const char* key, qreal centreY) {
        p.drawText(QRectF(kCaptionX, centreY - 8, w - kCaptionX, 16), Qt::AlignLeft | Qt::AlignVCenter, L(key));
    };
    caption("eq_plus_12_db", 21);
    caption("eq_0_db", h / 2 - 9);
    caption("eq_minus_12_db", h - 21);

    p.setPen(QPen(SC::border(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius));
}

void EqResponseGraph::pickAt(QPointF position)
{
    // The first pick after a press finds the band from the press position; later ones reuse
    // activeIndex_, even when the pointer is over another column.
    const int band = activeIndex_.value_or(EqMath::bandAt(start_.x(), width()));
    activeIndex_ = band;
    emit bandEdited(band, EqMath::pickedGain(EqMath::gainAt(position.y(), height(), kInset)));
}

void EqResponseGraph::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    start_ = event->position();
    // Forgets the band of an earlier drag, which pickAt would otherwise go on editing.
    activeIndex_.reset();
    pickAt(event->position());
}

void EqResponseGraph::mouseMoveEvent(QMouseEvent* event)
{
    if (activeIndex_ && (event->buttons() & Qt::LeftButton))
        pickAt(event->position());
}

void EqResponseGraph::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        activeIndex_.reset();
}
