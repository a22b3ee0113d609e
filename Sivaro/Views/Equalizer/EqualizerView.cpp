/*
 * Builds the equalizer page and keeps its controls in step with the model's audio settings. Each
 * control's signal leads to edit, which copies the settings, changes the copy and hands it back to
 * the model. The model's settingsChanged signal then runs refresh, which writes the current
 * settings into the controls, so the widgets hold no settings of their own. The constructor has to
 * build the widgets before its first refresh, because refresh uses them without null checks.
 * Resizing only rearranges the two card columns, stacked or side by side.
 */
#include "Views/Equalizer/EqualizerView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Components/Icon.h"
#include "Views/Components/IconTitle.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Spatial/StudioHeader.h"
#include "Views/Spatial/StudioLabels.h"
#include "Views/Spatial/StudioPage.h"
#include "Views/Equalizer/EqMath.h"
#include "Views/Equalizer/EqResponseGraph.h"
#include "Views/Equalizer/EqVerticalSlider.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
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
using sivaro::EqPreset;
using sivaro::EqSettings;
using sivaro::L;
using sivaro::ReverbPreset;

namespace {

constexpr int kPageSpacing = StudioPage::kSpacing;
constexpr int kBodySpacing = 16;
// Indexed by band number, so the order must match the bands and there must be a key for each of
// EqSettings::bandCount bands.
constexpr const char* kBandLabelKeys[] = {
    "eq_frequency_60", "eq_frequency_230", "eq_frequency_910", "eq_frequency_3600", "eq_frequency_14000"};

// A row of chips, whole at their natural widths, that scrolls sideways (without scroll bars)
// where the page is too narrow for it. `fill` puts the chips into the row.
QScrollArea* chipStrip(QWidget* parent, int spacing, const std::function<void(QWidget*, QHBoxLayout*)>& fill)
{
    auto* strip = new QScrollArea(parent);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is stretched to the viewport when there is room, and the trailing stretch takes the
    // surplus, so the chips stay at the left. When there is less room, the row keeps its minimum
    // width and scrolls.
    strip->setWidgetResizable(true);
    auto* chips = new QWidget(strip);
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    // Called before chipStrip returns and not kept, so the callers' lambdas need to live only for
    // this call.
    fill(chips, row);
    row->addStretch();
    // Comes after the layout is filled, as QScrollArea expects, and before the fills are switched
    // off, because setWidget turns on the background fill of the widget it receives.
    strip->setWidget(chips);
    // The row lies on what holds it, the page or a card, where a scroll area paints its own ground.
    chips->setAutoFillBackground(false);
    strip->viewport()->setAutoFillBackground(false);
    // Measured once the chips are in the row. The height is fixed from here on and does not follow
    // chips added later.
    strip->setFixedHeight(chips->sizeHint().height());
    return strip;
}

// A box a shade darker than its card, holding one slider with its title and scale.
class InsetBox : public QWidget {
public:
    explicit InsetBox(QWidget* parent)
        : QWidget(parent)
    {
        // The layout belongs to the box, and the card builders fetch it with layout() to add their
        // rows.
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(Theme::rounded(rect(), 12), SC::background());
    }
};

// The scale under a slider: three muted texts at the start, middle and end.
QWidget* scaleRow(const char* start, const char* middle, const char* end, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text(L(start), SV::small(), SC::textMuted(), row));
    // The two stretches share the free width equally, so the middle text is exactly centred only
    // when the outer texts are equally wide.
    layout->addStretch();
    layout->addWidget(text(L(middle), SV::small(), SC::textMuted(), row));
    layout->addStretch();
    layout->addWidget(text(L(end), SV::small(), SC::textMuted(), row));
    return row;
}

