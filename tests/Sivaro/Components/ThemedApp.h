#pragma once

#include "Views/Components/Theme.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <cstdlib>

// Installs the theme on the test application once, as the program does at start.
inline void useTheme()
{
    static const bool installed = [] {
        Theme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        return true;
    }();
    (void)installed;
}

// Whether two colours match within a tolerance per channel, alpha included.
inline bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline QColor pixel(const QImage& image, QPointF at)
{
    return image.pixelColor(at.toPoint());
}
