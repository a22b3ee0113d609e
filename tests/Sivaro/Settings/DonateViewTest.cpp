/*
 * Checks the donation view built from a hand-made DonateConfig: which cards, copy rows, link
 * buttons and payment code appear, what a click opens or copies, and whether the drawn code scans
 * back to its payload. show() builds the view and has to come before buttons() or copyButton(),
 * which search it by accessible name. The last test hands rendered images to the external zbarimg
 * program.
 */
#include "../Online/NoticeFixture.h"

#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Components/IconButton.h"
#include "Views/Settings/DonateView.h"
#include "Views/Settings/QrImageView.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QStandardPaths>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using sivaro::DonateConfig;
using sivaro::L;
using namespace Qt::Literals::StringLiterals;

namespace {

DonateConfig::Bank bank(QString bin = u"970436"_s, QString account = u"0123456789"_s)
{
    return {std::move(bin), u"Vietcombank"_s, std::move(account), u"NGUYEN VAN A"_s};
}

// An absent bank, an absent momo or an empty link list leaves that channel out. The message
// carries tags on purpose, so that the plain text check has something to catch.
DonateConfig config(std::optional<DonateConfig::Bank> bank, std::optional<DonateConfig::MoMo> momo,
    QList<DonateConfig::Link> links = {})
{
    DonateConfig config;
    config.enabled = true;
    config.message = u"Thank you <b>for</b> listening"_s;
    config.bank = std::move(bank);
    config.momo = std::move(momo);
    config.links = std::move(links);
    return config;
}

DonateConfig::Link link(QString label, QString url) { return {std::move(label), QUrl(url)}; }

class DonateViewTest : public NoticeFixture {
protected:
    // Each call destroys the previous view, so references and child pointers taken from it must
    // not be used afterwards.
    DonateView& show(DonateConfig config)
    {
        view_ = std::make_unique<DonateView>(model(), std::move(config));
        view_->resize(520, 660);
        view_->show();
        // Lets pending layout and paint events run before a test looks at the children.
        QApplication::processEvents();
        return *view_;
    }

    QStringList buttons() const
    {
        // Accessible names are compared because the visible text of a button doubles its
        // ampersands. The copy buttons do not turn up in this list: the bank case has three of
        // them and expects no buttons here.
        QStringList texts;
        for (QPushButton* button : view_->findChildren<QPushButton*>())
            texts.append(button->accessibleName());
        return texts;
    }

    // Takes the key of the row's label, not the translated label, and returns null when the view
    // has no such row; the tests use that to see which rows exist.
    IconButton* copyButton(const QString& labelKey) const
    {
        const QString name = L("donate_copy", L(labelKey));
        for (IconButton* button : view_->findChildren<IconButton*>()) {
            if (button->accessibleName() == name)
                return button;
        }
        return nullptr;
    }

    std::unique_ptr<DonateView> view_;
};

}  // namespace

TEST_F(DonateViewTest, EachChannelShowsOnlyWhatItOffersAndOnlyHttpsLinks)
{
    // The empty second value must remove the holder row while the phone row stays.
    const DonateConfig::MoMo unnamed {u"0901234567"_s, u""_s, QUrl(u"https://me.momo.vn/sivaro"_s)};
    // An http address must cost only the button: the card and its copy rows remain, just as when
    // there is no address at all.
    const DonateConfig::MoMo cleartext {u"0901234567"_s, u"SIVARO"_s, QUrl(u"http://me.momo.vn/sivaro"_s)};
    const DonateConfig::MoMo linkless {u"0901234567"_s, u"SIVARO"_s, std::nullopt};
    // Links add buttons but no card, while a bank or a momo adds one card each. In the mixed case
    // only A and E survive, in their given order, because the other three are not https.
    const struct {
        const char* name;
        DonateConfig config;
        int cards;
        QStringList copyRows;
        QStringList buttons;
    } cases[] = {
        {"links only", config({}, {}, {link(u"Ko-fi & more"_s, u"https://ko-fi.example/s"_s)}), 0, {},
            {u"Ko-fi & more"_s}},
        {"momo without a name", config({}, unnamed), 1, {u"donate_phone"_s}, {L("donate_open_momo")}},
        {"momo with an http link", config({}, cleartext), 1, {u"donate_phone"_s, u"donate_holder"_s}, {}},
        {"momo without a link", config({}, linkless), 1, {u"donate_phone"_s, u"donate_holder"_s}, {}},
        {"http links", config({}, {}, {link(u"A"_s, u"http://a.example/"_s), link(u"B"_s, u"http://b.example/"_s)}),
            0, {}, {}},
        {"mixed links",
            config({}, {},
                {link(u"A"_s, u"https://a.example/"_s), link(u"B"_s, u"http://b.example/"_s),
                    link(u"C"_s, u"javascript:alert(1)"_s), link(u"D"_s, u"sivaro://track/1"_s),
                    link(u"E"_s, u"https://e.example/"_s)}),
            0, {}, {u"A"_s, u"E"_s}},
        {"bank", config(bank(), {}), 1, {u"donate_bank"_s, u"donate_account"_s, u"donate_holder"_s}, {}},
    };
    for (const auto& c : cases) {
        show(c.config);
        EXPECT_EQ(view_->findChildren<Card*>().size(), c.cards) << c.name;
        QStringList rows;
        // Rows are gathered in this fixed order, so copyRows in the table has to list its keys in
        // the same order.
        for (const QString& key : {u"donate_bank"_s, u"donate_account"_s, u"donate_phone"_s, u"donate_holder"_s}) {
            if (copyButton(key))
                rows.append(key);
        }
        EXPECT_EQ(rows, c.copyRows) << c.name;
        EXPECT_EQ(buttons(), c.buttons) << c.name;
        // Only a bank brings a payment code; a momo gets a card without one.
        EXPECT_EQ(view_->findChildren<QrImageView*>().size(), c.config.bank ? 1 : 0) << c.name;
    }
}

