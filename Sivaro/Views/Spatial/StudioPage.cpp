/*
 * Gives a studio page its scrolling frame and its handling of Return and Enter. A page calls frame
 * once and fills the layout it gets back, while pressFocusedButton takes a key event and reports
 * whether it was used.
 */
#include "Views/Spatial/StudioPage.h"

#include "Views/Components/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>

namespace StudioPage {

// The page must not have a layout yet, since the outer one is installed on it here.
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
    // Tab goes from control to control, and the area scrolls to each; it is no stop itself.
    scroll->setFocusPolicy(Qt::NoFocus);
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
    // The column takes the width up to its maximum; beyond that, the stretches on both sides share
    // the rest and keep it centred.
    centring->addWidget(column, 1000);
    centring->addStretch();
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kSpacing);
    return layout;
}

bool pressFocusedButton(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // A held key repeats its press event, so skipping repeats makes one hold click once. False
    // leaves the event for the caller to handle.
    if (!button || !button->isEnabled() || event.isAutoRepeat())
        return false;
    button->click();
    event.accept();
    return true;
}

} // namespace StudioPage
