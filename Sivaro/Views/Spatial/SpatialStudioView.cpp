/*
 * Builds the spatial audio page: header, mode picker, headphone banner, the current mode's
 * controls and an entry to the equalizer. An edit goes round in a loop: a control's handler passes
 * through assign, which hands the model a changed copy of its settings, and settingsChanged leads
 * to refresh, which writes the values back into the widgets. The middle part is rebuilt when the
 * mode differs from builtMode_, and each build supplies the refreshContent_ closure that knows its
 * widgets. The page's width decides whether the radar or stage sits beside its controls or above
 * them.
 */
#include "Views/Spatial/SpatialStudioView.h"

#include "App/AppModel.h"
#include "Audio/PlaybackNotifier.h"
#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Components/Icon.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/IconTitle.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Spatial/StudioHeader.h"
#include "Views/Spatial/StudioLabels.h"
#include "Views/Spatial/StudioPage.h"
#include "Views/Spatial/OrbitRadarCard.h"
#include "Views/Spatial/SurroundMixerCard.h"
#include "Views/Spatial/SurroundStageCard.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <cmath>

using StudioLabels::setColour;
using StudioLabels::symbol;
using StudioLabels::text;
using sivaro::AudioSettings;
using sivaro::L;
using sivaro::OrbitDirection;
using sivaro::OrbitSettings;
using sivaro::RoomSize;
using sivaro::SpatialMode;
using sivaro::Surround71Settings;

namespace {

constexpr int kPageSpacing = StudioPage::kSpacing;
// Spacing of the side column while it stands beside the stage; stacked, it takes the page's own
// spacing.
constexpr int kSideSpacingWide = 14;

// One choice of a group (mode, room, direction): a rounded box that shows whether it is the
// current one. Whether it is, is the owner's state.
class ChoiceButton : public QAbstractButton {
public:
    // What sets the groups apart. A minimumHeight of 0 marks the compact kind, which keeps its
    // hinted width and, with a single line, uses the small font; a positive one lets the button
    // stretch across its row. The colours are functions of the checked state, asked at paint time.
    struct Look {
        qreal radius;
        int minimumHeight;
        qreal padding;
        QColor (*fill)(bool selected);
        QColor (*edge)(bool selected);
    };

    // An empty second gives a one-line button with a symbol; otherwise two lines are drawn and the
    // symbol is left out. An empty accessible falls back to the title, so it is needed only where
    // the title is an abbreviation.
    ChoiceButton(const Look& look, const QString& icon, const QString& title, const QString& second,
        const QString& accessible, QWidget* parent)
        : QAbstractButton(parent)
        , look_(look)
        , icon_(icon)
        , second_(second)
    {
        setText(title);
        setAccessibleName(accessible.isEmpty() ? title : accessible);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setMinimumHeight(look.minimumHeight);
        setSizePolicy(look.minimumHeight > 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override { return sized(label(true)); }
    // Narrower than its hint, the button leaves out its symbol before its text would be cut.
    [[nodiscard]] QSize minimumSizeHint() const override { return sized(label(false)); }

protected:
    // QAbstractButton would flip a checkable button here on a click. Left empty, the click is
    // still emitted, but the check mark moves only through setChecked, so it follows the settings
    // and a second click on the current choice cannot clear it.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        const bool on = isChecked();
        p.fillPath(Theme::rounded(box, look_.radius), look_.fill(on));
        const QColor edge = look_.edge(on);
        // Keyboard focus replaces the look's own edge, and is drawn even where that edge is
        // transparent, as on an unselected mode button.
        if (edge.alpha() > 0 || hasFocus()) {
            p.setPen(QPen(hasFocus() ? SC::withAlpha(SC::accent(), 0.8) : edge, hasFocus() ? 1.5 : 1));
            p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), look_.radius));
        }
        if (second_.isEmpty()) {
            const IconTitle whole = label(true);
            // The padding counts on both sides: a label 90 wide with padding 8 needs a box of at
            // least 106 to keep its symbol.
            const bool fits = whole.width() + 2 * look_.padding <= box.width();
            (fits ? whole : label(false)).paint(p, box, look_.padding, on ? SC::accent() : SC::textMuted());
            return;
        }
        const qreal firstHeight = QFontMetricsF(SV::bodyMedium()).height();
        const qreal secondHeight = QFontMetricsF(SV::small()).height();
        // Centres the two lines and the 1 pixel gap between them as one block. sized adds the same
        // gap to the height, so the two must change together.
        const qreal top = (box.height() - firstHeight - 1 - secondHeight) / 2;
        p.setFont(SV::bodyMedium());
        p.setPen(on ? SC::text() : SC::textMuted());
        p.drawText(QRectF(0, top, box.width(), firstHeight), Qt::AlignCenter, text());
        p.setFont(SV::small());
        p.setPen(on ? SC::accent() : SC::textMuted());
        p.drawText(QRectF(0, top + firstHeight + 1, box.width(), secondHeight), Qt::AlignCenter, second_);
    }

