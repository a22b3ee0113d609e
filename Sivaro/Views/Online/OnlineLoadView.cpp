/*
 * Keeps a page for each look in a stack and switches between them. present() sets the look and the
 * current page together, and retire() takes out a page that has been replaced. A replacement is
 * added first, then the old page is retired and the pointer moved on. The size hints follow the
 * current page, so they change with each switch.
 */
#include "Views/Online/OnlineLoadView.h"

#include "Data/L10n.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/PlainLabel.h"

#include <QVBoxLayout>

namespace sivaro {

namespace {

constexpr int kSpacing = 12;
constexpr int kSpinner = 22;

QWidget* loadingPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setMinimumHeight(OnlineLoadView::kMinLoadingHeight);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(page);
    column->setSpacing(kSpacing);
    column->addStretch(1);
    column->addWidget(new ActivitySpinner(kSpinner, page), 0, Qt::AlignHCenter);
    column->addWidget(new PlainLabel(L("online_loading"), SV::small(), SC::textMuted(), page), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

}  // namespace

OnlineLoadView::OnlineLoadView(const QString& emptyIcon, const QString& emptyTitle, const QString& emptyDesc,
                               QWidget* parent)
    : QStackedWidget(parent)
    , loading_(loadingPage(this))
    , emptyIcon_(emptyIcon)
    , emptyTitle_(emptyTitle)
    , emptyDesc_(emptyDesc)
    , empty_(new EmptyState(emptyIcon, emptyTitle, emptyDesc, {}, this))
{
    // Otherwise the stack's layout would make the largest minimum of all pages its own.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    addWidget(loading_);
    addWidget(empty_);
    present(Look::loading, loading_);
}

void OnlineLoadView::showLoading()
{
    present(Look::loading, loading_);
}

void OnlineLoadView::showFailed(const QString& message)
{
    // Pages show their state again on every publication; an unchanged failure keeps its page.
    if (!failure_ || failureMessage_ != message) {
        // The empty state fixes its texts when it is made; a new message makes a new one.
        auto* failure = new EmptyState(QStringLiteral("exclamationmark.triangle"), L("online_error_title"), message,
                                       L("online_retry"), this);
        // The page's button is passed on as retry(), so the owner connects once, however many
        // failure pages are made.
        connect(failure, &EmptyState::actionTriggered, this, &OnlineLoadView::retry);
        addWidget(failure);
        retire(failure_);
        failure_ = failure;
        failureMessage_ = message;
    }
    present(Look::failed, failure_);
}

void OnlineLoadView::showEmpty()
{
    present(Look::empty, empty_);
}

void OnlineLoadView::setEmptyTitle(const QString& title)
{
    if (title == emptyTitle_)
        return;
    auto* empty = new EmptyState(emptyIcon_, title, emptyDesc_, {}, this);
    addWidget(empty);
    retire(empty_);
    empty_ = empty;
    emptyTitle_ = title;
    // Retiring the old page while it was on show leaves the stack on some other one, so the new
    // page must be presented. In the other looks it just waits.
    if (look_ == Look::empty)
        present(Look::empty, empty_);
}

void OnlineLoadView::showContent(QWidget* content)
{
    // Retiring the same widget would delete the content about to be shown.
    if (content != content_) {
        addWidget(content);
        retire(content_);
        content_ = content;
    }
    present(Look::content, content_);
}

QSize OnlineLoadView::sizeHint() const
{
    return currentWidget() ? currentWidget()->sizeHint() : QSize();
}

QSize OnlineLoadView::minimumSizeHint() const
{
    const QWidget* page = currentWidget();
    // minimumSizeHint() leaves out a minimum set by hand, such as the loading page's 220, so
    // minimumSize() is merged in.
    return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QSize();
}

void OnlineLoadView::present(Look look, QWidget* page)
{
    look_ = look;
    setCurrentWidget(page);
    // The hints now come from another page, so the layout around the stack has to ask for them
    // again.
    updateGeometry();
}

void OnlineLoadView::retire(QWidget* page)
{
    if (!page)
        return;
    removeWidget(page);
    // removeWidget() leaves the page a child of the stack, so it is hidden until its deletion.
    page->hide();
    page->deleteLater();
}

}  // namespace sivaro
