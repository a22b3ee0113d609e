/*
 * Builds the queue column once and then only changes texts, visibility and entries. Changes to the
 * queue and to the playing state both lead to refresh, which reads everything anew from the
 * player, so no part depends on what was shown before. The clear button acts on the player and the
 * close button on the model; neither touches the panel's widgets directly.
 */
#include "Views/Player/QueuePanel.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Player/QueueCurrentRow.h"
#include "Views/Player/QueueSummary.h"
#include "Views/Player/UpNextListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sivaro {

namespace {

QLabel* label(const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* text = new QLabel(parent);
    // Plain text keeps a string that contains markup from being interpreted as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setFont(font);
    // The colour is set on a copy of the palette, so it has no effect until the copy is given back
    // to the label.
    QPalette colours = text->palette();
    colours.setColor(QPalette::WindowText, colour);
    text->setPalette(colours);
    return text;
}

}  // namespace

QueuePanel::QueuePanel(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    QLabel* title = label(SV::section(), SC::text(), this);
    title->setText(L("queue_up_next"));
    titles->addWidget(title);
    count_ = label(SV::small(), SC::textMuted(), this);
    titles->addWidget(count_);
    header->addLayout(titles);
    header->addStretch();
    clear_ = new IconButton(QStringLiteral("trash"), L("queue_clear_queue"), 13, false, this);
    header->addWidget(clear_);
    close_ = new IconButton(QStringLiteral("xmark"), L("action_close"), 12, false, this);
    header->addWidget(close_);
    column->addLayout(header);

    // The label and the row share one parent, so hiding it removes both, with their spacing, in
    // one step.
    currentSection_ = new QWidget(this);
    auto* current = new QVBoxLayout(currentSection_);
    current->setContentsMargins(0, 0, 0, 0);
    current->setSpacing(10);
    currentLabel_ = new SectionLabel({}, currentSection_);
    currentLabel_->setContentsMargins(16, 0, 16, 0);
    current->addWidget(currentLabel_);
    currentRow_ = new QueueCurrentRow(currentSection_);
    auto* currentRowBox = new QHBoxLayout;
    currentRowBox->setContentsMargins(10, 0, 10, 0);
    currentRowBox->addWidget(currentRow_);
    current->addLayout(currentRowBox);
    column->addWidget(currentSection_);

    nothingUpNext_ = label(SV::body(), SC::textMuted(), this);
    nothingUpNext_->setText(L("queue_nothing_up_next"));
    nothingUpNext_->setAlignment(Qt::AlignCenter);
    // This message and the list below have the same stretch, but refresh shows only one of them at
    // a time. A hidden widget takes no room, so the visible one fills the rest of the column.
    column->addWidget(nothingUpNext_, 1);
    nextLabel_ = new SectionLabel(L("queue_next_in_queue"), this);
    nextLabel_->setContentsMargins(16, 0, 16, 0);
    column->addWidget(nextLabel_);
    upNext_ = new UpNextListView(model.player(), this);
    column->addWidget(upNext_, 1);

    PlaybackControl& player = model.player();
    // The reference is to the model's player, not to something local, so it still holds after the
    // constructor ends. The player must outlive this connection.
    connect(clear_, &QAbstractButton::clicked, this, [&player] { player.clearUpNext(); });
    connect(close_, &QAbstractButton::clicked, this, [this] { model_.setShowQueue(false); });
    connect(&player.changes(), &PlaybackNotifier::queueChanged, this, &QueuePanel::refresh);
    connect(&player.changes(), &PlaybackNotifier::isPlayingChanged, this, &QueuePanel::refresh);
    // This has to come last: refresh uses the widget pointers, which have no value until the lines
    // above set them.
    refresh();
}

void QueuePanel::refresh()
{
    const PlaybackControl& player = model_.player();
    const PlayQueue& queue = player.queue();
    const QueueSummary summary = QueueSummary::of(queue);
    count_->setText(LP("count_songs_minutes", summary.count, qint64(summary.count), summary.minutes));

    const QList<QueueEntry> upNext = queue.upNext();
    // With nothing up next, the clear button, the heading and the list all disappear and the
    // message takes their place.
    clear_->setVisible(!upNext.isEmpty());
    const std::optional<QueueEntry> current = queue.current();
    currentSection_->setVisible(current.has_value());
    // Without a current entry the row keeps its previous track, which is not seen because its
    // section is hidden.
    if (current) {
        currentLabel_->setText(L(player.isPlaying() ? "queue_currently_playing" : "queue_paused"));
        currentRow_->setTrack(current->track);
    }
    nothingUpNext_->setVisible(upNext.isEmpty());
    nextLabel_->setVisible(!upNext.isEmpty());
    upNext_->setVisible(!upNext.isEmpty());
    // Play and pause also lead here with the queue unchanged, so the list is given entries only
    // when they differ from those it holds.
    if (upNext != upNext_->entries().entries())
        upNext_->setEntries(upNext);
}

}  // namespace sivaro
