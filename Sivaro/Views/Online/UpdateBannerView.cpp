/*
 * Builds and paints the update notice and keeps it in step with two sources, the service's update
 * state and the dismissed build in the model. Both signals end in follow(), which rebuilds the
 * message line when needed and then shows or hides the whole widget. The buttons only act on the
 * model or open the download; they never change the banner directly.
 */
#include "Views/Online/UpdateBannerView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/ClampedText.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Online/UpdateDownload.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using sivaro::L;
using sivaro::UpdateInfo;

namespace {

constexpr int kOuterSides = 18;
constexpr int kOuterTop = 10;
constexpr int kInnerSides = 14;
constexpr int kInnerRows = 8;
constexpr qreal kRadius = 12;

// The small accent capsule that leads to the download.
class DownloadCapsule : public QAbstractButton {
public:
    static constexpr int kHeight = 28;
    static constexpr int kPadding = 14;

    explicit DownloadCapsule(QWidget* parent)
        : QAbstractButton(parent)
        , font_(SV::poppins(QFont::DemiBold, 12))
    {
        setText(L("mac_update_download"));
        setCursor(Qt::PointingHandCursor);
        // The text must be set before this, since sizeHint() measures it; the font comes from the
        // initialiser list.
        setFixedSize(sizeHint());
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // The width is the text plus 14 pixels on either side, so a 60 pixel text gives a capsule
        // of 88 by 28.
        return {QFontMetrics(font_).horizontalAdvance(text()) + 2 * kPadding, kHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Theme::capsule(rect()), SC::accent());
        painter.setFont(font_);
        painter.setPen(SC::onAccent());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QFont font_;
};

}  // namespace

UpdateBannerView::UpdateBannerView(sivaro::AppModel& model, sivaro::OnlineService& online, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
{
    auto* row = new QHBoxLayout(this);
    // The outer part of each margin lies outside the painted box and the inner part within it: 18
    // + 14 = 32 at the sides and 10 + 8 = 18 at the top. The bottom has only the inner 8, because
    // the box reaches the widget's lower edge. Keep this in step with paintEvent().
    row->setContentsMargins(kOuterSides + kInnerSides, kOuterTop + kInnerRows, kOuterSides + kInnerSides, kInnerRows);
    row->setSpacing(12);
    row->addWidget(new SymbolView(QStringLiteral("arrow.down.circle.fill"), 16, SC::accent(), this));
    // Kept as a member because follow() adds and removes the message below the title.
    texts_ = new QVBoxLayout;
    texts_->setSpacing(1);
    texts_->addWidget(new PlainLabel(L("update_banner_title"), SV::bodyMedium(), SC::text(), this));
    row->addLayout(texts_, 1);

    auto* download = new DownloadCapsule(this);
    download->setObjectName(QStringLiteral("download"));
    // The update is read at the click, so the link follows the latest published state.
    connect(download, &QAbstractButton::clicked, this,
        [this] { sivaro::openUpdateDownload(model_.links(), online_.update()); });
    row->addWidget(download);
    auto* dismiss = new IconButton(QStringLiteral("xmark"), L("update_banner_dismiss"), 12, false, this);
    // Hiding is left to follow(), which runs on the model's dismissed-version signal.
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        model_.setDismissedUpdateVersionCode(static_cast<int>(online_.update().latestVersionCode));
    });
    row->addWidget(dismiss);

    // Every publication is followed, also an unchanged one; following changes nothing then.
    connect(&online_, &sivaro::OnlineService::updateChanged, this, &UpdateBannerView::follow);
    connect(&model_, &sivaro::AppModel::dismissedUpdateVersionCodeChanged, this, &UpdateBannerView::follow);
    // Sets the first message and visibility, as no signal may have come yet.
    follow();
}

bool UpdateBannerView::wanted(const sivaro::OnlineService& online, const sivaro::AppModel& model)
{
    const UpdateInfo& update = online.update();
    const std::optional<int>& dismissed = model.dismissedUpdateVersionCode();
    // A dismissal holds for one build only: with 41 dismissed, build 42 shows the banner again,
    // while with 42 dismissed it stays hidden. Levels other than available never show it.
    return update.level == UpdateInfo::Level::available && (!dismissed || *dismissed != update.latestVersionCode);
}

void UpdateBannerView::follow()
{
    const QString message = online_.update().message.value_or(QString());
    const bool hasMessage = !message.trimmed().isEmpty();
    // The label is replaced rather than edited, and only when its text differs or the message has
    // become blank. Clearing the pointer lets the next step create a new one and keeps message()
    // from returning a deleted label.
    if (message_ && (!hasMessage || message_->text() != message)) {
        delete message_;
        message_ = nullptr;
    }
    if (hasMessage && !message_) {
        // Shown as the server stored it: a leading line break stays.
        message_ = new ClampedText(message, SV::small(), SC::textMuted(), kMessageLines, this);
        texts_->addWidget(message_);
    }
    setVisible(wanted(online_, model_));
}

void UpdateBannerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box leaves out the outer margins, matching the layout's margins in the constructor.
    const QRectF box = QRectF(rect()).adjusted(kOuterSides, kOuterTop, -kOuterSides, 0);
    painter.fillPath(Theme::rounded(box, kRadius), SC::withAlpha(SC::accent(), 0.12));
    painter.setPen(QPen(SC::withAlpha(SC::accent(), 0.35), 1));
    painter.setBrush(Qt::NoBrush);
    // The radius drops by half the pen width, from 12 to 11.5, so that the outline follows the
    // curve of the fill.
    painter.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius - 0.5));
}
