#pragma once

#include "Online/QrCode.h"

#include <QImage>
#include <QWidget>

#include <optional>

// A QR code on the screen at a fixed square size: dark modules on white with the quiet zone,
// every module a whole number of device pixels, the code centred in the square. Drawn for
// the pixel ratio of whatever it paints on, so a grab at any ratio scans.
class QrImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 224;

    QrImageView(sivaro::QrCode code, QWidget* parent = nullptr);

    // The code as drawn at a device-pixel ratio: kSide * ratio device pixels a side.
    [[nodiscard]] QImage image(qreal devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    sivaro::QrCode code_;
};
