/*
 * Shows a row of badges as a widget that hides itself when there are none.
 */
#include "Views/Online/OnlineBadgesView.h"

#include <QPainter>

#include <cmath>

namespace sivaro {

OnlineBadgesView::OnlineBadgesView(OnlineBadges badges, QWidget* parent)
    : QWidget(parent)
    , badges_(std::move(badges))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A hidden widget takes no room in a layout, nor the spacing beside it.
    setVisible(!badges_.isEmpty());
}

QSize OnlineBadgesView::sizeHint() const
{
    const QSizeF size = badges_.size();
    // Rounded up so that no badge is cut: 30.2 becomes 31, and the spare 0.8 falls on the left.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void OnlineBadgesView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    badges_.paintFromTopRight(p, QPointF(width(), 0));
}

}  // namespace sivaro
