/*
 * Draws a capsule button whose label and width change while a request runs. setBusy swaps the
 * text, shows the spinner and asks for a new size; painting and spinner placement both start from
 * labelWidth, which keeps the two side by side.
 */
#include "Views/Online/ServerSaveButton.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace sivaro {

namespace {
constexpr int kHeight = 36;
constexpr qreal kPadding = 20;
constexpr qreal kSpacing = 8;
constexpr int kSpinner = 14;
constexpr qreal kTextSize = 13;

QFont labelFont() { return SV::poppins(QFont::DemiBold, kTextSize); }
} // namespace

ServerSaveButton::ServerSaveButton(QWidget* parent)
    : QPushButton(parent)
    , spinner_(new ActivitySpinner(kSpinner, this))
{
    setText(L("server_save"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    spinner_->hide();
}

void ServerSaveButton::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    setText(busy ? L("server_connecting") : L("server_save"));
    setAccessibleName(text());
    spinner_->setVisible(busy);
    // Needs the new text and busy_, as labelWidth reads both.
    placeSpinner();
    updateGeometry();
    update();
}

QColor ServerSaveButton::fill() const { return isEnabled() ? SC::accent() : SC::surfaceMuted(); }

// Width of the centred content. A 50 wide title gives 50 when idle and 14 + 8 + 50 = 72 when busy,
// so sizeHint goes from 90 to 112.
qreal ServerSaveButton::labelWidth() const
{
    const qreal title = QFontMetricsF(labelFont()).horizontalAdvance(text());
    return busy_ ? kSpinner + kSpacing + title : title;
}

QSize ServerSaveButton::sizeHint() const { return {int(std::ceil(2 * kPadding + labelWidth())), kHeight}; }

// Clicks in the corners outside the capsule do not count.
bool ServerSaveButton::hitButton(const QPoint& pos) const { return Theme::capsule(rect()).contains(pos); }

void ServerSaveButton::placeSpinner()
{
    const qreal left = (width() - labelWidth()) / 2;
    spinner_->move(int(std::round(left)), (height() - kSpinner) / 2);
}

void ServerSaveButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void ServerSaveButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(Theme::capsule(rect()), isDown() ? fill().darker(112) : fill());
    p.setFont(labelFont());
    p.setPen(SC::onAccent());
    // At width 120 with that busy label, the spinner starts at (120 - 72) / 2 = 24 and the text at
    // 24 + 22 = 46.
    const qreal left = (width() - labelWidth()) / 2 + (busy_ ? kSpinner + kSpacing : 0);
    p.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace sivaro
