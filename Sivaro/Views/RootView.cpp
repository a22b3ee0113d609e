#include "Views/RootView.h"

#include "Data/L10n.h"
#include "Online/OnlineStore.h"
#include "Views/Components/Theme.h"
#include "Views/DropHighlight.h"
#include "Views/Online/ForceUpdateOverlay.h"
#include "Views/Online/UpdateBannerView.h"
#include "Views/Player/PlayerBar.h"
#include "Views/Sidebar.h"
#include "Views/ToastOverlay.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using sivaro::AppModel;

namespace {
QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, SC::withAlpha(SC::border(), 0.45));
    line->setPalette(palette);
    return line;
}

bool carriesLocalFile(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}
} // namespace

RootView::RootView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    setAcceptDrops(true);
    toast_ = new ToastOverlay(model_, this);
    dropHighlight_ = new DropHighlight(this);
    rebuild();

    // Queued: the model tells of a new language before the string tables follow it.
    connect(&model_, &AppModel::languageChanged, this, [this] {
        QTimer::singleShot(0, this, [this] {
            rebuild();
            model_.checkForUpdate();
        });
    });
    connect(&model_, &AppModel::onboardingDoneChanged, this, &RootView::rebuild);
    connect(&model_, &AppModel::sectionChanged, this, &RootView::showContentSoon);
    connect(&model_, &AppModel::showNowPlayingChanged, this, &RootView::showContentSoon);
    connect(&model_, &AppModel::showQueueChanged, this, &RootView::showQueue);
    connect(&model_, &AppModel::updateRequiredChanged, this, &RootView::showUpdateRequired);
}

void RootView::rebuild()
{
    // A layer being replaced may hold the widget whose signal brought us here.
    if (mainLayer_)
        mainLayer_->deleteLater();
    // The fonts' fallback for Han characters follows the language, before anything is measured.
    SV::setLanguage(sivaro::L10n::code());
    sidebar_ = nullptr;
    playerBar_ = nullptr;
    columns_ = nullptr;
    contentColumn_ = nullptr;
    content_ = nullptr;
    queueDivider_ = nullptr;
    queuePanel_ = nullptr;
    updateBanner_ = nullptr;
    mainLayer_ = model_.onboardingDone() ? buildMainLayout() : SectionPages::onboarding(model_, this);
    mainLayer_->setParent(this);
    mainLayer_->setGeometry(rect());
    mainLayer_->show();
    if (model_.online()) {
        // Its texts are in the language of the layer it covers; a check it started ends alone.
        if (updateOverlay_) {
            updateOverlay_->hide();
            updateOverlay_->deleteLater();
        }
        updateOverlay_ = new ForceUpdateOverlay(model_, *model_.online(), this);
        updateOverlay_->setGeometry(rect());
    }
    showUpdateRequired();
    raiseOverlays();
}

QWidget* RootView::buildMainLayout()
{
    auto* layer = new QWidget(this);
    auto* rows = new QVBoxLayout(layer);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    auto* sidebar = new Sidebar(model_, layer);
    columns->addWidget(sidebar);
    columns->addWidget(divider(layer));
    auto* contentColumn = new QVBoxLayout;
    contentColumn->setSpacing(0);
    if (model_.online()) {
        updateBanner_ = new UpdateBannerView(model_, *model_.online(), layer);
        contentColumn->addWidget(updateBanner_);
    }
    shown_ = ShownContent::of(model_);
    QWidget* content = SectionPages::content(model_, shown_, layer);
    contentColumn->addWidget(content, 1);
    columns->addLayout(contentColumn, 1);
    rows->addLayout(columns, 1);
    sidebar_ = sidebar;
    columns_ = columns;
    contentColumn_ = contentColumn;
    content_ = content;

    playerBar_ = new PlayerBar(model_, layer);
    rows->addWidget(playerBar_);
    showQueue();
    return layer;
}

void RootView::showContentSoon()
{
    // After the handlers of the change that caused it, so that a view being left still sees the
    // model as it was when it was clicked.
    QTimer::singleShot(0, this, &RootView::showContent);
}

void RootView::showContent()
{
    QVBoxLayout* column = contentColumn_;
    QWidget* old = content_;
    if (!column || !old || ShownContent::of(model_) == shown_)
        return;
    shown_ = ShownContent::of(model_);
    QWidget* fresh = SectionPages::content(model_, shown_, old->parentWidget());
    // The layout hands back the old widget's item, which is ours to delete.
    delete column->replaceWidget(old, fresh);
    content_ = fresh;
    fresh->show();
    old->hide();
    old->deleteLater();
}

void RootView::showQueue()
{
    if (!columns_)
        return;
    if (model_.showQueue() && !queuePanel_) {
        QWidget* layer = columns_->parentWidget();
        queueDivider_ = divider(layer);
        queuePanel_ = SectionPages::queuePanel(model_, layer);
        queuePanel_->setFixedWidth(kQueueWidth);
        columns_->addWidget(queueDivider_);
        columns_->addWidget(queuePanel_);
        queueDivider_->show();
        queuePanel_->show();
    } else if (!model_.showQueue() && queuePanel_) {
        delete queueDivider_;
        delete queuePanel_;
        queueDivider_ = nullptr;
        queuePanel_ = nullptr;
    }
}

void RootView::showUpdateRequired()
{
    // Inert while an update is required; the drop is refused separately, the highlight stays.
    mainLayer_->setEnabled(!model_.updateRequired());
}

void RootView::raiseOverlays()
{
    toast_->raise();
    dropHighlight_->raise();
    // Nothing may cover the forced update, nor take its input.
    if (updateOverlay_)
        updateOverlay_->raise();
}

void RootView::setDropTarget(bool on)
{
    dropTarget_ = on;
    dropHighlight_->setVisible(on);
    if (on)
        raiseOverlays();
}

void RootView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), SC::background());
}

void RootView::resizeEvent(QResizeEvent*)
{
    mainLayer_->setGeometry(rect());
    if (updateOverlay_)
        updateOverlay_->setGeometry(rect());
    dropHighlight_->setGeometry(rect());
    toast_->place(size());
}

void RootView::showEvent(QShowEvent* event)
{
    // A window restored from the minimised state has not newly appeared. The check waits for the
    // next turn of the event loop, so the window is on the screen before its request is made.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { model_.checkForUpdate(); });
}

void RootView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!carriesLocalFile(event->mimeData()))
        return;
    event->acceptProposedAction();
    setDropTarget(true);
}

void RootView::dragLeaveEvent(QDragLeaveEvent*) { setDropTarget(false); }

void RootView::dropEvent(QDropEvent* event)
{
    setDropTarget(false);
    if (model_.updateRequired()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QList<QUrl> files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files.append(url);
    }
    model_.open(files);
}
