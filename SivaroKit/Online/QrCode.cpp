/*
 * Turns text into a matrix of modules with libqrencode and paints it as grey pixels: encode()
 * makes the matrix, pixelsPerModule() picks a whole scale for the screen, and rasterise() draws at
 * that scale.
 */
#include "Online/QrCode.h"

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sivaro {

std::optional<QrCode> QrCode::encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The bytes with their length: a text holding U+0000 is encoded whole, not cut there.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0,
            QR_ECLEVEL_M),
        &QRcode_free);
    // Null means failure, such as an empty text or more bytes than the largest code holds.
    if (!code)
        return std::nullopt;
    const int modules = code->width;
    QByteArray dark(modules * modules, '\0');
    // Only bit 0 is the colour; libqrencode keeps the module's role in the upper bits.
    for (int i = 0; i < modules * modules; ++i)
        dark[i] = static_cast<char>(code->data[i] & 1);
    return QrCode(modules, std::move(dark));
}

int QrCode::pixelsPerModule(double logicalSide, double devicePixelRatio) const
{
    // Rounding down keeps the quiet zone inside the square: 25 modules need 33 with margins, so
    // 200 at ratio 1.5 gives 300 / 33, thus 9.
    const double devicePixels = logicalSide * devicePixelRatio;
    const int fitting = static_cast<int>(std::floor(devicePixels / (m_modules + 2 * quietZoneModules)));
    return std::max(1, fitting);
}

QrCode::Raster QrCode::rasterise(int pixelsPerModule) const
{
    const int scale = std::max(1, pixelsPerModule);
    const int side = (m_modules + 2 * quietZoneModules) * scale;
    // White everywhere first, so the quiet zone and light modules need no drawing.
    Raster raster{side, QByteArray(side * side, static_cast<char>(255))};
    const int margin = quietZoneModules * scale;
    for (int y = 0; y < m_modules; ++y) {
        for (int x = 0; x < m_modules; ++x) {
            if (!isDark(x, y))
                continue;
            for (int row = 0; row < scale; ++row) {
                char* line = raster.pixels.data() + (margin + y * scale + row) * side + margin + x * scale;
                std::fill(line, line + scale, '\0');
            }
        }
    }
    return raster;
}

}  // namespace sivaro