private:
    // Measuring and painting both take their label from here, so the font that sets the width is
    // the font that is drawn.
    [[nodiscard]] IconTitle label(bool withIcon) const
    {
        const QFont font = second_.isEmpty() && look_.minimumHeight == 0 ? SV::small() : SV::bodyMedium();
        return {withIcon ? icon_ : QString(), 14, 8, text(), font};
    }

    // The wider of the two lines decides: a title of 40 over a second line of 52 with padding 6
    // gives 64. Fractions round up, so the text is not squeezed by a part of a pixel.
    [[nodiscard]] QSize sized(const IconTitle& title) const
    {
        qreal width = title.width();
        qreal height = QFontMetricsF(title.font).height() + 2 * look_.padding;
        if (!second_.isEmpty()) {
            width = std::max(width, QFontMetricsF(SV::small()).horizontalAdvance(second_));
            height += QFontMetricsF(SV::small()).height() + 1;
        }
        return {int(std::ceil(width + 2 * look_.padding)), std::max(look_.minimumHeight, int(std::ceil(height)))};
    }

    Look look_;
    QString icon_;
    QString second_;
};

// The lambdas capture nothing and so convert to plain function pointers. Theme colours are fetched
// when a button paints, not when these constants are initialised.
const ChoiceButton::Look kModeLook {12, 36, 8, [](bool on) { return on ? SC::withAlpha(SC::primary(), 0.25) : QColor(Qt::transparent); },
    [](bool on) { return on ? SC::accent() : QColor(Qt::transparent); }};
const ChoiceButton::Look kRoomLook {14, 46, 6, [](bool on) { return on ? SC::primary() : SC::surface(); },
    [](bool on) { return on ? SC::accent() : SC::border(); }};
const ChoiceButton::Look kDirectionLook {9, 0, 8, [](bool on) { return on ? SC::withAlpha(SC::accent(), 0.15) : SC::background(); },
    [](bool) { return QColor(Qt::transparent); }};

// A card that is one button as a whole.
class CardButton : public QAbstractButton {
public:
    // Only the frame of the card is made here; the caller fetches the row through layout() and
    // fills it with labels.
    explicit CardButton(const QString& accessible, QWidget* parent)
        : QAbstractButton(parent)
    {
        setAccessibleName(accessible);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // As tall as its wrapped texts need at the width it is given.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(12);
    }
    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // Draws the background and the border alone; the child labels paint themselves on top of it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(Theme::rounded(rect(), Card::kRadius), SC::surface());
        p.setPen(QPen(hasFocus() ? SC::withAlpha(SC::accent(), 0.8) : SC::withAlpha(SC::border(), 0.7), 1));
        p.drawPath(Theme::rounded(Theme::strokeInside(rect(), 1), Card::kRadius));
    }
};

// A titled switch: icon, title and subtitle, and the switch named by the title.
class ToggleRow : public QWidget {
public:
    // The switch reports the wanted state to action, which changes the settings; the shown state
    // is written from outside through toggle(), when the page refreshes.
    ToggleRow(const QString& title, const QString& subtitle, const QString& icon, std::function<void(bool)> action,
        QWidget* parent)
        : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* glyph = symbol(icon, 18, SC::accent(), this);
        glyph->setFixedWidth(22);
        row->addWidget(glyph);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text(title, SV::bodyMedium(), SC::text(), this));
        auto* second = text(subtitle, SV::small(), SC::textMuted(), this);
        second->setWordWrap(true);
        texts->addWidget(second);
        row->addLayout(texts, 1);
        toggle_ = new SToggle(title, SToggle::Size::normal, this);
        QObject::connect(toggle_, &SToggle::toggleRequested, this, std::move(action));
        row->addWidget(toggle_, 0, Qt::AlignVCenter);
    }
    [[nodiscard]] SToggle* toggle() const { return toggle_; }

private:
    SToggle* toggle_;
};

