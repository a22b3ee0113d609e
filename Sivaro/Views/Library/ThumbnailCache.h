#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

// Covers scaled to the pixels a row or card draws them at. Lists repaint their covers on every
// scroll step, and scaling a stored thumbnail down well costs far more than drawing it, so each
// key is read through the artwork cache and scaled once per size. Main thread only.
class ThumbnailCache {
public:
    // A null image when the key has no readable cover.
    static QImage image(const std::optional<QString>& key, QSize pixels);
    // The cover, or the seed's placeholder, filling box with rounded corners.
    static void paint(QPainter& painter, const QRectF& box, const std::optional<QString>& key, const QString& seed,
        qreal radius);
    // How many covers were scaled since the start: each is one look-up of a stored file.
    static int scaled();
};
