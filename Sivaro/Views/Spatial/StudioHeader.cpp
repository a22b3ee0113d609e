/*
 * Lays out a row whose first item is a column of heading and subtitle, with room after it for a
 * control.
 */
#include "Views/Spatial/StudioHeader.h"

#include "Views/Components/Theme.h"
#include "Views/Spatial/StudioLabels.h"

#include <QBoxLayout>
#include <QLabel>

StudioHeader::StudioHeader(const QString& title, QWidget* parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* heading = StudioLabels::text(title, SV::title(), SC::text(), this);
    heading->setWordWrap(true);
    titles->addWidget(heading);
    // Starts empty; the page fills it through subtitle().
    subtitle_ = StudioLabels::text({}, SV::body(), SC::accent(), this);
    subtitle_->setWordWrap(true);
    titles->addWidget(subtitle_);
    // Stretch 1 gives the titles the spare width, so a control added later with stretch 0 stays at
    // the end.
    row_->addLayout(titles, 1);
}

void StudioHeader::setControl(QWidget* control) { row_->addWidget(control, 0, Qt::AlignVCenter); }
