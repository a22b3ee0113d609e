/*
 * Composes a line edit and a clear button over a capsule that the parent widget paints itself. A
 * change of the text, whether typed, set from code or cleared by the button or Escape, takes one
 * path: the line edit's textChanged shows or hides the button and is then passed on to the field's
 * own listeners. Focus belongs to the line edit, so an event filter on it tells the capsule when
 * to repaint its border.
 */
#include "Views/Library/SearchField.h"

#include "Data/L10n.h"
#include "Views/Components/Icon.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kPadding = 12;
constexpr int kSpacing = 6;
constexpr int kMagnifier = 14;
constexpr int kClear = 22;

}  // namespace

SearchField::SearchField(QWidget* parent)
    : SearchField(sivaro::L("search_search_songs_albums_artists"), kHeight, kMaxWidth, parent)
{
}

SearchField::SearchField(const QString& placeholder, int height, int maxWidth, QWidget* parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , clear_(new IconButton(QStringLiteral("xmark.circle.fill"), sivaro::L("search_clear_search_query"), 13, false, this))
{
    // sizeHint() reads both values back, so the field asks for its widest and may be squeezed
    // narrower by the layout.
    setFixedHeight(height);
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    edit_->setFrame(false);
    edit_->setFont(SV::body());
    edit_->setPlaceholderText(placeholder);
    edit_->setAccessibleName(placeholder);
    // Dropped files belong to the window, which opens them; the field would take them as text.
    edit_->setAcceptDrops(false);
    QPalette colours = edit_->palette();
    // The base must be transparent, or the line edit would cover the capsule painted beneath it.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, SC::text());
    colours.setColor(QPalette::PlaceholderText, SC::textMuted());
    edit_->setPalette(colours);
    edit_->installEventFilter(this);

    clear_->setFixedSize(kClear, kClear);
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->hide();

    auto* row = new QHBoxLayout(this);
    // The magnifier is painted, not laid out, so the left margin reserves its place: 12 + 14 + 6 =
    // 32.
    row->setContentsMargins(kPadding + kMagnifier + kSpacing, 0, kPadding - 4, 0);
    row->setSpacing(kSpacing);
    row->addWidget(edit_, 1);
    row->addWidget(clear_);

    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    connect(clear_, &QAbstractButton::clicked, edit_, &QLineEdit::clear);
}

bool SearchField::searching() const
{
    return edit_->hasFocus();
}

void SearchField::focusText()
{
    edit_->setFocus(Qt::ShortcutFocusReason);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        // These events are only observed and go on to the base filter, so the line edit still
        // handles them.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        const bool escape = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        // Claiming the override keeps a window shortcut on Escape from taking the key first.
        if (escape && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // Clearing comes first, so listeners hear of the empty text while searching() is still
        // true. With no text, Escape just gives up the focus.
        if (escape) {
            edit_->clear();
            edit_->clearFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.fillPath(Theme::capsule(box), SC::surface());
    p.setPen(QPen(SC::withAlpha(searching() ? SC::accent() : SC::border(), 0.6), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Theme::capsule(Theme::strokeInside(box, 1)));
    Icon::paint(p, QPointF(kPadding + kMagnifier / 2.0, box.center().y()), QStringLiteral("magnifyingglass"), kMagnifier,
        SC::textMuted());
}