// A slider with its title, explanation, value and end labels.
class SpatialSliderCard : public Card {
public:
    struct Labels {
        QString title;
        QString subtitle;
        QString start;
        QString middle;
        QString end;
    };

    SpatialSliderCard(const Labels& labels, double lower, double upper, std::function<void(double)> onChange,
        QWidget* parent)
        : Card(14, parent)
    {
        // The cast relies on Card laying out its contents in a QVBoxLayout, as the other cards
        // built on this page do.
        auto* column = qobject_cast<QVBoxLayout*>(layout());
        column->setSpacing(4);
        auto* top = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->setSpacing(1);
        titles->addWidget(text(labels.title, SV::bodyMedium(), SC::text(), this));
        auto* subtitle = text(labels.subtitle, SV::small(), SC::textMuted(), this);
        subtitle->setWordWrap(true);
        titles->addWidget(subtitle);
        top->addLayout(titles, 1);
        value_ = text({}, SV::poppins(QFont::DemiBold, 12.5), SC::accent(), this);
        top->addWidget(value_, 0, Qt::AlignTop);
        column->addLayout(top);
        // A range reaching past 10 passes 1.0, as 0 to 24 and -45 to 45 do; a smaller one passes
        // 0.1, as 0.5 to 5 does. This agrees with the rounding in the page's handlers, whole for
        // the former and tenths for the latter. A range that goes below zero also hands over 0.
        slider_ = new SSlider(lower, upper, upper > 10 ? 1.0 : 0.1,
            lower < 0 ? std::optional<double>(0) : std::nullopt, labels.title, this);
        QObject::connect(slider_, &SSlider::valueEdited, this, std::move(onChange));
        column->addWidget(slider_);
        auto* ends = new QHBoxLayout;
        ends->addWidget(text(labels.start, SV::small(), SC::textMuted(), this));
        ends->addStretch();
        // The middle label is left out when it is empty, as on the radius card, whose two end
        // labels are then pushed apart by a single stretch.
        if (lower <= 0 && !labels.middle.isEmpty()) {
            ends->addWidget(text(labels.middle, SV::small(), SC::textMuted(), this));
            ends->addStretch();
        }
        ends->addWidget(text(labels.end, SV::small(), SC::textMuted(), this));
        column->addLayout(ends);
    }

    // The label comes ready made from the caller, since each slider has its own unit and its own
    // wording.
    void show(double value, const QString& label)
    {
        slider_->setValue(value);
        value_->setText(label);
    }
    [[nodiscard]] SSlider* slider() const { return slider_; }

private:
    SSlider* slider_;
    QLabel* value_;
};

// Zero gets a word instead of a number, and the caller picks it: the orbit page says manual, the
// stage says still. Other speeds are shown as whole numbers, 12.4 as 12.
QString rpmText(double rpm, const char* zeroKey)
{
    return rpm <= 0 ? L(zeroKey) : L("shared_rpm", qint64(SpatialMath::whole(rpm)));
}

} // namespace

