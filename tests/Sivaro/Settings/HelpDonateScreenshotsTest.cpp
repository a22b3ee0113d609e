/*
 * Renders the help page and the donation page from a shared model, saves each as a PNG and samples
 * pixels and geometry in the result. Expected positions come from the live widgets, mapped into
 * the page's coordinates, so the checks follow the layout. The donation test runs one set of
 * checks over several configurations derived from a full one.
 */
#include "../Online/NoticeFixture.h"

#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Settings/CentredColumn.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/DonateView.h"
#include "Views/Settings/HelpView.h"
#include "Views/Settings/QrImageView.h"

#include <QLabel>
#include <QScrollBar>

using sivaro::DonateConfig;
using namespace Qt::Literals::StringLiterals;

namespace {

class HelpDonateScreenshots : public NoticeFixture {
protected:
    // The bank and wallet details are optional members, so a test can reset them on its copy. The
    // pixel test below counts on a QR code of 45 modules a side, and longer or shorter details
    // here can change that count.
    static DonateConfig full()
    {
        DonateConfig config;
        config.enabled = true;
        config.message = u"Sivaro is made by one person. If it makes your music better, a coffee keeps it going."_s;
        config.bank = DonateConfig::Bank {u"970436"_s, u"Vietcombank"_s, u"0123456789"_s, u"NGUYEN VAN A"_s};
        config.momo = DonateConfig::MoMo {u"0901234567"_s, u"NGUYEN VAN A"_s, QUrl(u"https://me.momo.vn/sivaro"_s)};
        config.links = {{u"Ko-fi"_s, QUrl(u"https://ko-fi.example/sivaro"_s)},
            {u"GitHub Sponsors"_s, QUrl(u"https://sponsors.example/sivaro"_s)}};
        return config;
    }
};

}  // namespace

TEST_F(HelpDonateScreenshots, HelpShowsItsCardsInTheCentredColumn)
{
    HelpView help(model());
    help.resize(700, 700);
    help.show();
    const QImage image = shot(help, u"help.png"_s);
    const QWidget* frame = qobject_cast<CentredColumn*>(help.widget())->frame();
    EXPECT_LE(frame->width(), HelpView::kMaxColumnWidth);
    const QList<Card*> cards = help.widget()->findChildren<Card*>();
    ASSERT_FALSE(cards.isEmpty());
    // Six pixels in from the left edge, at half height, the sample lands on the card's own surface
    // and not on its text.
    const QPoint inside = cards.front()->mapTo(&help, QPoint(6, cards.front()->height() / 2));
    EXPECT_TRUE(near(pixel(image, inside), SC::surface(), 3));
    EXPECT_TRUE(near(pixel(image, QPointF(frame->mapTo(&help, QPoint(8, 8)))), SC::background(), 3));
    expectWhole(help);
}

TEST_F(HelpDonateScreenshots, DonationFullLinksOnlyAndCopied)
{
    DonateConfig linksOnly = full();
    linksOnly.bank.reset();
    linksOnly.momo.reset();
    const struct {
        const char* file;
        DonateConfig config;
        bool copy;
    } cases[] = {
        {"donate-full.png", full(), false},
        {"donate-links-only.png", linksOnly, false},
        {"donate-copied.png", full(), true},
    };
    for (const auto& c : cases) {
        DonateView view(model(), c.config);
        view.resize(520, 660);
        view.show();
        QApplication::processEvents();
        // The copy is made before the picture is taken, and the page is scrolled to its end. The
        // QR code may then be out of view, so its pixels are not sampled in this case.
        if (c.copy) {
            view.findChild<IconButton*>()->click();
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        }
        const QImage image = shot(view, QString::fromLatin1(c.file));
        const QWidget* frame = qobject_cast<CentredColumn*>(view.widget())->frame();
        EXPECT_LE(frame->width(), DonateView::kMaxColumnWidth) << c.file;
        EXPECT_NEAR(frame->geometry().center().x(), view.viewport()->width() / 2, 1) << c.file;
        if (const QrImageView* code = view.findChild<QrImageView*>(); code && !c.copy) {
            // The code's quiet zone is white, its first finder module dark.
            const QPoint corner = code->mapTo(&view, QPoint(0, 0));
            EXPECT_EQ(pixel(image, QPointF(corner + QPoint(2, 2))), QColor(Qt::white)) << c.file;
            // The 45 modules have a quiet zone of 4 on each side, 53 in all, drawn at a whole
            // number of pixels each and centred. A side of 220 would give scale 4, margin (220 -
            // 212) / 2 = 4 and a sample at 4 + 16 + 1 = 21, just inside the first dark module.
            const int scale = QrImageView::kSide / (45 + 8);
            const int margin = (QrImageView::kSide - 53 * scale) / 2;
            EXPECT_EQ(pixel(image, QPointF(corner + QPoint(margin + 4 * scale + 1, margin + 4 * scale + 1))),
                QColor(Qt::black))
                << c.file;
        }
        expectWhole(view);
    }
}
