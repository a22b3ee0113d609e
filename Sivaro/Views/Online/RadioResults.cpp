/*
 * Shows one station list under a header with a back button and a title, leaving the choice between
 * loading, failure, empty and list looks to the load view. Each setState call passes the state
 * through the shared show function, which gets two callbacks: one tells whether a loaded list is
 * empty, the other builds or refreshes the scrolling rows. Back and retry clicks are only
 * forwarded as signals, so the owner decides what they do and answers with a new state.
 */
#include "Views/Online/RadioResults.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/RadioStationList.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sivaro {

namespace {

constexpr int kSpacing = 8;
constexpr int kHeaderInset = 24;
constexpr int kHeaderSpacing = 12;
constexpr QMargins kListPadding {20, 4, 20, 28};

}  // namespace

RadioResults::RadioResults(AppModel& model, OnlineService& online, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , back_(new OnlineBackHeader(L("online_tab_radio"), this))
    , title_(new PlainLabel(QString(), SV::section(), SC::text(), this))
    , load_(new OnlineLoadView(QStringLiteral("radio"), L("radio_empty_title"), L("radio_empty_desc"), this))
{
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kHeaderInset, 0, kHeaderInset, 0);
    header->setSpacing(kHeaderSpacing);
    header->addWidget(back_);
    header->addWidget(title_);
    header->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addLayout(header);
    column->addWidget(load_, 1);

    connect(back_, &QAbstractButton::clicked, this, &RadioResults::back);
    connect(load_, &OnlineLoadView::retry, this, &RadioResults::retry);
}

void RadioResults::setTitle(const QString& title)
{
    title_->setText(title);
}

void RadioResults::setState(const LoadState<OnlineService::Stations>& state, const OnlineService::Stations& favorites)
{
    // The emptiness test sees the list as handed in, so an answer whose stations were all filtered
    // out beforehand counts as empty too.
    sivaro::show<OnlineService::Stations>(
        *load_, state, [](const OnlineService::Stations& stations) { return stations.isEmpty(); },
        [&](const OnlineService::Stations& stations, QWidget* current) {
            return content(stations, favorites, current);
        });
}

QScrollArea* RadioResults::content(const OnlineService::Stations& stations, const OnlineService::Stations& favorites,
    QWidget* current)
{
    // Kept across answers, so a republished list keeps its scroll position.
    auto* scroll = qobject_cast<QScrollArea*>(current);
    // The cast gives null both for no widget and for one of another kind, so either case builds a
    // fresh scroll area, and list_ moves to the new page with it. On reuse, list_ must still be
    // the list inside `current`.
    if (!scroll) {
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(kListPadding);
        list_ = new RadioStationList(model_, online_, page);
        column->addWidget(list_);
        // The stretch takes the spare height, so a short list stays at the top.
        column->addStretch(1);
        scroll->setWidget(page);
    }
    list_->setStations(stations, favorites);
    return scroll;
}

}  // namespace sivaro
