/*
 * Keeps two time labels and a slider in step with the player, all counted in milliseconds. The
 * player's signals lead to showTrack or showPosition, and showTrack ends in showPosition. Values
 * edited on the slider go into drag_, which stands in for the player's position until the edit
 * ends and editingChanged turns it into a seek.
 */
#include "Views/Player/SeekRow.h"

#include "Audio/PlaybackControl.h"
#include "Data/L10n.h"
#include "Data/TextHelpers.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kElapsedWidth = 44;
constexpr int kRemainingWidth = 48;
constexpr qreal kDimmed = 0.4;

QLabel* timeLabel(int width, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(SV::small());
    label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

SeekRow::SeekRow(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    elapsed_ = timeLabel(kElapsedWidth, Qt::AlignRight, this);
    slider_ = new SSlider(0, 1, std::nullopt, std::nullopt, sivaro::L("player_now_playing"), this);
    slider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    remaining_ = timeLabel(kRemainingWidth, Qt::AlignLeft, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(elapsed_);
    row->addWidget(slider_, 1);
    row->addWidget(remaining_);

    connect(slider_, &SSlider::valueEdited, this, [this](double value) {
        drag_ = value;
        showPosition();
    });
    connect(slider_, &SSlider::editingChanged, this, &SeekRow::editingChanged);
    const sivaro::PlaybackNotifier& changes = model_.player().changes();
    connect(&changes, &sivaro::PlaybackNotifier::queueChanged, this, &SeekRow::showTrack);
    connect(&changes, &sivaro::PlaybackNotifier::positionMsChanged, this, &SeekRow::showPosition);
    showTrack();
}

// The alpha showTrack gives both time labels: full with a current track, 0.4 without.
qreal SeekRow::dim() const { return model_.player().current() ? 1.0 : kDimmed; }

void SeekRow::editingChanged(bool editing)
{
    // An edit that ends with no value reported leaves drag_ empty, and then there is nothing to
    // seek to.
    if (editing || !drag_)
        return;
    const qint64 target = qint64(*drag_);
    // Cleared before the seek, so that a position signal raised by it shows the player's position
    // and not the old drag value.
    drag_.reset();
    model_.player().seek(target);
    showPosition();
}

void SeekRow::showTrack()
{
    slider_->setEnabled(model_.player().current().has_value());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, SC::withAlpha(SC::textMuted(), dim()));
    elapsed_->setPalette(palette);
    remaining_->setPalette(palette);
    showPosition();
}

void SeekRow::showPosition()
{
    const sivaro::PlaybackControl& player = model_.player();
    // At least 1, so that a duration of 0 still gives the slider a range.
    const double total = std::max<double>(double(player.durationMs()), 1);
    const double shown = drag_.value_or(double(player.positionMs()));
    // Never while a drag is held: the slider shows where the user is, not where the player is.
    if (!slider_->dragging()) {
        slider_->setRange(0, total);
        slider_->setValue(std::min(shown, total));
    }
    elapsed_->setText(sivaro::formatTime(qint64(shown)));
    // With a duration of 200000 and a position of 50000, 150000 is formatted behind the minus
    // sign.
    remaining_->setText(QStringLiteral("-") + sivaro::formatTime(qint64(total - shown)));
}
