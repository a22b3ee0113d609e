#include "Views/Online/OnlineView.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineTabButton.h"
#include "Views/Online/OnlineTabPages.h"
#include "Views/Online/OnlineTabStrip.h"
#include "Views/Online/PlainLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kHeaderSpacing = 16;
constexpr int kHeaderSide = 24;
constexpr int kHeaderTop = 18;
constexpr int kHeaderBottom = 10;
constexpr int kTitleGap = 12;

int slot(OnlineView::Tab tab) { return int(tab); }
}  // namespace

QString OnlineView::title(Tab tab)
{
    switch (tab) {
    case Tab::music:
        return L("online_tab_sivaro_music");
    case Tab::radio:
        return L("online_tab_radio");
    case Tab::server:
        return L("online_tab_server");
    }
    return {};
}

QString OnlineView::icon(Tab tab)
{
    switch (tab) {
    case Tab::music:
        return QStringLiteral("sparkles");
    case Tab::radio:
        return QStringLiteral("radio");
    case Tab::server:
        return QStringLiteral("server.rack");
    }
    return {};
}

OnlineView::OnlineView(AppModel& model, OnlineService& online, QWidget* parent)
    : OnlineView(model, online, &OnlineTabPages::page, parent)
{
}

OnlineView::OnlineView(AppModel& model, OnlineService& online, PageFactory pages, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , makePage_(std::move(pages))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    stack_ = new QStackedWidget(this);
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(stack_, 1);
    visit(tab_);
}

QWidget* OnlineView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderSide, kHeaderTop, kHeaderSide, kHeaderBottom);
    row->setSpacing(kHeaderSpacing);

    title_ = new PlainLabel(L("online_title"), SV::title(), SC::text(), header);
    row->addWidget(title_);
    row->addSpacerItem(new QSpacerItem(kTitleGap, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

    auto* strip = new OnlineTabStrip(header);
    buttons_ = new QButtonGroup(this);
    buttons_->setExclusive(true);
    for (Tab tab : kAllTabs) {
        auto* button = new OnlineTabButton(icon(tab), title(tab), strip);
        tabButtons_[slot(tab)] = button;
        buttons_->addButton(button);
        strip->addButton(button);
        connect(button, &QAbstractButton::clicked, this, [this, tab] { setTab(tab); });
    }
    row->addWidget(strip);
    return header;
}

void OnlineView::setTab(Tab tab)
{
    const bool changed = tab != tab_;
    tab_ = tab;
    if (changed)
        visit(tab);
}

void OnlineView::visit(Tab tab)
{
    QWidget*& shown = pages_[slot(tab)];
    if (!shown) {
        shown = makePage_(tab, model_, online_, stack_);
        stack_->addWidget(shown);
    }
    visited_.insert(tab);
    stack_->setCurrentWidget(shown);
    tabButtons_[slot(tab)]->setChecked(true);
}

QWidget* OnlineView::page(Tab tab) const { return pages_[slot(tab)]; }

OnlineTabButton* OnlineView::tabButton(Tab tab) const { return tabButtons_[slot(tab)]; }

void OnlineView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), SC::background());
}

}  // namespace sivaro
