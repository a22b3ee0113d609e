/*
 * Builds the about panel in its constructor as a centred column: icon, three selectable text
 * labels, Close button. The texts are read once at that point, so an open panel keeps the language
 * it was built in. credits() reads the last label back instead of keeping a second copy.
 */
#include "App/AboutDialog.h"

#include "App/AppModel.h"
#include "App/MacAboutLinks.h"
#include "App/MenuBarIcon.h"
#include "Data/L10n.h"
#include "Views/Components/Theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sivaro {

namespace {

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Without this QLabel guesses the format, and a text that looks like HTML would be drawn as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(AppModel& model, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(L("mac_about_sivaro"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 20);
    layout->setSpacing(8);

    auto* icon = new QLabel(this);
    icon->setPixmap(MenuBarIcon(SC::accent()).active().pixmap(QSize(MenuBarIcon::kWidth, MenuBarIcon::kHeight) * 3));
    icon->setAlignment(Qt::AlignHCenter);
    layout->addWidget(icon);
    layout->addWidget(plainLabel(QStringLiteral("Sivaro"), SV::title(), this));
    layout->addWidget(plainLabel(model.versionWithBuild(), SV::small(), this));
    credits_ = plainLabel(L("settings_sivaro_3d_spatial_audio_player") + QLatin1Char('\n')
            + MacAboutLinks::website().toString() + QLatin1Char('\n') + MacAboutLinks::supportAddress(),
        SV::body(), this);
    layout->addWidget(credits_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected; without this
    // connection it would do nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString AboutDialog::credits() const { return credits_->text(); }

}  // namespace sivaro
