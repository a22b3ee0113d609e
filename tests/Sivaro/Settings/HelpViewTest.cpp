/*
 * Checks the support mail's address as plain data, then the help page that offers it. The page
 * tests compare the cards with the topic list and the localised titles, measure the centred
 * column, and press the contact button to see which link reaches the fixture's recorder.
 */
#include "../Online/NoticeFixture.h"

#include "App/MacAboutLinks.h"
#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Settings/CentredColumn.h"
#include "Views/Settings/HelpView.h"

#include <QLabel>
#include <QPushButton>

using sivaro::L;
using namespace Qt::Literals::StringLiterals;

TEST(MacAboutLinks, TheSupportMailEncodesEverythingOutsideTheUnreservedSetOfItsSubject)
{
    // The fixed part is already encoded by hand, so each case differs only in its version. A raw &
    // would begin another mail field, a raw # would cut the subject off, and some programs read +
    // as a space; the four unreserved marks . ~ _ - stay as they are.
    const QString mail = u"mailto:"_s + sivaro::MacAboutLinks::supportAddress() + u"?subject=Sivaro%20for%20Linux%20"_s;
    const struct {
        QString version;
        QString address;
    } cases[] = {
        {u"1.2"_s, mail + u"1.2"_s},
        {u"?"_s, mail + u"%3F"_s},
        {u"1.2+git"_s, mail + u"1.2%2Bgit"_s},
        {u"1&cc=x@y#z"_s, mail + u"1%26cc%3Dx%40y%23z"_s},
        {u"1.0 beta~2_a-b"_s, mail + u"1.0%20beta~2_a-b"_s},
    };
    for (const auto& c : cases) {
        const QUrl url = sivaro::MacAboutLinks::contactUrl(c.version);
        EXPECT_EQ(QString::fromLatin1(url.toEncoded()), c.address) << c.version.toStdString();
        // Decoding must give the version back unchanged, which shows that nothing was encoded
        // twice.
        EXPECT_EQ(url.query(QUrl::FullyDecoded), u"subject=Sivaro for Linux "_s + c.version);
    }
}

class HelpViewTest : public NoticeFixture {};

TEST_F(HelpViewTest, TheTopicsComeInOrderOnCardsInAColumnAtMostItsWidthCentred)
{
    HelpView help(model());
    help.resize(1600, 900);
    help.show();
    QApplication::processEvents();
    const QList<Card*> cards = help.widget()->findChildren<Card*>();
    // The loop indexes both lists with the same i, so their sizes must agree before it starts.
    ASSERT_EQ(cards.size(), HelpView::topics().size());
    QStringList titles;
    QStringList expected;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // The first label found in a card has to be its title; a label created ahead of it would
        // break this comparison.
        titles.append(cards[i]->findChildren<QLabel*>().front()->text());
        expected.append(L(u"mac_help_"_s + HelpView::topics()[i] + u"_title"_s));
        if (i > 0) {
            EXPECT_GT(cards[i]->y(), cards[i - 1]->y());
        }
    }
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(HelpView::topics(), QStringList({u"spatial"_s, u"library"_s, u"system"_s, u"online"_s, u"server"_s,
                                      u"shortcuts"_s, u"troubleshooting"_s}));
    const QWidget* frame = qobject_cast<CentredColumn*>(help.widget())->frame();
    // The 1600 pixel window is wider than the column may be, so the width must equal the limit
    // here and not merely stay below it.
    EXPECT_EQ(frame->width(), HelpView::kMaxColumnWidth);
    EXPECT_NEAR(frame->geometry().center().x(), help.viewport()->width() / 2, 1);
    // Every card spans the column inside its padding.
    for (const Card* card : cards)
        EXPECT_EQ(card->width(), HelpView::kMaxColumnWidth - 2 * 28);
}

TEST_F(HelpViewTest, TheContactButtonHandsTheSupportMailToTheMailProgram)
{
    HelpView help(model());
    auto* contact = help.findChild<QPushButton*>();
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->text(), L("mac_contact_support"));
    contact->click();
    // Comparing the whole list also fails if one click opens the link twice.
    EXPECT_EQ(links_.urls, QList<QUrl>({sivaro::MacAboutLinks::contactUrl(model().version())}));
}
