#include "App/SideWindow.h"

#include "App/AppModel.h"
#include "Data/L10n.h"

#include <QVBoxLayout>

namespace sivaro {

SideWindow::SideWindow(AppModel& model, QString titleKey, QSize size, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , titleKey_(std::move(titleKey))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(size);
    // Queued: the model selects the new language's table only after telling of the change.
    connect(&model, &AppModel::languageChanged, this, &SideWindow::retranslate, Qt::QueuedConnection);
    retranslate();
}

void SideWindow::setContent(QWidget* content)
{
    if (content_) {
        // It may hold the control whose signal led here.
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        layout()->addWidget(content_);
        // A child added to a window already on screen stays hidden until told.
        content_->show();
    }
}

void SideWindow::setContentMaker(std::function<QWidget*()> make)
{
    make_ = std::move(make);
    rebuildContent();
}

void SideWindow::rebuildContent()
{
    if (make_)
        setContent(make_());
}

void SideWindow::retranslate()
{
    setWindowTitle(L(titleKey_));
    rebuildContent();
}

}  // namespace sivaro