// The two action buttons: a filled, bordered one across the full width and a quiet one.
class ActionButton : public QAbstractButton {
public:
    // The title is also the accessible name, and `filled` selects the colours, the font, the
    // height and whether the button widens with its column.
    ActionButton(const QString& title, const QString& icon, bool filled, QWidget* parent)
        : QAbstractButton(parent)
        , icon_(icon)
        , filled_(filled)
    {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(filled ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const qreal width = label().width() + 2 * kPadding;
        // The vertical size policy is fixed, so this hint decides the height: 48 for the filled
        // button, otherwise the font height plus 10 above and below. The width is rounded up so
        // that a fractional text width is not cut.
        return {int(std::ceil(width)), filled_ ? 48 : int(std::ceil(QFontMetricsF(font()).height() + 2 * kPadding))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        if (filled_) {
            p.fillPath(Theme::rounded(box, 14), SC::primary());
            p.setPen(QPen(SC::withAlpha(SC::accent(), 0.5), 1));
            p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), 14));
        }
        // The button paints itself completely, so it has to draw its own focus ring. The ring lies
        // 1 px inside the box, hence radius 13 instead of 14.
        if (hasFocus()) {
            p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(Theme::rounded(box.adjusted(1, 1, -1, -1), 13));
        }
        label().paint(p, box, kPadding, filled_ ? SC::text() : SC::textMuted());
    }

private:
    static constexpr qreal kPadding = 10;

    [[nodiscard]] IconTitle label() const
    {
        // Built anew for each measurement and each paint, so both use the button's current text.
        // Inside this class text() is the button's own method and not the StudioLabels helper of
        // the same name.
        return {icon_, 14, 6, text(), filled_ ? SV::bodyMedium() : SV::body()};
    }

    QString icon_;
    bool filled_;
};

} // namespace

EqualizerView::EqualizerView(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    // Only the layout is returned; the widget that carries it is the parent for the page's
    // content.
    QVBoxLayout* page = StudioPage::frame(*this);
    QWidget* column = page->parentWidget();
    page->addWidget(makeHeader());

    // Created before the sections, which take body_ as their parent. The header stays outside it,
    // so the switch can still be used while refresh has the body disabled and dimmed.
    body_ = new QWidget(column);
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(kBodySpacing);
    body->addWidget(makePresets());
    // Has no parent until body->addLayout adopts it below. The member is kept so that setWide can
    // turn its direction.
    cards_ = new QBoxLayout(QBoxLayout::TopToBottom);
    cards_->setSpacing(kBodySpacing);
    responseCard_ = makeResponseCard();
    effectsColumn_ = new QWidget(body_);
    auto* effects = new QVBoxLayout(effectsColumn_);
    effects->setContentsMargins(0, 0, 0, 0);
    effects->setSpacing(kBodySpacing);
    effects->addWidget(makeEffectsCard());
    effects->addWidget(makeActions());
    effects->addStretch();
    // Equal halves whatever the contents ask for.
    responseCard_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    effectsColumn_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Aligned to the top, the response card keeps its own height beside a taller effects column.
    // The effects column fills the full height and leaves the surplus to its trailing stretch.
    cards_->addWidget(responseCard_, 1, Qt::AlignTop);
    cards_->addWidget(effectsColumn_, 1);
    body->addLayout(cards_);
    page->addWidget(body_);
    page->addStretch();

    connect(&model_, &sivaro::AppModel::settingsChanged, this, &EqualizerView::refresh);
    // The signal reports later changes only, so the current settings are loaded once by hand.
    refresh();
}

QWidget* EqualizerView::makeHeader()
{
    auto* header = new StudioHeader(L("eq_equalizer_effects"), this);
    // The label belongs to the header; refresh changes its text and colour with the enabled state.
    subtitle_ = header->subtitle();
    enabledSwitch_ = new SToggle(L("eq_equalizer_effects"), SToggle::Size::normal, header);
    // The request goes to the settings first, and refresh then sets the switch from what the model
    // holds.
    connect(enabledSwitch_, &SToggle::toggleRequested, this,
        [this](bool on) { edit([on](AudioSettings& s) { s.eq.enabled = on; }); });
    header->setControl(enabledSwitch_);
    return header;
}