TEST_F(DonateViewTest, LinksOpenTheirOwnAddressAndServerTextStaysPlain)
{
    show(config({}, {}, {link(u"<img src=x> & co"_s, u"https://a.example/give"_s)}));
    auto* button = view_->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    // Qt reads a single ampersand in button text as a shortcut marker and hides it. Doubling it
    // draws one ampersand and sets no shortcut, which the next check confirms.
    EXPECT_EQ(button->text(), u"<img src=x> && co"_s);
    EXPECT_TRUE(button->shortcut().isEmpty());
    button->click();
    EXPECT_EQ(links_.urls, QList<QUrl>({QUrl(u"https://a.example/give"_s)}));
    // Covers the message from config() as well, whose tags must be shown as typed.
    for (QLabel* label : view_->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST_F(DonateViewTest, CopyPutsExactlyTheValueOnTheClipboardAndSaysCopiedOnce)
{
    // The account starts with a space, so any trimming on the way to the clipboard would show up.
    show(config(bank(u"970436"_s, u" 0123456789"_s), {}));
    auto copiedNotices = [this] {
        const QList<QLabel*> labels = view_->findChildren<QLabel*>();
        return std::count_if(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == L("donate_copied"); });
    };
    EXPECT_EQ(copiedNotices(), 0);
    copyButton(u"donate_account"_s)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u" 0123456789"_s);
    // Plain text has to be the sole format, so that pasting elsewhere cannot bring styling along.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList({u"text/plain"_s}));
    EXPECT_EQ(copiedNotices(), 1);
    // Copying a second row must replace the clipboard text yet leave one notice in the view, not
    // two.
    copyButton(u"donate_holder"_s)->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"NGUYEN VAN A"_s);
    EXPECT_EQ(copiedNotices(), 1);
}

TEST_F(DonateViewTest, NoCodeIsDrawnWhenTheValuesCannotMakeOne)
{
    // An account of 120 digits gives no payload, so no code may be drawn. The account can still be
    // copied, which keeps the card useful without the code.
    show(config(bank(QString(120, u'9')), {}));
    EXPECT_EQ(DonateView::payload(bank(QString(120, u'9'))), std::nullopt);
    EXPECT_TRUE(view_->findChildren<QrImageView*>().isEmpty());
    EXPECT_NE(copyButton(u"donate_account"_s), nullptr);
}

// The code is read back from the whole window, as a phone's banking app would see it.
TEST_F(DonateViewTest, AGrabOfTheWindowAtEitherPixelRatioScansBackToThePayload)
{
    // The program is looked up on the PATH; without it the test is skipped and does not fail.
    if (QStandardPaths::findExecutable(u"zbarimg"_s).isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    QTemporaryDir dir;
    // Two banks with accounts of 10 and 14 digits, so the payload differs in length as well as
    // content.
    const DonateConfig::Bank banks[] = {bank(u"970436"_s, u"0123456789"_s), bank(u"970422"_s, u"19036688889999"_s)};
    for (const DonateConfig::Bank& fixture : banks) {
        DonateView& view = show(config(fixture, {}));
        const std::optional<QString> payload = DonateView::payload(fixture);
        ASSERT_TRUE(payload);
        auto* code = view.findChild<QrImageView*>();
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->size(), QSize(QrImageView::kSide, QrImageView::kSide));
        EXPECT_EQ(code->accessibleName(), L("donate_qr_label"));
        for (const qreal ratio : {1.0, 2.0}) {
            // Only pure black and white: no module edge is smoothed.
            const QImage square = code->image(ratio);
            EXPECT_EQ(square.width(), int(QrImageView::kSide * ratio));
            // Every third pixel in both directions is sampled, which keeps the number of checks
            // down. A smoothed edge would show as a grey between 0 and 255.
            for (int y = 0; y < square.height(); y += 3) {
                for (int x = 0; x < square.width(); x += 3) {
                    const int grey = qGray(square.pixel(x, y));
                    ASSERT_TRUE(grey == 0 || grey == 255) << x << "," << y;
                }
            }
            // The image is sized in device pixels: at ratio 2 the 520 by 660 view needs 1040 by
            // 1320. The ratio must be set before render(), or the view would be drawn at single
            // size in one corner.
            QImage grab(view.size() * ratio, QImage::Format_RGB32);
            grab.setDevicePixelRatio(ratio);
            view.render(&grab);
            // Bank and ratio are both in the name, as in donate-970436-2.png, so each of the four
            // images has its own file.
            const QString file = dir.filePath(u"donate-%1-%2.png"_s.arg(fixture.bin).arg(ratio));
            ASSERT_TRUE(grab.save(file));
            QProcess zbar;
            // With --raw the program prints the bare content without the code type in front, and
            // -q drops its status text.
            zbar.start(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, file});
            ASSERT_TRUE(zbar.waitForFinished(20000));
            // The program ends each result with a newline, hence the one added here. Exact
            // equality also means that a single code was found in the window.
            EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()), *payload + u"\n"_s) << ratio;
        }
    }
}
