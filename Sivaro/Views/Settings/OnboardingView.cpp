/*
 * Draws the first-run screen: a stack of wordmark, hero, headline, promise cards and two choices,
 * kept in the middle by a stretch above and below. The helpers at the top only build or paint. The
 * two buttons lead to the model: one asks it to choose a folder, the other marks the first run as
 * done. Nothing here hides the screen itself.
 */
#include "Views/Settings/OnboardingView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Components/Icon.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using sivaro::L;

namespace {

// Makes a centred, wrapping label. The plain text format keeps Qt from reading markup in the
// content, and the colour goes into the palette role that QLabel draws its text with.
QLabel* text(const QString& content, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// The product's name, painted with the accent-to-primary gradient.
class Wordmark : public QWidget {
public:
    explicit Wordmark(QWidget* parent)
        : QWidget(parent)
        , font_(SV::righteous(46))
        , name_(L("onboarding_sivaro"))
    {
        // A plain QWidget has no size hint of its own, so the size comes from the text; otherwise
        // a layout could leave the name no room.
        const QFontMetrics metrics(font_);
        setFixedHeight(metrics.height());
        setMinimumWidth(metrics.horizontalAdvance(name_));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics(font_);
        const qreal width = metrics.horizontalAdvance(name_);
        const qreal left = (this->width() - width) / 2;
        // The gradient spans the name, not the widget, so both end colours show at any width. A
        // name 200 wide in a widget of 600 starts at 200, and the gradient runs from 200 to 400.
        QLinearGradient gradient(left, 0, left + width, 0);
        gradient.setColorAt(0, SC::accent());
        gradient.setColorAt(1, SC::primary());
        QPainterPath path;
        // addText() takes the baseline as its y, so the ascent brings the top of the text line to
        // the widget's upper edge.
        path.addText(left, metrics.ascent(), font_, name_);
        painter.fillPath(path, gradient);
    }

private:
    QFont font_;
    QString name_;
};

// The static hero: two orbits round a headphones symbol, one source on the inner orbit.
class Hero : public QWidget {
public:
    explicit Hero(QWidget* parent)
        : QWidget(parent)
    {
        // Leaves room for the outer orbit: its radius of 82 plus half the 1.5 pen reaches 82.75
        // from the centre, and half the side is 90.
        setFixedSize(180, 180);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, height() / 2.0);
        // Qt's dash lengths are in units of the pen width: 6 on, 8 off at width 1.5.
        QPen dashed(SC::withAlpha(SC::primary(), 0.45), 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dashed.setDashPattern({4.0, 16.0 / 3.0});
        painter.setPen(dashed);
        painter.drawEllipse(c, 82, 82);
        painter.setPen(QPen(SC::withAlpha(SC::primary(), 0.8), 2));
        painter.drawEllipse(c, 58, 58);
        // The brush is set only after the orbits, which must stay unfilled, and the pen is dropped
        // so that the source gets no outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(SC::accent());
        // The offset puts the source on the inner orbit: the root of 44.66² + 37.12² is about 58,
        // that orbit's radius. The negative y places it in the upper right.
        painter.drawEllipse(c + QPointF(44.66, -37.12), 8, 8);
        Icon::paint(painter, c, QStringLiteral("headphones"), 46, SC::accent());
    }
};

QWidget* promise(const QString& icon, const QString& title, const QString& body, QWidget* parent)
{
    auto* card = new Card(14, parent);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* symbol = new QLabel(card);
    // Rendered for the card's pixel ratio at this moment, so that the symbol is sharp on a scaled
    // display.
    symbol->setPixmap(Icon::pixmap(icon, 18, SC::accent(), card->devicePixelRatioF()));
    column->addWidget(symbol);
    for (QLabel* label : {text(title, SV::poppins(QFont::DemiBold, 13.5), SC::text(), card),
                          text(body, SV::small(), SC::textMuted(), card)}) {
        // text() centres its labels, so the alignment is set again for the card.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(label);
    }
    // Takes the spare height when a neighbouring card is taller, which keeps symbol and texts at
    // the top.
    column->addStretch(1);
    // addItem() does not reparent widgets as addLayout() does, so the labels above are created as
    // children of the card.
    card->layout()->addItem(column);
    return card;
}

}  // namespace

OnboardingView::OnboardingView(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(32, 32, 32, 32);
    screen->setSpacing(20);
    screen->addStretch(1);

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    titleBlock->addWidget(new Wordmark(this));
    QFont subtitleFont = SV::label();
    subtitleFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    titleBlock->addWidget(text(L("onboarding_3d_spatial_audio_local_music_player"), subtitleFont, SC::textMuted(), this));
    screen->addLayout(titleBlock);
    screen->addWidget(new Hero(this), 0, Qt::AlignHCenter);
    screen->addWidget(text(L("onboarding_your_music_fully_immersive"), SV::poppins(QFont::DemiBold, 24), SC::text(), this));

    auto* promises = new QWidget(this);
    promises->setMaximumWidth(760);
    auto* row = new QHBoxLayout(promises);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    // Equal stretches share the row evenly: at the full 760, less two gaps of 14, each card gets
    // 244.
    row->addWidget(promise(QStringLiteral("lock.shield"), L("onboarding_100_offline_private"),
                           L("onboarding_audio_files_never_leave_your_local_device"), promises), 1);
    row->addWidget(promise(QStringLiteral("headphones"), L("onboarding_works_with_any_headphones"),
                           L("onboarding_immersive_3d_audio_on_any_wired_or"), promises), 1);
    row->addWidget(promise(QStringLiteral("mic.slash"), L("onboarding_no_microphone_permission"),
                           L("onboarding_zero_tracking_no_mic_required_purely_offline"), promises), 1);
    // The row takes the width it is offered up to 760, centred, so card texts wrap as little as
    // the window allows.
    promises->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretches of 1, 100 and 1 give the row about 98% of the width until it reaches its
    // maximum. Beyond that the sides share the rest: a width of 1000 leaves 120 on each.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(promises, 100);
    centred->addStretch(1);
    screen->addLayout(centred);

    auto* choose = new PrimaryButton(L("mac_choose_folder"), QStringLiteral("folder.badge.plus"), this);
    // window() is evaluated at the click, so it gives the top-level window that the screen sits in
    // by then.
    connect(choose, &PrimaryButton::clicked, this, [this] { model_.chooseFolder(window()); });
    auto* notNow = new QPushButton(L("onboarding_not_now"), this);
    notNow->setObjectName(QStringLiteral("notNow"));
    notNow->setFlat(true);
    notNow->setFont(SV::bodyMedium());
    notNow->setCursor(Qt::PointingHandCursor);
    notNow->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                              .arg(SC::textMuted().name()));
    connect(notNow, &QPushButton::clicked, this, [this] { model_.setOnboardingDone(true); });
    auto* choices = new QVBoxLayout;
    choices->setSpacing(8);
    choices->addWidget(choose, 0, Qt::AlignHCenter);
    choices->addWidget(notNow, 0, Qt::AlignHCenter);
    screen->addLayout(choices);
    screen->addWidget(text(L("mac_onboarding_access"), SV::small(), SC::textMuted(), this));
    screen->addStretch(1);
    // Lets the screen itself take the focus, for instance on a click beside the buttons. The
    // shortcuts below work only while the focus is on this widget or one of its children.
    setFocusPolicy(Qt::StrongFocus);

    // Choosing folders is the screen's default action, wherever the focus is on it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Return and the keypad's Enter are different keys in Qt, so each gets a shortcut. Both go
        // through the button's click(), which keeps a single path to the model and does nothing
        // while the button is disabled.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, choose, &QAbstractButton::click);
    }
}