QWidget* EqualizerView::makePresets()
{
    auto* section = new QWidget(body_);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SectionLabel(L("eq_eq_presets"), section));

    column->addWidget(chipStrip(section, 8, [this](QWidget* chips, QHBoxLayout* row) {
        // The chips are appended in the order of allCases, and refresh relies on that order to
        // match a chip with its preset by index.
        for (const EqPreset preset : sivaro::allCases<EqPreset>()) {
            auto* chip = new SChip(sivaro::label(preset), {}, false, chips);
            // The preset is captured by value because the loop variable is gone by the time a chip
            // is clicked.
            connect(chip, &QAbstractButton::clicked, this,
                [this, preset] { edit([preset](AudioSettings& s) { s.selectEqPreset(preset); }); });
            presetChips_.append(chip);
            row->addWidget(chip);
        }
    }));
    return section;
}

QWidget* EqualizerView::makeResponseCard()
{
    auto* card = new Card(16, body_);
    // The card has to come with a vertical box layout: for another kind the cast gives null, and
    // the next line would dereference it.
    auto* column = qobject_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(14);

    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(StudioLabels::dot(card));
    title->addWidget(text(L("eq_5_band_frequency_response"), SV::bodyMedium(), SC::text(), card));
    title->addStretch();
    title->addWidget(text(L("eq_12_db"), SV::small(), SC::textMuted(), card));
    column->addLayout(title);

    graph_ = new EqResponseGraph(card);
    // The graph's picks already lie on half steps, and rounding again leaves them unchanged: 3.5
    // stays 3.5. It keeps the stored gain on the grid whatever the control sends.
    connect(graph_, &EqResponseGraph::bandEdited, this,
        [this](int band, double db) { edit([band, db](AudioSettings& s) { s.setBand(band, EqMath::halfStep(db)); }); });
    column->addWidget(graph_);

    auto* sliders = new QHBoxLayout;
    sliders->setSpacing(8);
    // Sliders are appended in band order, so an index in bandSliders_ is also the band number used
    // by setBand and refresh.
    for (int band = 0; band < EqSettings::bandCount; ++band) {
        auto* slider = new EqVerticalSlider(L(kBandLabelKeys[band]), card);
        connect(slider, &EqVerticalSlider::valueEdited, this,
            [this, band](double db) { edit([band, db](AudioSettings& s) { s.setBand(band, EqMath::halfStep(db)); }); });
        bandSliders_.append(slider);
        // Equal stretch factors give the bands columns of the same width, whatever the length of
        // their labels.
        sliders->addWidget(slider, 1, Qt::AlignTop);
    }
    column->addLayout(sliders);

    auto* box = new InsetBox(card);
    auto* boxColumn = qobject_cast<QVBoxLayout*>(box->layout());
    auto* top = new QHBoxLayout;
    top->addWidget(text(L("eq_pre_amp"), SV::bodyMedium(), SC::text(), box));
    top->addStretch();
    // Left empty here; refresh writes the gain, as it does for the bass boost's text.
    preampValue_ = text({}, SV::small(), SC::accent(), box);
    top->addWidget(preampValue_);
    boxColumn->addLayout(top);
    // Runs from -12 to 12 dB, the same limits the graph and the band sliders use, and the scale
    // row below names its ends and middle.
    preamp_ = new SSlider(-EqMath::kLimitDb, EqMath::kLimitDb, 0.5, 0.0, L("eq_pre_amp_gain"), box);
    connect(preamp_, &SSlider::valueEdited, this,
        [this](double db) { edit([db](AudioSettings& s) { s.eq.preampDb = EqMath::halfStep(db); }); });
    boxColumn->addWidget(preamp_);
    boxColumn->addWidget(scaleRow("eq_minus_12_db", "eq_0_db", "eq_plus_12_db", box));
    column->addWidget(box);
    return card;
}

