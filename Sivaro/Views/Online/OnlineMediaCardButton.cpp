/*
 * Makes a single card a button of its own. The card is held as a value and paints itself; the
 * button adds the hover flag, the size and the repaint when its cover arrives.
 */
#include "Views/Online/OnlineMediaCardButton.h"

#include "Views/Online/CoverLoader.h"

#include <QPainter>

#include <cmath>

namespace sivaro {

OnlineMediaCardButton::OnlineMediaCardButton(OnlineMediaCard card, QWidget* parent)
    : OnlineMediaCardButton(std::move(card), CoverLoader::shared(), parent)
{
}

// The loader is kept by reference and must outlive the button.
OnlineMediaCardButton::OnlineMediaCardButton(OnlineMediaCard card, CoverLoader& loader, QWidget* parent)
    : QAbstractButton(parent)
    , card_(std::move(card))
    , loader_(loader)
{
    setAccessibleName(card_.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&loader_, &CoverLoader::loaded, this, [this](const QUrl& url) {
        // The loader reports every cover. The address is compared when the signal comes, so it is
        // that of the card set last.
        if (card_.cover.url == url)
            update();
    });
}

void OnlineMediaCardButton::setCard(OnlineMediaCard card)
{
    if (card == card_)
        return;
    card_ = std::move(card);
    setAccessibleName(card_.title);
    // The new card may have another cover size, so the layout must ask for the size hint again.
    updateGeometry();
    update();
}

QSize OnlineMediaCardButton::sizeHint() const
{
    const QSizeF size = card_.cardSize();
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void OnlineMediaCardButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    card_.paint(painter, QRectF(QPointF(0, 0), card_.cardSize()), hover_, loader_);
}

void OnlineMediaCardButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void OnlineMediaCardButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace sivaro
