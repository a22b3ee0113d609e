/*
 * Builds the pieces that settings groups are put together from: captioned cards, rows, buttons and
 * dividers. button() wraps the same row() that plain rows use in a SettingsButtonRow, so both
 * share one layout. The inner row takes no mouse events, and the button draws its highlight behind
 * it from hover and focus. Size questions go to the content or the layout, so that wrapped texts
 * can make a row taller.
 */
#include "Views/Settings/SettingsRows.h"

#include "Views/Components/Card.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace sivaro {

namespace {

// A line of the border colour, inset on the leading side.
class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int inset = SettingsRows::kDividerInset;
        // Left to right at 300 px wide the line runs from 44 to 300; right to left it runs from 0
        // to 256.
        const QRect line = layoutDirection() == Qt::RightToLeft ? QRect(0, 0, width() - inset, 1)
                                                                : QRect(inset, 0, width() - inset, 1);
        painter.fillRect(line, SC::withAlpha(SC::border(), 0.4));
    }
};

}  // namespace

QWidget* SettingsRows::group(const QString& title, QVBoxLayout** rows, QWidget* parent)
{
    auto* frame = new QWidget(parent);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SectionLabel(title.toUpper(), frame));
    auto* card = new Card(14, frame);
    auto* content = new QVBoxLayout;
    content->setSpacing(kRowSpacing);
    // Needs the card to have a QVBoxLayout; the cast gives null for another kind.
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(content);
    column->addWidget(card);
    *rows = content;
    return frame;
}

QWidget* SettingsRows::row(const QString& icon, const QString& title, const std::optional<QString>& subtitle,
    QWidget* trailing, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setMinimumHeight(kMinimumHeight);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);

    auto* symbol = new SymbolView(icon, 15, SC::accent(), line);
    symbol->setFixedWidth(kIconFrame);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    PlainLabel* heading = (new PlainLabel(title, SV::bodyMedium(), SC::text(), line))->wrapping();
    heading->setObjectName(QStringLiteral("rowTitle"));
    texts->addWidget(heading);
    if (subtitle) {
        PlainLabel* below = (new PlainLabel(*subtitle, SV::small(), SC::textMuted(), line))->wrapping();
        below->setObjectName(QStringLiteral("rowSubtitle"));
        texts->addWidget(below);
    }
    // The stretch of 1 hands spare width to the texts and pushes the trailing widget to the far
    // edge.
    layout->addLayout(texts, 1);
    // The row spacing keeps the trailing content at least 12 px from the texts.
    if (trailing) {
        // The line takes ownership, so callers may pass a widget made without a parent.
        trailing->setParent(line);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return line;
}

QAbstractButton* SettingsRows::button(const QString& icon, const QString& title, const std::optional<QString>& subtitle,
    std::function<void()> action, QWidget* parent)
{
    auto* chevron = new SymbolView(QStringLiteral("chevron.right"), 11, SC::textMuted());
    auto* button = new SettingsButtonRow(icon, title, subtitle, chevron, parent);
    // The button is also the context object, so the connection ends with it and the action cannot
    // run after it is gone.
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(action));
    return button;
}

QWidget* SettingsRows::divider(QWidget* parent)
{
    auto* line = new Divider(parent);
    line->setObjectName(QStringLiteral("divider"));
    return line;
}

SettingsButtonRow::SettingsButtonRow(const QString& icon, const QString& title, const std::optional<QString>& subtitle,
    QWidget* trailing, QWidget* parent)
    : QAbstractButton(parent)
    , content_(SettingsRows::row(icon, title, subtitle, trailing, this))
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the row but a mouse click does not focus it, so a click leaves no lasting focus
    // highlight.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(title);
    if (subtitle)
        setAccessibleDescription(*subtitle);
    // The row's pieces only draw; every press lands on the button.
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells the parent's layout to ask heightForWidth(); without it a subtitle wrapped onto more
    // lines could be given too little height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize SettingsButtonRow::sizeHint() const
{
    return content_->sizeHint();
}

QSize SettingsButtonRow::minimumSizeHint() const
{
    return content_->minimumSizeHint();
}

bool SettingsButtonRow::hasHeightForWidth() const
{
    return true;
}

int SettingsButtonRow::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void SettingsButtonRow::paintEvent(QPaintEvent*)
{
    // At rest the row paints nothing of its own and what lies behind it shows through.
    if (!hover_ && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Focus outweighs hover: 0.9 opacity when focused, also under the pointer, and 0.6 for hover
    // alone.
    painter.fillPath(Theme::rounded(QRectF(rect()), 8), SC::withAlpha(SC::surfaceMuted(), hasFocus() ? 0.9 : 0.6));
}

void SettingsButtonRow::keyPressEvent(QKeyEvent* event)
{
    // The base class handles Space itself; Return and Enter are taken here and end in the same
    // clicked signal.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SettingsButtonRow::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    // The changed flag alone redraws nothing, so update() asks for the paint that reads it.
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsButtonRow::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace sivaro