QWidget* EqualizerView::makeEffectsCard()
{
    auto* card = new Card(16, body_);
    auto* column = qobject_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(16);

    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(symbol(QStringLiteral("waveform"), 16, SC::accent(), card));
    title->addWidget(text(L("eq_audio_enhancement_dynamics"), SV::bodyMedium(), SC::text(), card));
    title->addStretch();
    column->addLayout(title);

    auto* box = new InsetBox(card);
    auto* boxColumn = qobject_cast<QVBoxLayout*>(box->layout());
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(symbol(QStringLiteral("speaker.wave.2"), 14, SC::text(), box));
    top->addWidget(text(L("eq_bass_boost"), SV::bodyMedium(), SC::text(), box));
    top->addStretch();
    bassValue_ = text({}, SV::small(), SC::accent(), box);
    top->addWidget(bassValue_);
    boxColumn->addLayout(top);
    // A boost has no negative side: the slider starts at 0 dB, so the middle of its scale is 6 dB
    // and not 0.
    bass_ = new SSlider(0, EqMath::kLimitDb, 0.5, std::nullopt, L("eq_bass_boost"), box);
    connect(bass_, &SSlider::valueEdited, this,
        [this](double db) { edit([db](AudioSettings& s) { s.eq.bassBoostDb = EqMath::halfStep(db); }); });
    boxColumn->addWidget(bass_);
    boxColumn->addWidget(scaleRow("eq_0_db", "eq_6_db", "eq_plus_12_db", box));
    column->addWidget(box);

    auto* reverb = new QVBoxLayout;
    reverb->setSpacing(8);
    reverb->addWidget(new SectionLabel(L("eq_reverb"), card));
    reverb->addWidget(chipStrip(card, 6, [this](QWidget* chips, QHBoxLayout* row) {
        // As with the presets, the chip order must stay that of allCases, because refresh selects
        // the active reverb by index.
        for (const ReverbPreset preset : sivaro::allCases<ReverbPreset>()) {
            auto* chip = new SChip(sivaro::label(preset), {}, false, chips);
            connect(chip, &QAbstractButton::clicked, this,
                [this, preset] { edit([preset](AudioSettings& s) { s.eq.reverb = preset; }); });
            reverbChips_.append(chip);
            row->addWidget(chip);
        }
    }));
    column->addLayout(reverb);

    auto* limiterRow = new QHBoxLayout;
    auto* limiterTexts = new QVBoxLayout;
    limiterTexts->setSpacing(3);
    limiterTexts->addWidget(text(L("eq_peak_limiter"), SV::bodyMedium(), SC::text(), card));
    limiterTexts->addWidget(text(L("eq_prevents_clipping"), SV::small(), SC::textMuted(), card));
    limiterRow->addLayout(limiterTexts);
    limiterRow->addStretch();
    limiter_ = new SToggle(L("eq_peak_limiter"), SToggle::Size::normal, card);
    // Like the other controls, it changes one field of a fresh copy, so the remaining settings are
    // kept.
    connect(limiter_, &SToggle::toggleRequested, this,
        [this](bool on) { edit([on](AudioSettings& s) { s.eq.limiter = on; }); });
    limiterRow->addWidget(limiter_, 0, Qt::AlignVCenter);
    column->addLayout(limiterRow);
    return card;
}

QWidget* EqualizerView::makeActions()
{
    auto* actions = new QWidget(body_);
    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* save = new ActionButton(L("eq_save_custom_preset"), QStringLiteral("bookmark"), true, actions);
    // The preset is saved through the normal settings path first, and the toast follows once
    // setSettings has returned.
    connect(save, &QAbstractButton::clicked, this, [this] {
        edit([](AudioSettings& s) { s.saveCustomPreset(); });
        model_.showToast(L("toast_preset_saved"));
    });
    auto* reset = new ActionButton(L("eq_reset_to_default"), QStringLiteral("arrow.counterclockwise"), false, actions);
    // Replaces the whole equalizer block, not just the bands: the enabled state, preset, pre-amp,
    // bass boost, reverb and limiter all return to their defaults. Audio settings outside eq are
    // kept.
    connect(reset, &QAbstractButton::clicked, this, [this] { edit([](AudioSettings& s) { s.eq = EqSettings(); }); });
    column->addWidget(save);
    column->addWidget(reset, 0, Qt::AlignHCenter);
    save_ = save;
    reset_ = reset;
    return actions;
}

