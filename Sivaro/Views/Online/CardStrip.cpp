/*
 * Shows cards in a single unwrapped row backed by its own model, with a delegate doing the
 * painting. The strip's height follows its tallest card, and wheel turns are split by direction
 * between the strip and the page around it.
 */
#include "Views/Online/CardStrip.h"

#include "Views/Online/CoverLoader.h"
#include "Views/Online/OnlineCardDelegate.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace sivaro {

CardStrip::CardStrip(qreal spacing, QWidget* parent)
    : CardStrip(spacing, CoverLoader::shared(), parent)
{
}

CardStrip::CardStrip(qreal spacing, CoverLoader& loader, QWidget* parent)
    : OnlineItemView(loader, parent)
{
    setModel(&model_);
    setItemDelegate(new OnlineCardDelegate(spacing, loader, this));
    setFlow(LeftToRight);
    setWrapping(false);
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(24);
}

void CardStrip::setCards(QList<OnlineMediaCard> cards)
{
    // Measured before the list is moved into the model. An empty list gives height 0, so the strip
    // takes up no room.
    qreal height = 0;
    for (const OnlineMediaCard& card : cards)
        height = std::max(height, card.cardSize().height());
    setFixedHeight(int(std::ceil(height)));
    model_.setItems(std::move(cards));
}

QRect CardStrip::cardRect(int row) const
{
    return visualRect(model_.index(row));
}

void CardStrip::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    // The larger axis decides and a tie stays here: (0, 120) goes to the page, (30, 10) scrolls
    // the strip.
    if (std::abs(turn.y()) <= std::abs(turn.x())) {
        OnlineItemView::wheelEvent(event);
        return;
    }
    // The page scrolls down; this row only sideways. Scroll areas keep wheel events from
    // travelling to their parents, so the turn is handed to the page's area directly.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* page = qobject_cast<QAbstractScrollArea*>(above)) {
            // The event's position is relative to this strip, so it is mapped anew for the
            // viewport that receives it.
            const QPointF at = page->viewport()->mapFromGlobal(event->globalPosition());
            QWheelEvent forwarded(at, event->globalPosition(), event->pixelDelta(), turn, event->buttons(),
                                  event->modifiers(), event->phase(), event->inverted(), event->source());
            QCoreApplication::sendEvent(page->viewport(), &forwarded);
            // Hands the page's answer back, so a turn the page did not use counts as unused here
            // too.
            event->setAccepted(forwarded.isAccepted());
            return;
        }
    }
    event->ignore();
}

}  // namespace sivaro