SpatialStudioView::SpatialStudioView(
    sivaro::AppModel& model, MotionPreference& motion, SpatialMath::Clock clock, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , motion_(motion)
    , clock_(std::move(clock))
    , lastHeadphones_(model.player().headphones())
{
    // The order matters from here on: buildModeContent inserts its widget before equalizerEntry_,
    // and refresh writes to the subtitle, the reset button, the mode buttons and the banner, so
    // these must exist first.
    page_ = StudioPage::frame(*this);
    page_->addWidget(makeHeader());
    page_->addWidget(makeModePicker());
    banner_ = makeBanner();
    page_->addWidget(banner_);
    page_->addStretch();
    equalizerEntry_ = qobject_cast<QAbstractButton*>(makeEqualizerEntry());
    // The last item is the stretch just added; inserting before it keeps the entry directly under
    // the content and leaves spare height at the bottom.
    page_->insertWidget(page_->count() - 1, equalizerEntry_);

    connect(&model_, &sivaro::AppModel::settingsChanged, this, &SpatialStudioView::refresh);
    connect(&model_.player().changes(), &sivaro::PlaybackNotifier::headphonesChanged, this,
        &SpatialStudioView::headphonesChanged);
    // Recording the mode before building keeps the refresh below from finding a difference and
    // building the same content twice.
    builtMode_ = model_.settings().mode;
    buildModeContent();
    refresh();
}

QWidget* SpatialStudioView::makeHeader()
{
    auto* header = new StudioHeader(L("spatial_spatial_studio"), this);
    // The subtitle and the reset button are kept as members because refresh rewrites the one and
    // hides the other with the mode.
    subtitle_ = header->subtitle();
    auto* reset = new IconButton(
        QStringLiteral("arrow.counterclockwise"), L("spatial_reset_spatial_settings"), 16, false, header);
    reset->setFixedSize(42, 42);
    connect(reset, &QAbstractButton::clicked, this, &SpatialStudioView::resetSpatial);
    header->setControl(reset);
    reset_ = reset;
    return header;
}

QWidget* SpatialStudioView::makeModePicker()
{
    auto* card = new Card(5, this);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(row);
    struct Mode {
        SpatialMode mode;
        const char* icon;
        const char* key;
    };
    // The order must be that of allCases<SpatialMode>(), since refresh pairs buttons with modes by
    // index.
    for (const Mode m : {Mode {SpatialMode::off, "power", "spatial_segment_off"},
             {SpatialMode::orbit8D, "person.wave.2.fill", "spatial_mode_orbit"},
             {SpatialMode::virtual71, "hifispeaker.2", "spatial_mode_virtual"}}) {
        auto* button = new ChoiceButton(kModeLook, QString::fromLatin1(m.icon), L(m.key), {}, {}, card);
        const SpatialMode mode = m.mode;
        // Two assignments in turn, each starting from a copy of the model's settings at that
        // moment. Off is a mode like the others here: choosing it sets spatialEnabled as well.
        connect(button, &QAbstractButton::clicked, this, [this, mode] {
            assign([mode](AudioSettings& s) { s.mode = mode; });
            assign([](AudioSettings& s) { s.spatialEnabled = true; });
        });
        modeButtons_.append(button);
        row->addWidget(button, 1);
    }
    return card;
}

QWidget* SpatialStudioView::makeBanner()
{
    auto* card = new Card(8, this);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    qobject_cast<QVBoxLayout*>(card->layout())->addLayout(row);
    auto* icon = symbol(QStringLiteral("headphones"), 20, SC::accent(), card);
    icon->setFixedSize(36, 36);
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px").arg(SC::withAlpha(SC::accent(), 0.15).name(QColor::HexArgb)));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(text(L("spatial_headphones_recommended"), SV::bodyMedium(), SC::text(), card));
    auto* detail = text(L("spatial_stereo_headphones_are_required_for_binaural_8d"), SV::small(), SC::textMuted(), card);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    auto* close = new IconButton(QStringLiteral("xmark"), L("spatial_dismiss_headphones_recommendation"), 14, false, card);
    // The dismissal is held by the page alone and not written to the settings; it lasts until the
    // headphones' state changes.
    connect(close, &QAbstractButton::clicked, this, [this] {
        bannerDismissed_ = true;
        banner_->setVisible(bannerShown());
    });
    row->addWidget(close);
    dismiss_ = close;
    return card;
}

QWidget* SpatialStudioView::makeEqualizerEntry()
{
    auto* entry = new CardButton(L("spatial_open_equalizer_and_effects"), this);
    auto* row = qobject_cast<QHBoxLayout*>(entry->layout());
    row->addWidget(symbol(QStringLiteral("slider.horizontal.3"), 18, SC::accent(), entry));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(text(L("spatial_equalizer_effects"), SV::bodyMedium(), SC::text(), entry));
    auto* detail = text(L("spatial_5_band_eq_bass_boost_reverb_peak"), SV::small(), SC::textMuted(), entry);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    row->addLayout(texts, 1);
    row->addWidget(symbol(QStringLiteral("chevron.right"), 14, SC::textMuted(), entry));
    // The labels cover most of the card and would take the mouse themselves; made transparent to
    // it, they let presses through to the button beneath. The loop has to come after the last
    // label is added, because it reaches only children that exist by then.
    for (QWidget* child : entry->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(entry, &QAbstractButton::clicked, this, [this] {
        // The shell replaces this page when the section changes, after this handler returns.
        if (model_.section() != sivaro::AppSection::equalizer)
            model_.setSection(sivaro::AppSection::equalizer);
    });
    return entry;
}

bool SpatialStudioView::bannerShown() const { return !bannerDismissed_ && !model_.player().headphones(); }

// A notice that repeats the known state is ignored, so it cannot bring back a banner the user
// closed. A real change clears the dismissal: plugging headphones in hides the banner, and pulling
// them out shows it again even if it had been closed before.
void SpatialStudioView::headphonesChanged()
{
    const bool headphones = model_.player().headphones();
    if (headphones == lastHeadphones_)
        return;
    lastHeadphones_ = headphones;
    bannerDismissed_ = false;
    banner_->setVisible(bannerShown());
}

// The change is applied to a full copy, which then replaces the settings as a whole, so fields the
// change does not touch keep their values. It runs before this returns, which is why updateOrbit
// and updateSurround may capture their argument by reference.
void SpatialStudioView::assign(const std::function<void(AudioSettings&)>& change)
{
    AudioSettings next = model_.settings();
    change(next);
    model_.setSettings(next);
}

void SpatialStudioView::updateOrbit(const std::function<void(OrbitSettings&)>& change)
{
    assign([&change](AudioSettings& s) { change(s.orbit); });
}

void SpatialStudioView::updateSurround(const std::function<void(Surround71Settings&)>& change)
{
    assign([&change](AudioSettings& s) { change(s.surround); });
}

// Puts back the defaults of the current mode only; the mode itself and the other mode's settings
// stay as they are.
void SpatialStudioView::resetSpatial()
{
    switch (model_.settings().mode) {
    case SpatialMode::off:
        return;
    case SpatialMode::orbit8D:
        // Cleared before the settings change, so that a refresh caused by that change already
        // finds angle 0 and no earlier frame. The drawn angle is not part of the settings, hence
        // the separate repaint of the radar below.
        orbitAnimation_ = {};
        updateOrbit([](OrbitSettings& o) { o = OrbitSettings(); });
        if (radar_)
            radar_->update();
        return;
    case SpatialMode::virtual71:
        // The stage's speed and direction live in the orbit settings, so this leaves them alone.
        updateSurround([](Surround71Settings& s) { s = Surround71Settings(); });
        return;
    }
}

// Replaces the middle of the page with the widgets of builtMode_, which the caller must have set.
// The old content is hidden at once but deleted later, so its widgets stay alive until control is
// back in the event loop, even when a signal handler led here.
void SpatialStudioView::buildModeContent()
{
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    // These point into the content being discarded. The builders below fill in again those their
    // mode uses, and the others stay null, which is what resetSpatial tests on radar_.
    radar_ = nullptr;
    stage_ = nullptr;
    mixer_ = nullptr;
    controls_ = nullptr;
    rows_.clear();
    sliders_.clear();
    // The old closure holds pointers to the old widgets and must go with them. The empty one lets
    // refresh call it without a test, and it stays in place for the off mode, which has no values
    // to show.
    refreshContent_ = [] { };
    content_ = new QWidget(this);
    auto* row = new QBoxLayout(QBoxLayout::TopToBottom, content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kPageSpacing);
    // The first entry must be this outer row: the builders fetch it with first(), and setWide
    // turns its direction.
    rows_.append(row);
    switch (builtMode_) {
    case SpatialMode::off:
        row->addWidget(makeOffState());
        break;
    case SpatialMode::orbit8D:
        makeOrbitContent();
        break;
    case SpatialMode::virtual71:
        makeSurroundContent();
        break;
    }
    // Asking for the entry's index, rather than using a fixed one, keeps the content right above
    // it even while the old content still sits in the layout.
    page_->insertWidget(page_->indexOf(equalizerEntry_), content_);
    // A new widget joins the end of the tab chain; the entry below the content must follow it.
    QWidget* last = nullptr;
    // Follows the focus chain from the content's first descendant to the first widget outside it,
    // remembering the last one that Tab can reach. Content without such a widget, like the off
    // state, leaves the order alone.
    for (QWidget* w = content_->nextInFocusChain(); content_->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            last = w;
    if (last)
        setTabOrder(last, equalizerEntry_);
    // setWide returns early when nothing changes, but the new row starts out stacked whatever the
    // page's width. Flipping the flag first forces the current arrangement onto it.
    const bool wide = wide_;
    wide_ = !wide;
    setWide(wide);
}

QWidget* SpatialStudioView::makeOffState()
{
    auto* card = new Card(28, content_);
    auto* column = qobject_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(8);
    column->addWidget(symbol(QStringLiteral("speaker.wave.2"), 30, SC::textMuted(), card));
    // Both lines wrap, so the card can grow taller on a narrow page instead of forcing its width.
    for (const auto& [key, font] : {std::pair {"spatial_spatial_effect_is_off_choose_8d_orbit", SV::body()},
             std::pair {"spatial_audio_plays_in_direct_stereo_bypass_without", SV::small()}}) {
        auto* line = text(L(key), font, SC::textMuted(), card);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        column->addWidget(line);
    }
    return card;
}

// Puts the radar next to a column of sliders and the reverb switch. The radar advances
// orbitAnimation_, which belongs to the page, so the drawn angle outlives the card when the mode
// changes and the content is rebuilt.
void SpatialStudioView::makeOrbitContent()
{
    auto* row = rows_.first();
    radar_ = new OrbitRadarCard(&orbitAnimation_, motion_, clock_,
        [this](const OrbitRadarCard::Change& change) { updateOrbit(change); }, content_);
    controls_ = new QWidget(content_);
    auto* column = new QVBoxLayout(controls_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* speed = new SpatialSliderCard({L("spatial_rotation_speed"), L("spatial_orbital_velocity_around_listener_0_manual"),
                                            L("spatial_manual"), L("spatial_12_rpm"), L("spatial_24_rpm")},
        0, 24,
        [this](double v) {
            // At rpm 0 the radar shows the stored azimuth, so stopping has to store the angle
            // drawn at that moment or the source would jump. With azimuth 0 stored and the source
            // drawn at 137, a drag to 0 leaves it at 137. The test uses the rounded speed, so 0.4
            // already stops it.
            const double rpm = SpatialMath::whole(v);
            const double drawn = orbitAnimation_.angle;
            updateOrbit([rpm, drawn](OrbitSettings& o) {
                o.rpm = rpm;
                if (rpm == 0)
                    o.azimuthDeg = drawn;
            });
        },
        controls_);
    auto* radius = new SpatialSliderCard({L("spatial_orbit_radius"), L("spatial_perceived_distance_from_listener"),
                                             L("spatial_0_5_m"), {}, L("spatial_5_0_m")},
        0.5, 5, [this](double v) { updateOrbit([v](OrbitSettings& o) { o.radiusM = SpatialMath::tenths(v); }); },
        controls_);
    auto* elevation = new SpatialSliderCard({L("spatial_elevation"), L("spatial_vertical_inclination_angle"),
                                                L("shared_degrees", qint64(-45)), L("shared_degrees", qint64(0)),
                                                L("shared_degrees", qint64(45))},
        -45, 45, [this](double v) { updateOrbit([v](OrbitSettings& o) { o.elevationDeg = SpatialMath::whole(v); }); },
        controls_);
    auto* tailCard = new Card(14, controls_);
    auto* tail = new ToggleRow(L("spatial_reverb_tail"), L("spatial_studio_room_reflections_simulation"),
        QStringLiteral("waveform"),
        [this](bool on) { updateOrbit([on](OrbitSettings& o) { o.reverbTail = on; }); }, tailCard);
    tailCard->layout()->addWidget(tail);
    for (QWidget* card : {static_cast<QWidget*>(speed), static_cast<QWidget*>(radius),
             static_cast<QWidget*>(elevation), static_cast<QWidget*>(tailCard)})
        column->addWidget(card);
    column->addStretch();
    // Only the bare sliders are kept here, in the order they appear on the page; the closure below
    // holds the cards around them.
    sliders_ = {speed->slider(), radius->slider(), elevation->slider()};

    // Equal halves whatever the contents ask for.
    radar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    controls_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(radar_, 1, Qt::AlignTop);
    row->addWidget(controls_, 1, Qt::AlignTop);

    // Captures the cards by pointer, which is sound only while this content lives;
    // buildModeContent swaps the closure out together with the widgets. The settings are read from
    // the model on each call and not captured, so one closure serves later changes too.
    refreshContent_ = [this, speed, radius, elevation, tail] {
        const OrbitSettings& o = model_.settings().orbit;
        radar_->setSettings(o);
        speed->show(o.rpm, rpmText(o.rpm, "spatial_manual"));
        radius->show(o.radiusM, L("shared_meters", o.radiusM));
        elevation->show(o.elevationDeg, L("shared_degrees", qint64(SpatialMath::whole(o.elevationDeg))));
        tail->toggle()->setOn(o.reverbTail);
    };
}

// Puts the speaker stage next to a column with the room choice, the rotation controls and the
// mixer. The handlers write to two places: room, rotation switch, stage and mixer to the surround
// settings, speed and direction to the orbit settings.
void SpatialStudioView::makeSurroundContent()
{
    auto* row = rows_.first();
    stage_ = new SurroundStageCard(motion_, clock_,
        [this](const SurroundStageCard::Change& change) { updateSurround(change); }, content_);
    controls_ = new QWidget(content_);
    auto* side = new QVBoxLayout(controls_);
    side->setContentsMargins(0, 0, 0, 0);
    // The second entry of rows_ is the side column, whose spacing setWide adjusts; it is given
    // none here because buildModeContent ends by calling setWide.
    rows_.append(side);

    auto* rooms = new QWidget(controls_);
    auto* roomColumn = new QVBoxLayout(rooms);
    roomColumn->setContentsMargins(0, 0, 0, 0);
    roomColumn->setSpacing(8);
    roomColumn->addWidget(new SectionLabel(L("spatial_acoustic_room_size"), rooms));
    auto* roomRow = new QHBoxLayout;
    roomRow->setSpacing(8);
    QList<ChoiceButton*> roomButtons;
    // Matched by position with allCases<RoomSize>(). There must be one caption for each room, in
    // the same order, as index runs along with the loop and is not checked.
    const char* seconds[] = {"spatial_studio", "spatial_room", "spatial_concert"};
    int index = 0;
    for (const RoomSize room : sivaro::allCases<RoomSize>()) {
        auto* button = new ChoiceButton(kRoomLook, {}, sivaro::label(room), L(seconds[index++]), {}, rooms);
        connect(button, &QAbstractButton::clicked, this,
            [this, room] { updateSurround([room](Surround71Settings& s) { s.room = room; }); });
        roomButtons.append(button);
        roomRow->addWidget(button, 1);
    }
    roomColumn->addLayout(roomRow);

    auto* rotation = new Card(16, controls_);
    auto* rotationColumn = qobject_cast<QVBoxLayout*>(rotation->layout());
    rotationColumn->setSpacing(12);
    auto* toggle = new ToggleRow(L("spatial_8d_stage_rotation"), L("spatial_rotate_the_7_1_speaker_stage_around"),
        QStringLiteral("dot.radiowaves.left.and.right"),
        [this](bool on) { updateSurround([on](Surround71Settings& s) { s.stageRotation = on; }); }, rotation);
    rotationColumn->addWidget(toggle);
    // Speed, scale and directions share one parent so that the refresh can show or hide them
    // together with the rotation switch.
    auto* speedRows = new QWidget(rotation);
    auto* speedColumn = new QVBoxLayout(speedRows);
    speedColumn->setContentsMargins(0, 0, 0, 0);
    speedColumn->setSpacing(8);
    auto* speedTitle = new QHBoxLayout;
    speedTitle->addWidget(text(L("spatial_stage_speed"), SV::bodyMedium(), SC::text(), speedRows));
    speedTitle->addStretch();
    auto* speedValue = text({}, SV::small(), SC::accent(), speedRows);
    speedTitle->addWidget(speedValue);
    speedColumn->addLayout(speedTitle);
    auto* speed = new SSlider(0, 24, 1.0, std::nullopt, L("spatial_8d_stage_rotation_speed"), speedRows);
    // This is the same rpm field that the orbit mode's speed slider sets, so a speed chosen in one
    // mode carries over to the other. No azimuth is stored at 0 here, because tickStage holds the
    // stage at the angle it has reached.
    connect(speed, &SSlider::valueEdited, this,
        [this](double v) { updateOrbit([v](OrbitSettings& o) { o.rpm = SpatialMath::whole(v); }); });
    speedColumn->addWidget(speed);
    auto* scale = new QHBoxLayout;
    scale->addWidget(text(L("spatial_still"), SV::small(), SC::textMuted(), speedRows));
    scale->addStretch();
    scale->addWidget(text(L("spatial_12_rpm"), SV::small(), SC::accent(), speedRows));
    scale->addStretch();
    scale->addWidget(text(L("spatial_24_rpm"), SV::small(), SC::textMuted(), speedRows));
    speedColumn->addLayout(scale);
    auto* directions = new QHBoxLayout;
    directions->setSpacing(8);
    // The visible titles are short, so the full wording is passed separately as the accessible
    // name.
    auto* clockwise = new ChoiceButton(kDirectionLook, QStringLiteral("arrow.clockwise"), L("spatial_cw"), {},
        L("spatial_clockwise_rotation"), speedRows);
    auto* counter = new ChoiceButton(kDirectionLook, QStringLiteral("arrow.counterclockwise"), L("spatial_ccw"), {},
        L("spatial_counter_clockwise_rotation"), speedRows);
    // Neither button checks itself; the direction goes to the settings, and the refresh then
    // checks the one that matches and clears the other.
    connect(clockwise, &QAbstractButton::clicked, this,
        [this] { updateOrbit([](OrbitSettings& o) { o.direction = OrbitDirection::clockwise; }); });
    connect(counter, &QAbstractButton::clicked, this,
        [this] { updateOrbit([](OrbitSettings& o) { o.direction = OrbitDirection::counterClockwise; }); });
    directions->addWidget(clockwise);
    directions->addWidget(counter);
    directions->addStretch();
    speedColumn->addLayout(directions);
    rotationColumn->addWidget(speedRows);

    mixer_ = new SurroundMixerCard(
        [this](const SurroundMixerCard::Change& change) { updateSurround(change); }, controls_);
    side->addWidget(rooms);
    side->addWidget(rotation);
    side->addWidget(mixer_);
    side->addStretch();
    sliders_ = {speed};

    stage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    controls_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(stage_, 1, Qt::AlignTop);
    row->addWidget(controls_, 1, Qt::AlignTop);

    // The stage is given the orbit settings as well, since its rotation takes speed and direction
    // from there. roomButtons is captured by value: the list is copied, while the buttons in it
    // still belong to the content.
    refreshContent_ = [this, roomButtons, toggle, speedRows, speed, speedValue, clockwise, counter] {
        const AudioSettings& s = model_.settings();
        stage_->setSettings(s.surround, s.orbit);
        const auto roomsInOrder = sivaro::allCases<RoomSize>();
        // The buttons were created in the order of allCases, so the same index finds a button's
        // room, and exactly the matching one ends up checked.
        for (qsizetype i = 0; i < roomButtons.size(); ++i)
            roomButtons[i]->setChecked(roomsInOrder[std::size_t(i)] == s.surround.room);
        toggle->toggle()->setOn(s.surround.stageRotation);
        speedRows->setVisible(s.surround.stageRotation);
        speed->setValue(s.orbit.rpm);
        speedValue->setText(rpmText(s.orbit.rpm, "spatial_still"));
        clockwise->setChecked(s.orbit.direction == OrbitDirection::clockwise);
        counter->setChecked(s.orbit.direction == OrbitDirection::counterClockwise);
        mixer_->setSettings(s.surround);
    };
}

// Brings the whole page in line with the model. The rebuild has to come first, because
// refreshContent_ at the end must belong to the mode now shown: the orbit's closure would write to
// a radar that is being discarded.
void SpatialStudioView::refresh()
{
    const AudioSettings& s = model_.settings();
    if (s.mode != builtMode_) {
        builtMode_ = s.mode;
        buildModeContent();
    }
    // The surround mode has a longer title of its own for the header; the other modes use their
    // common label.
    subtitle_->setText(s.mode == SpatialMode::virtual71 ? L("spatial_virtual_7_1_surround") : sivaro::label(s.mode));
    setColour(subtitle_, s.mode == SpatialMode::off ? SC::textMuted() : SC::accent());
    reset_->setVisible(s.mode != SpatialMode::off);
    const auto modes = sivaro::allCases<SpatialMode>();
    // Relies on makeModePicker having added its buttons in the order of allCases.
    for (qsizetype i = 0; i < modeButtons_.size(); ++i)
        modeButtons_[i]->setChecked(modes[std::size_t(i)] == s.mode);
    banner_->setVisible(bannerShown());
    refreshContent_();
}

// The new width is taken from the event, and reaching kWideWidth exactly already counts as wide.
void SpatialStudioView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setWide(event->size().width() >= kWideWidth);
}

// Acts only when the arrangement changes, so a resize that stays on one side of the limit does not
// touch the layouts. The side column's spacing is set only in surround mode, the one mode that
// registers a second row.
void SpatialStudioView::setWide(bool wide)
{
    if (wide == wide_)
        return;
    wide_ = wide;
    rows_.first()->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (rows_.size() > 1)
        rows_[1]->setSpacing(wide ? kSideSpacingWide : kPageSpacing);
}

// The focused button gets the key first; a key that pressFocusedButton does not take goes on to
// QWidget's usual handling.
void SpatialStudioView::keyPressEvent(QKeyEvent* event)
{
    if (!StudioPage::pressFocusedButton(*event))
        QWidget::keyPressEvent(event);
}