void EqualizerView::edit(const std::function<void(AudioSettings&)>& change)
{
    // Works on a copy so that the model receives the finished change in one call, even when it
    // touches several fields. No widget is updated here; that happens in refresh when the model
    // signals the change.
    AudioSettings next = model_.settings();
    change(next);
    model_.setSettings(next);
}

void EqualizerView::refresh()
{
    // Runs after each settingsChanged, including those caused by this page's own edits. The graph
    // and the band sliders emit nothing when they are set, so showing a gain does not start
    // another edit.
    const EqSettings& eq = model_.settings().eq;
    subtitle_->setText(L(eq.enabled ? "eq_5_band_dsp_active" : "eq_equalizer_bypassed"));
    setColour(subtitle_, eq.enabled ? SC::accent() : SC::textMuted());
    enabledSwitch_->setOn(eq.enabled);
    enabledSwitch_->setLabel(L(eq.enabled ? "eq_on" : "eq_off"));

    // Painting through an opacity effect goes via an offscreen buffer, so it is there only while
    // the body is dimmed.
    body_->setEnabled(eq.enabled);
    // Passing null also deletes the installed effect. The check in the other branch keeps an
    // existing one, so repeated refreshes while the equalizer is off do not create it again.
    if (eq.enabled) {
        body_->setGraphicsEffect(nullptr);
    } else if (!body_->graphicsEffect()) {
        auto* dim = new QGraphicsOpacityEffect(body_);
        dim->setOpacity(0.5);
        body_->setGraphicsEffect(dim);
    }

    const auto presets = sivaro::allCases<EqPreset>();
    for (qsizetype i = 0; i < presetChips_.size(); ++i) {
        // Chip i stands for preset i, which holds as long as allCases gives the same sequence as
        // when the chips were made.
        const bool selected = presets[std::size_t(i)] == eq.preset;
        presetChips_[i]->setSelected(selected);
        // Only the selected chip carries a symbol; the others are cleared, so the previously
        // selected one loses it.
        presetChips_[i]->setSymbol(selected ? QStringLiteral("slider.vertical.3") : QString());
    }
    // The graph and the sliders are fed from the same array, so a drag on one moves the other as
    // soon as the model reports the change.
    const auto bands = eq.normalizedBands();
    graph_->setBands(bands);
    for (qsizetype i = 0; i < bandSliders_.size(); ++i)
        bandSliders_[i]->setValue(bands[std::size_t(i)]);
    // The slider gets the stored gain, while the text beside it is formatted separately and always
    // shows one decimal.
    preamp_->setValue(eq.preampDb);
    preampValue_->setText(EqMath::dbValue(eq.preampDb));
    bass_->setValue(eq.bassBoostDb);
    bassValue_->setText(EqMath::dbValue(eq.bassBoostDb));
    const auto reverbs = sivaro::allCases<ReverbPreset>();
    for (qsizetype i = 0; i < reverbChips_.size(); ++i)
        reverbChips_[i]->setSelected(reverbs[std::size_t(i)] == eq.reverb);
    limiter_->setOn(eq.limiter);
}

void EqualizerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Uses the new width from the event; a page exactly kWideWidth wide already counts as wide.
    setWide(event->size().width() >= kWideWidth);
}

void EqualizerView::setWide(bool wide)
{
    // Does nothing only when both the flag and the layout's real direction agree with the request,
    // so a flag that does not match the layout is still corrected.
    if (wide == wide_ && cards_->direction() == (wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom))
        return;
    wide_ = wide;
    // The same two items are laid out again without being rebuilt: the response card is on top
    // when stacked and comes first in the row when wide. The gap changes along with the direction.
    cards_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    cards_->setSpacing(wide ? kPageSpacing : kBodySpacing);
}

void EqualizerView::keyPressEvent(QKeyEvent* event)
{
    // The focused button gets the first chance at the key; whatever it does not take goes on to
    // the base class.
    if (!StudioPage::pressFocusedButton(*event))
        QWidget::keyPressEvent(event);
}
