/*
 * Holds the caption and card of a settings group and swaps the rows inside it. rebuild() retires
 * the old body, has the subclass fill a new one and gives focus back by object name. rebuildSoon()
 * defers that to the event loop.
 */
#include "Views/Settings/SettingsGroup.h"

#include "Views/Settings/SettingsRows.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace sivaro {

SettingsGroup::SettingsGroup(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SettingsRows::group(title, &card_, this));
}

void SettingsGroup::rebuildSoon()
{
    // Several changes before the timer fires end in a single rebuild.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, &SettingsGroup::rebuild);
}

void SettingsGroup::rebuild()
{
    // Cleared first, so a change reported during fill() can schedule another round.
    pending_ = false;
    QString focused;
    if (body_) {
        // Read before hide(), which would take the focus away from the old control.
        QWidget* focus = QApplication::focusWidget();
        if (focus && body_->isAncestorOf(focus))
            focused = focus->objectName();
        card_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = new QWidget(this);
    auto* rows = new QVBoxLayout(body_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(SettingsRows::kRowSpacing);
    fill(body_, rows);
    card_->addWidget(body_);
    if (!focused.isEmpty())
        if (auto* again = body_->findChild<QWidget*>(focused))
            again->setFocus(Qt::OtherFocusReason);
}

}  // namespace sivaro
