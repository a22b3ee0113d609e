/*
 * Draws a titled station group whose body is one of three prebuilt widgets: a loading row, a
 * failure card or the list of rows. They are created once in the constructor, and setState then
 * only switches visibility and fills the part that is about to show. The retry button does no
 * loading itself; it raises a signal for the owner, who reports progress through setState.
 */
#include "Views/Online/RadioSection.h"

#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/RadioStationList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sivaro {

namespace {

constexpr int kTitleSpacing = 8;
constexpr int kLoadingTitleSpacing = 10;
constexpr int kLoadingSpacing = 10;
constexpr int kLoadingPadding = 12;
constexpr int kSpinner = 16;
constexpr int kCardPadding = 12;
constexpr int kCardSpacing = 12;
constexpr qreal kWarningSymbol = 15;

}  // namespace

RadioSection::RadioSection(AppModel& model, OnlineService& online, const QString& title, QWidget* parent)
    : QWidget(parent)
    , list_(new RadioStationList(model, online, this))
{
    // Both builders run before the connect below, because buildFailure is what creates retry_ and
    // message_.
    loading_ = buildLoading();
    failure_ = buildFailure();
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kTitleSpacing);
    column_->addWidget(new PlainLabel(title, SV::section(), SC::text(), this));
    // One of the three shows; the hidden ones take no room.
    column_->addWidget(loading_);
    column_->addWidget(failure_);
    column_->addWidget(list_);
    connect(retry_, &QPushButton::clicked, this, &RadioSection::retry);
}

QWidget* RadioSection::buildLoading()
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, kLoadingPadding, 0, kLoadingPadding);
    line->setSpacing(kLoadingSpacing);
    line->addWidget(new ActivitySpinner(kSpinner, row));
    line->addWidget(new PlainLabel(L("online_loading"), SV::small(), SC::textMuted(), row));
    line->addStretch(1);
    return row;
}

QWidget* RadioSection::buildFailure()
{
    auto* card = new Card(kCardPadding, this);
    auto* line = new QHBoxLayout;
    line->setSpacing(kCardSpacing);
    line->addWidget(new SymbolView(QStringLiteral("exclamationmark.triangle"), kWarningSymbol, SC::accent(), card));
    message_ = new PlainLabel(QString(), SV::small(), SC::textMuted(), card);
    // Wrapping together with the stretch factor lets a long message grow downwards rather than
    // push the retry button out of the card.
    message_->setWrapping(true);
    line->addWidget(message_, 1);
    retry_ = new QPushButton(L("online_retry"), card);
    retry_->setFlat(true);
    // Inside a dialog, an auto-default button could be pressed by the Enter key; this one answers
    // only when it is addressed itself.
    retry_->setAutoDefault(false);
    retry_->setFont(SV::bodyMedium());
    retry_->setCursor(Qt::PointingHandCursor);
    retry_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                              .arg(SC::accent().name()));
    line->addWidget(retry_);
    // The card must come with a QVBoxLayout of its own, since the cast result is used unchecked.
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(line);
    return card;
}

void RadioSection::setState(const LoadState<OnlineService::Stations>& state, const OnlineService::Stations& favorites)
{
    // value() is read only after isOk(), so a loading or failed state never counts as empty and
    // keeps the section visible.
    const bool empty = state.isOk() && state.value().isEmpty();
    setVisible(!empty);
    if (state.isFailed())
        message_->setText(state.message());
    // The rows are left alone while loading or failed; they are merely hidden, and a later equal
    // answer can show them again without a rebuild.
    if (state.isOk())
        list_->setStations(state.value(), favorites);
    column_->setSpacing(state.isLoading() ? kLoadingTitleSpacing : kTitleSpacing);
    loading_->setVisible(state.isLoading());
    failure_->setVisible(state.isFailed());
    list_->setVisible(state.isOk());
}

}  // namespace sivaro
