#include "Views/Spatial/StudioPage.h"

#include "Views/Components/Theme.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace StudioPage {

QVBoxLayout* frame(QWidget& page)
{
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, SC::background());
    page.setPalette(palette);

    auto* scroll = new QScrollArea(&page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(true);
    content->setPalette(palette);
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(content);
    column->setMaximumWidth(kMaxColumnWidth);
    centring->addStretch();
    centring->addWidget(column, 1000);
    centring->addStretch();
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kSpacing);
    return layout;
}

} // namespace StudioPage
