/*
 * Builds a scrollable page: this widget fills the window background and holds one frame, which its
 * layout limits in width and centres, while the frame's own layout stacks the items. install()
 * hands the widget over to the scroll area.
 */
#include "Views/Settings/CentredColumn.h"

#include "Views/Components/Theme.h"
#include "Views/Settings/CentredColumnLayout.h"

#include <QScrollArea>
#include <QVBoxLayout>

CentredColumn::CentredColumn(int maxWidth, int padding, int spacing, QWidget* parent)
    : QWidget(parent)
    , frame_(new QWidget(this))
    , items_(new QVBoxLayout(frame_))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SC::background());
    setPalette(palette);

    items_->setContentsMargins(padding, padding, padding, padding);
    items_->setSpacing(spacing);
    items_->setAlignment(Qt::AlignTop);
    (new CentredColumnLayout(maxWidth, this))->addWidget(frame_);
}

void CentredColumn::install(QScrollArea& scroll)
{
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the widget would keep its own size, and centring and wrapping would not follow
    // the viewport.
    scroll.setWidgetResizable(true);
    scroll.setWidget(this);
    QPalette palette = scroll.viewport()->palette();
    palette.setColor(QPalette::Window, SC::background());
    scroll.viewport()->setPalette(palette);
}
