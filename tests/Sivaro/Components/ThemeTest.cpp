/*
 * Checks what the controls build on: fonts, embedded icons, literal display of markup and the
 * choice of Han glyph forms by language. Tests that need fonts or icons call useTheme() first and
 * then ask Qt what it really resolved or drew, not what was requested. The interface language is
 * shared state that later SV::body() calls depend on, so the last test ends by setting it to
 * English.
 */
#include "ThemedApp.h"

#include "Views/Components/Icon.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SectionLabel.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSvgRenderer>
#include <QTextDocument>

#include <gtest/gtest.h>

TEST(Theme, BundledAndFallbackFacesAreAvailable)
{
    useTheme();
    const QStringList families = QFontDatabase::families();
    for (const char* family : {"Poppins", "Righteous", "Noto Sans", "Noto Sans CJK JP", "Noto Sans CJK SC"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;

    struct Case {
        QFont font;
        QFont::Weight weight;
        qreal pixels;
    };
    for (const auto& [font, weight, pixels] : {Case {SV::title(), QFont::DemiBold, 20}, Case {SV::section(), QFont::DemiBold, 15},
             Case {SV::body(), QFont::Normal, 13}, Case {SV::bodyMedium(), QFont::Medium, 13},
             Case {SV::small(), QFont::Normal, 11.5}, Case {SV::label(), QFont::Medium, 11}}) {
        // QFontInfo describes the face that was actually matched. If Poppins were missing, its
        // substitute's name would appear here, while QFont would go on reporting the requested
        // one.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("Poppins"));
        EXPECT_EQ(info.weight(), weight);
        // QFontInfo gives whole pixels, so the size 11.5 is expected as 12.
        EXPECT_EQ(info.pixelSize(), qRound(pixels));
    }
    EXPECT_EQ(QFontInfo(SV::righteous(25)).family(), QStringLiteral("Righteous"));
}

TEST(Theme, VietnameseAndCjkLettersThatPoppinsLacksStillHaveGlyphs)
{
    useTheme();
    const QFontMetricsF metrics(SV::body());
    // ư and ơ (Vietnamese horns), ệ, and the Han, kana and hangul of the interface languages.
    for (char32_t c : {U'ư', U'ơ', U'ệ', U'音', U'楽', U'の', U'음'})
        EXPECT_TRUE(metrics.inFontUcs4(c)) << std::hex << std::uint32_t(c);
}

TEST(Theme, EveryEmbeddedIconIsAValidDrawing)
{
    useTheme();
    int count = 0;
    for (QDirIterator it(QStringLiteral(":/icons")); it.hasNext(); ++count) {
        const QString path = it.next();
        EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
    }
    // If the icon folder were missing or empty, the loop would not run and nothing in it could
    // fail. The minimum count catches that.
    EXPECT_GE(count, 40);
    EXPECT_TRUE(Icon::exists(QStringLiteral("play.fill")));
    EXPECT_FALSE(Icon::exists(QStringLiteral("no.such.symbol")));
    // An unknown name gives a null pixmap, not a blank one of the requested size.
    EXPECT_TRUE(Icon::pixmap(QStringLiteral("no.such.symbol"), 20, Qt::red).isNull());
}

TEST(Theme, IconIsDrawnInTheColourAskedFor)
{
    useTheme();
    // Two tints show that the colour comes from the argument and not from the drawing itself.
    for (const QColor& tint : {SC::accent(), SC::textMuted()}) {
        const QImage image = Icon::pixmap(QStringLiteral("play.fill"), 40, tint).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 40);
        // The play triangle covers the middle; the corners stay clear.
        EXPECT_TRUE(near(pixel(image, QPointF(image.width() * 0.45, image.height() * 0.5)), tint));
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
        EXPECT_EQ(image.pixelColor(image.width() - 2, 1).alpha(), 0);
    }
}

TEST(Theme, IconAtTwiceThePixelRatioHasTwiceThePixels)
{
    useTheme();
    const QPixmap one = Icon::pixmap(QStringLiteral("music.note"), 20, Qt::white, 1.0);
    const QPixmap two = Icon::pixmap(QStringLiteral("music.note"), 20, Qt::white, 2.0);
    EXPECT_EQ(two.width(), 2 * one.width());
    // The pixmap carries its ratio, so twice the pixels still take up the same space in a layout.
    EXPECT_EQ(two.deviceIndependentSize(), one.deviceIndependentSize());
}

TEST(Theme, MarkupInTextsShowsLiterally)
{
    useTheme();
    // Besides the tags, the text holds an ampersand, special in HTML, and %1, which QString::arg
    // would replace.
    const QString markup = QStringLiteral("<b>Bold</b> & %1");
    IconButton button(QStringLiteral("xmark"), markup, 13);
    QTextDocument tooltip;
    // Reads the tooltip as HTML and takes the visible text back out, so escaping passes only if
    // the reader sees the original. The accessible name is not parsed as HTML and must hold the
    // raw text.
    tooltip.setHtml(button.toolTip());
    EXPECT_EQ(tooltip.toPlainText(), markup);
    EXPECT_EQ(button.accessibleName(), markup);

    // Rendered as rich text the caption would shrink to the one word "Bold".
    SectionLabel label(markup);
    SectionLabel word(QStringLiteral("Bold"));
    EXPECT_GT(label.sizeHint().width(), 2 * word.sizeHint().width());
}

TEST(Theme, ToolTipOfNothingIsNoToolTip)
{
    EXPECT_TRUE(Theme::plainToolTip({}).isEmpty());
}

TEST(Theme, HanCharactersTakeTheFormsOfTheInterfaceLanguage)
{
    useTheme();
    // Qt tries the families in order, so the first CJK family decides how shared Han characters
    // look. body() is called afresh each time to pick up the current language. With no CJK family
    // the result is empty and the comparison fails.
    const auto firstCjk = [] {
        for (const QString& family : SV::body().families())
            if (family.startsWith(QLatin1String("Noto Sans CJK")))
                return family;
        return QString();
    };
    SV::setLanguage(QStringLiteral("ja"));
    EXPECT_EQ(firstCjk(), QStringLiteral("Noto Sans CJK JP"));
    SV::setLanguage(QStringLiteral("zh-Hant"));
    EXPECT_EQ(firstCjk(), QStringLiteral("Noto Sans CJK TC"));
    SV::setLanguage(QStringLiteral("ko"));
    EXPECT_EQ(firstCjk(), QStringLiteral("Noto Sans CJK KR"));
    SV::setLanguage(QStringLiteral("en"));
    EXPECT_EQ(firstCjk(), QStringLiteral("Noto Sans CJK SC"));
    // Poppins must stay in front, or Latin letters would be taken from the CJK face.
    EXPECT_EQ(SV::body().families().front(), QStringLiteral("Poppins"));
}
