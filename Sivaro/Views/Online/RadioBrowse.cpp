#include "Views/Online/RadioBrowse.h"

#include "Data/L10n.h"
#include "Views/Components/EmptyState.h"
#include "Views/Online/RadioSection.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace sivaro {

namespace {

constexpr int kSpacing = 22;
constexpr QMargins kPadding {24, 6, 24, 28};

}  // namespace

RadioBrowse::RadioBrowse(AppModel& model, OnlineService& online, QWidget* parent)
    : QStackedWidget(parent)
    , scroll_(new QScrollArea(this))
    , favorites_(new RadioSection(model, online, L("radio_section_favorites")))
    , vietnam_(new RadioSection(model, online, L("radio_section_vietnam")))
    , popular_(new RadioSection(model, online, L("radio_section_popular")))
{
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kPadding);
    column->setSpacing(kSpacing);
    column->addWidget(favorites_);
    column->addWidget(vietnam_);
    column->addWidget(popular_);
    column->addStretch(1);
    scroll_->setWidget(page);
    addWidget(scroll_);

    connect(vietnam_, &RadioSection::retry, this, &RadioBrowse::retryVietnam);
    connect(popular_, &RadioSection::retry, this, &RadioBrowse::retryPopular);
}

void RadioBrowse::setLists(const Lists& lists)
{
    if (lists.vietnam.isFailed() && lists.popular.isFailed() && lists.favorites.isEmpty()) {
        showFailure(lists.vietnam.message());
        return;
    }
    favorites_->setState(LoadState<OnlineService::Stations>::ok(lists.favorites), lists.allFavorites);
    vietnam_->setState(lists.vietnam, lists.allFavorites);
    popular_->setState(lists.popular, lists.allFavorites);
    setCurrentWidget(scroll_);
}

bool RadioBrowse::showsFailure() const
{
    return failure_ && currentWidget() == failure_;
}

void RadioBrowse::showFailure(const QString& message)
{
    // The empty state keeps its texts for life: a new message gets a new page.
    if (!failure_ || message != failureMessage_) {
        auto* page = new EmptyState(QStringLiteral("antenna.radiowaves.left.and.right.slash"), L("online_error_title"),
            message, L("online_retry"), this);
        connect(page, &EmptyState::actionTriggered, this, &RadioBrowse::retryAll);
        addWidget(page);
        if (failure_) {
            removeWidget(failure_);
            failure_->deleteLater();
        }
        failure_ = page;
        failureMessage_ = message;
    }
    setCurrentWidget(failure_);
}

}  // namespace sivaro
