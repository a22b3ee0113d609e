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
    delete content_;
    content_ = content;
    if (content_)
        layout()->addWidget(content_);
}

void SideWindow::retranslate() { setWindowTitle(L(titleKey_)); }

}  // namespace sivaro
