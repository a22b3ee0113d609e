#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

namespace sivaro {

// A QR code of a text (error correction M, the text's UTF-8 bytes taken as they are) and its
// raster for the screen: dark modules on white inside a quiet zone of 4 modules, which
// scanners need, each module a whole number of device pixels so no edge is blurred. The
// raster is 8-bit grey (0 dark, 255 white), ready to wrap in a QImage of Format_Grayscale8.
class QrCode {
public:
    static constexpr int quietZoneModules = 4;

    static std::optional<QrCode> encode(const QString& text);

    // Modules per side, without the quiet zone.
    int modules() const { return m_modules; }
    bool isDark(int x, int y) const { return m_dark.at(y * m_modules + x) != 0; }

    // The largest whole number of device pixels per module that fits the code and its quiet
    // zone into a square of `logicalSide` at `devicePixelRatio` (at least 1).
    int pixelsPerModule(double logicalSide, double devicePixelRatio) const;

    struct Raster {
        int side = 0;  // pixels per row and rows
        QByteArray pixels;
    };
    Raster rasterise(int pixelsPerModule) const;

private:
    QrCode(int modules, QByteArray dark) : m_modules(modules), m_dark(std::move(dark)) {}

    int m_modules;
    QByteArray m_dark;  // one byte per module, row by row
};

}  // namespace sivaro
