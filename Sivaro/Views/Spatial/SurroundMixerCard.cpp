/*
 * Builds one slider row per speaker group from a single table and turns the user's edits into
 * functions that modify the surround settings. Nothing is stored here: a slider edit or the reset
 * button hands such a function to onChange_, and setSettings later brings the resulting levels
 * back into the sliders and their value labels. The table's order ties the three together, because
 * sliders and labels are appended in that order and looked up by the same index.
 */
#include "Views/Spatial/SurroundMixerCard.h"

#include "Data/L10n.h"
#include "Views/Components/IconTitle.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Spatial/SpatialMath.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

using sivaro::L;
using sivaro::Surround71Settings;

namespace {

struct Row {
    // Translation key, used both for the visible title and for the label handed to the slider.
    const char* key;
    double Surround71Settings::*field;
    // Top of the slider's range in dB; the bottom is -12 for all rows.
    double upper;
};

constexpr Row kRows[] = {
    {"spatial_front_fl_fr", &Surround71Settings::frontDb, 6},
    {"spatial_center_c", &Surround71Settings::centerDb, 6},
    {"spatial_surround_sl_sr", &Surround71Settings::surroundDb, 6},
    {"spatial_rear_rl_rr", &Surround71Settings::rearDb, 6},
    {"spatial_lfe_1_subwoofer", &Surround71Settings::lfeDb, 8},
};

QString levelText(double db)
{
    // Anything nearer to zero than 0.05 is passed on as plain 0.0, so -0.03 does not carry its
    // minus sign into the text.
    return L(db > 0.04 ? "shared_db_decimal_positive" : "shared_db_decimal_normal", std::abs(db) < 0.05 ? 0.0 : db);
}

// The accent text button of the card's header.
class TextButton : public QAbstractButton {
public:
    TextButton(const QString& title, const QString& icon, QWidget* parent)
        : QAbstractButton(parent)
        , icon_(icon)
    {
        setText(title);
        setAccessibleName(title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    // The 8 extra pixels match the inset of 4 at which paintEvent starts the label: a label 61.3
    // wide gives 62 + 8 = 70.
    [[nodiscard]] QSize sizeHint() const override { return {int(std::ceil(label().width())) + 8, 24}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
            p.drawPath(Theme::rounded(QRectF(rect()).adjusted(1, 1, -1, -1), 6));
        }
        label().paint(p, rect(), 4, SC::accent());
    }

private:
    // Put together anew on each call, so measuring and painting both use the button's current
    // text.
    [[nodiscard]] IconTitle label() const { return {icon_, 12, 4, text(), SV::small()}; }
    QString icon_;
};

} // namespace

SurroundMixerCard::SurroundMixerCard(std::function<void(const Change&)> onChange, QWidget* parent)
    : Card(16, parent)
    , onChange_(std::move(onChange))
{
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(new SectionLabel(L("spatial_surround_channel_mixer"), this));
    header->addStretch();
    reset_ = new TextButton(L("spatial_reset_all"), QStringLiteral("arrow.counterclockwise"), this);
    // The button type is local to this file and the member is a plain QWidget, hence the cast to
    // reach the clicked signal.
    connect(qobject_cast<QAbstractButton*>(reset_), &QAbstractButton::clicked, this, [this] {
        // All levels are zeroed inside one change, so the owner is called once for the whole reset
        // and not once per group.
        onChange_([](Surround71Settings& s) {
            for (const Row& row : kRows)
                s.*row.field = 0;
        });
    });
    header->addWidget(reset_);
    column->addLayout(header);

    for (const Row& row : kRows) {
        auto* titles = new QHBoxLayout;
        auto* title = new QLabel(L(row.key), this);
        title->setFont(SV::body());
        title->setStyleSheet(QStringLiteral("color: %1").arg(SC::text().name()));
        auto* value = new QLabel(this);
        value->setFont(SV::small());
        value->setStyleSheet(QStringLiteral("color: %1").arg(SC::accent().name()));
        titles->addWidget(title);
        titles->addStretch();
        titles->addWidget(value);
        column->addLayout(titles);
        auto* slider = new SSlider(-12, row.upper, 0.5, 0.0, L(row.key), this);
        const auto field = row.field;
        connect(slider, &SSlider::valueEdited, this, [this, field](double db) {
            // The inner function holds copies of the field pointer and the level and nothing of
            // this card, so the owner may keep it and run it later.
            onChange_([field, db](Surround71Settings& s) { s.*field = SpatialMath::halfStep(db); });
        });
        column->addWidget(slider);
        sliders_.append(slider);
        values_.append(value);
    }
}

void SurroundMixerCard::setSettings(const Surround71Settings& settings)
{
    // Index i must mean the same group in kRows, sliders_ and values_; the constructor's loop over
    // kRows guarantees that.
    for (qsizetype i = 0; i < sliders_.size(); ++i) {
        const double db = settings.*kRows[i].field;
        sliders_[i]->setValue(db);
        values_[i]->setText(levelText(db));
    }
}
