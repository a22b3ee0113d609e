#include "Views/Components/Theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QStyleFactory>

#include <algorithm>

// Resource initialisers live at global scope; a static library's resources are only linked in
// when something calls them.
static void initThemeResources()
{
    Q_INIT_RESOURCE(theme);
}

namespace {

QStringList& cjkFallbacks()
{
    static QStringList families = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK TC"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK KR")};
    return families;
}

QFont face(const QString& family, QFont::Weight weight, qreal pixels)
{
    Theme::loadResources();
    QFont font;
    font.setFamilies(QStringList {family, QStringLiteral("Noto Sans")} + cjkFallbacks());
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    // A pixel size does not follow the desktop's text scale. Qt loads faces at whole pixel sizes
    // only, so half sizes round up, which keeps 11 and 11.5 apart.
    font.setPixelSize(qRound(pixels));
    return font;
}

} // namespace

namespace SC {
QColor background() { return QColor(0x0F, 0x0F, 0x23); }
QColor surface() { return QColor(0x1B, 0x1B, 0x30); }
QColor surfaceMuted() { return QColor(0x27, 0x27, 0x3B); }
QColor border() { return QColor(0x31, 0x2E, 0x81); }
QColor primary() { return QColor(0x63, 0x66, 0xF1); }
QColor secondary() { return QColor(0x43, 0x38, 0xCA); }
QColor accent() { return QColor(0x22, 0xD3, 0xEE); }
QColor onAccent() { return QColor(0x0F, 0x17, 0x2A); }
QColor text() { return QColor(0xF8, 0xFA, 0xFC); }
QColor textMuted() { return QColor(0x94, 0xA3, 0xB8); }
QColor destructive() { return QColor(0xEF, 0x44, 0x44); }

QColor withAlpha(QColor c, qreal opacity)
{
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}
} // namespace SC

namespace SV {
QFont poppins(QFont::Weight weight, qreal pixels) { return face(QStringLiteral("Poppins"), weight, pixels); }
QFont righteous(qreal pixels) { return face(QStringLiteral("Righteous"), QFont::Normal, pixels); }

QFont title() { return poppins(QFont::DemiBold, 20); }
QFont section() { return poppins(QFont::DemiBold, 15); }
QFont body() { return poppins(QFont::Normal, 13); }
QFont bodyMedium() { return poppins(QFont::Medium, 13); }
QFont small() { return poppins(QFont::Normal, 11.5); }
QFont label() { return poppins(QFont::Medium, 11); }

void setLanguage(const QString& code)
{
    QString first = QStringLiteral("Noto Sans CJK SC");
    if (code.startsWith(QLatin1String("ja")))
        first = QStringLiteral("Noto Sans CJK JP");
    else if (code.startsWith(QLatin1String("ko")))
        first = QStringLiteral("Noto Sans CJK KR");
    else if (code.startsWith(QLatin1String("zh"))
        && (code.contains(QLatin1String("Hant")) || code.contains(QLatin1String("TW")) || code.contains(QLatin1String("HK"))))
        first = QStringLiteral("Noto Sans CJK TC");
    QStringList& families = cjkFallbacks();
    families.removeAll(first);
    families.prepend(first);
}
} // namespace SV

namespace Theme {

void loadResources()
{
    static const bool loaded = [] {
        initThemeResources();
        for (const char* file : {"Poppins_400Regular", "Poppins_500Medium", "Poppins_600SemiBold", "Poppins_700Bold",
                 "Righteous_400Regular"})
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(file)));
        return true;
    }();
    (void)loaded;
}

void install(QApplication& app)
{
    loadResources();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QPalette p;
    p.setColor(QPalette::Window, SC::background());
    p.setColor(QPalette::WindowText, SC::text());
    p.setColor(QPalette::Base, SC::surface());
    p.setColor(QPalette::AlternateBase, SC::surfaceMuted());
    p.setColor(QPalette::ToolTipBase, SC::surfaceMuted());
    p.setColor(QPalette::ToolTipText, SC::text());
    p.setColor(QPalette::PlaceholderText, SC::textMuted());
    p.setColor(QPalette::Text, SC::text());
    p.setColor(QPalette::Button, SC::surface());
    p.setColor(QPalette::ButtonText, SC::text());
    p.setColor(QPalette::BrightText, SC::destructive());
    p.setColor(QPalette::Highlight, SC::accent());
    p.setColor(QPalette::HighlightedText, SC::onAccent());
    p.setColor(QPalette::Link, SC::accent());
    p.setColor(QPalette::LinkVisited, SC::primary());
    p.setColor(QPalette::Light, SC::surfaceMuted());
    p.setColor(QPalette::Midlight, SC::surfaceMuted());
    p.setColor(QPalette::Mid, SC::border());
    p.setColor(QPalette::Dark, SC::background());
    p.setColor(QPalette::Shadow, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, SC::withAlpha(SC::textMuted(), 0.6));
    p.setColor(QPalette::Disabled, QPalette::Highlight, SC::border());
    app.setPalette(p);
    app.setFont(SV::body());

    const auto hex = [](const QColor& c) { return c.name(QColor::HexArgb); };
    app.setStyleSheet(QStringLiteral(
        "QToolTip { color: %1; background: %2; border: 1px solid %3; padding: 4px 6px; }"
        "QMenu { color: %1; background: %2; border: 1px solid %3; padding: 4px; }"
        "QMenu::item { padding: 5px 18px; border-radius: 6px; }"
        "QMenu::item:selected { background: %4; color: %5; }"
        "QMenu::item:disabled { color: %6; }"
        "QMenu::separator { height: 1px; background: %3; margin: 4px 6px; }"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
        "QScrollBar::handle { background: %7; border-radius: 3px; min-height: 24px; min-width: 24px; }"
        "QScrollBar::handle:hover { background: %6; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
        // Plain push buttons (dialogs, alerts, the few text buttons of the pages) in the theme's
        // own shape rather than the platform's grey bevel; painted buttons are not touched.
        "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 5px 14px; }"
        "QPushButton:hover { background: %8; }"
        "QPushButton:pressed { background: %3; }"
        "QPushButton:default, QPushButton:focus { border-color: %4; }"
        "QPushButton:disabled { color: %6; }"
        "QPushButton:flat { background: transparent; border: none; padding: 5px 0; }")
            .arg(hex(SC::text()), hex(SC::surfaceMuted()), hex(SC::border()), hex(SC::accent()), hex(SC::onAccent()),
                hex(SC::textMuted()), hex(SC::withAlpha(SC::textMuted(), 0.45)),
                hex(SC::withAlpha(SC::accent(), 0.15))));
}

QPainterPath capsule(const QRectF& rect)
{
    return rounded(rect, std::min(rect.width(), rect.height()) / 2);
}

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    return path;
}

QRectF strokeInside(const QRectF& rect, qreal width)
{
    const qreal half = width / 2;
    return rect.adjusted(half, half, -half, -half);
}

QString plainToolTip(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(plain.toHtmlEscaped());
}

} // namespace Theme
