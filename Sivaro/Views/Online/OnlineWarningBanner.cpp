#include "Views/Online/OnlineWarningBanner.h"

#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Online/PlainLabel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace sivaro {

namespace {
constexpr int kInsetX = 12;
constexpr int kInsetY = 9;
constexpr int kSpacing = 8;
constexpr qreal kSymbol = 13;
constexpr qreal kRadius = 10;
}  // namespace

OnlineWarningBanner::OnlineWarningBanner(const QString& text, QWidget* parent)
    : QWidget(parent)
    , label_(new PlainLabel(text, SV::small(), SC::text(), this))
{
    label_->setWrapping(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInsetX, kInsetY, kInsetX, kInsetY);
    row->setSpacing(kSpacing);
    auto* symbol = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), kSymbol, SC::accent(), this);
    auto* symbolColumn = new QVBoxLayout;
    symbolColumn->setContentsMargins(0, 1, 0, 0);
    symbolColumn->addWidget(symbol);
    symbolColumn->addStretch(1);
    row->addLayout(symbolColumn);
    row->addWidget(label_, 1);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void OnlineWarningBanner::setText(const QString& text)
{
    label_->setText(text);
    updateGeometry();
}

void OnlineWarningBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.fillPath(Theme::rounded(box, kRadius), SC::withAlpha(SC::accent(), 0.12));
    p.setPen(QPen(SC::withAlpha(SC::accent(), 0.35), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius - 0.5));
}

}  // namespace sivaro
