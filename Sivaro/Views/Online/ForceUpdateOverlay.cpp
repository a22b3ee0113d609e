/*
 * Fills its area with an opaque page while the service reports a required update, offering the
 * download and a new check. follow() runs once at construction and again on each updateChanged,
 * setting the message and showing or hiding the page. While shown, the overlay ends the mouse,
 * wheel and key events that reach it and keeps Tab among its own buttons. The checks run in
 * check_, whose checkingChanged switches the Try again button between its two states.
 */
#include "Views/Online/ForceUpdateOverlay.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/UpdateCheck.h"
#include "Views/Online/UpdateDownload.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

using sivaro::L;
using sivaro::UpdateInfo;

namespace {

// "Try again", with the small spinner beside it while the check runs.
class TryAgainButton : public QAbstractButton {
public:
    explicit TryAgainButton(QWidget* parent)
        : QAbstractButton(parent)
        , spinner_(new ActivitySpinner(12, this))
    {
        setText(L("mac_update_try_again"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(6);
        row->addWidget(spinner_);
        row->addWidget(new PlainLabel(text(), SV::bodyMedium(), SC::textMuted(), this));
        // The label and the spinner lie over the button and would take the pointer from it. This
        // must come after both are created, since findChildren sees only the children that exist
        // by then.
        for (QWidget* part : findChildren<QWidget*>())
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        showChecking(false);
    }

    void showChecking(bool checking)
    {
        // Disabled during a check, so a second click starts nothing, and focusNextPrevChild leaves
        // the button out of the Tab round.
        setEnabled(!checking);
        spinner_->setVisible(checking);
    }

    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // The label and the spinner are widgets that paint themselves, so only the focus ring is left
    // to draw here.
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(SC::withAlpha(SC::accent(), 0.6), 1));
        painter.drawPath(Theme::rounded(Theme::strokeInside(rect(), 1), 6));
    }

private:
    ActivitySpinner* spinner_;
};

}  // namespace

ForceUpdateOverlay::ForceUpdateOverlay(sivaro::AppModel& model, sivaro::OnlineService& online, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , check_(new UpdateCheck(online, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(L("update_required_title"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(16);
    column->addStretch(1);

    auto* badge = new SymbolView(QStringLiteral("arrow.down.circle.fill"), 36, SC::accent(), this);
    badge->setCircle(SC::withAlpha(SC::accent(), 0.14));
    badge->setFixedSize(72, 72);
    column->addWidget(badge, 0, Qt::AlignHCenter);

    auto* title = (new PlainLabel(L("update_required_title"), SV::poppins(QFont::DemiBold, 24), SC::text(), this))
                      ->wrapping();
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);

    message_ = (new PlainLabel({}, SV::body(), SC::textMuted(), this))->wrapping();
    message_->setAlignment(Qt::AlignHCenter);
    message_->setMaximumWidth(kMessageWidth);
    // As wide as it may be, centred: a wrapped label aligned in its row would get its narrow
    // preferred width and lose lines.
    auto* messageRow = new QHBoxLayout;
    messageRow->addStretch(0);
    messageRow->addWidget(message_, 1);
    messageRow->addStretch(0);
    column->addLayout(messageRow);

    auto* version = new PlainLabel(L("mac_update_current_version", model_.version()), SV::small(), SC::textMuted(), this);
    column->addWidget(version, 0, Qt::AlignHCenter);

    auto* actions = new QVBoxLayout;
    actions->setContentsMargins(0, 6, 0, 0);
    actions->setSpacing(10);
    auto* download = new PrimaryButton(L("mac_update_download"), QStringLiteral("arrow.down.circle"), this);
    download->setObjectName(QStringLiteral("download"));
    // The links and the update are read at the click, not when the page is built, so an update
    // that arrived in between is the one opened.
    connect(download, &QAbstractButton::clicked, this,
        [this] { sivaro::openUpdateDownload(model_.links(), online_.update()); });
    actions->addWidget(download, 0, Qt::AlignHCenter);
    auto* tryAgain = new TryAgainButton(this);
    tryAgain_ = tryAgain;
    connect(tryAgain, &QAbstractButton::clicked, this, [this] { check_->start(); });
    connect(check_, &UpdateCheck::checkingChanged, this, [this, tryAgain] { tryAgain->showChecking(checking()); });
    actions->addWidget(tryAgain, 0, Qt::AlignHCenter);
    column->addLayout(actions);
    column->addStretch(1);

    connect(&online_, &sivaro::OnlineService::updateChanged, this, &ForceUpdateOverlay::follow);
    // The signal tells only of changes after the connection, so the state already held is applied
    // once here.
    follow();
}

bool ForceUpdateOverlay::checking() const { return check_->checking(); }

QString ForceUpdateOverlay::messageOf(const sivaro::OnlineService& online)
{
    // A missing message and one of only white space both end up empty here and give way to the
    // built-in text.
    const QString message = online.update().message.value_or(QString()).trimmed();
    return message.isEmpty() ? L("update_required_body") : message;
}

void ForceUpdateOverlay::follow()
{
    message_->setText(messageOf(online_));
    const bool required = online_.update().level == UpdateInfo::Level::required;
    // Siblings created or raised since the last time would otherwise lie above the overlay.
    if (required)
        raise();
    setVisible(required);
}

// isAncestorOf is also false for a null widget, so the overlay takes the focus when nothing held
// it. A focused button of its own keeps it.
void ForceUpdateOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Whatever held the focus beneath is now out of reach.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void ForceUpdateOverlay::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), SC::background()); }

// Nothing under the overlay may see the pointer or the keyboard.
void ForceUpdateOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
// Labels ignore the mouse, so events over them come up to the overlay as well. Accepting them here
// stops them from going on to its parent.
void ForceUpdateOverlay::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ForceUpdateOverlay::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ForceUpdateOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }
// Receives the keys a focused button leaves unused. Plain Tab does not get this far: QWidget hands
// it to focusNextPrevChild first, which takes it.
void ForceUpdateOverlay::keyPressEvent(QKeyEvent* event) { event->accept(); }
void ForceUpdateOverlay::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

// A child widget passes Tab on to its parent's focusNextPrevChild, so this override also decides
// when one of the buttons has the focus. Returning true ends the key here; passing it on would let
// the focus move to widgets beneath.
bool ForceUpdateOverlay::focusNextPrevChild(bool next)
{
    // Tab goes round the overlay's own buttons and never leaves it.
    QList<QWidget*> stops;
    // The buttons come in the order they were created, the download before Try again, which is
    // also their order on the page.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (button->isEnabled() && button->isVisible() && (button->focusPolicy() & Qt::TabFocus))
            stops.append(button);
    }
    // With no button able to take the focus, the overlay holds it itself, so keys still end here.
    if (stops.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    // `at` is -1 when no listed button has the focus: Tab then goes to the first and Backtab to
    // the last. Otherwise the step wraps round: with 2 buttons, Tab from 1 gives (1 + 1) % 2 = 0.
    // Going back adds count - 1 instead of subtracting 1, so the sum is never negative: from 0 it
    // gives (0 + 1) % 2 = 1.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
