#pragma once

#include "Online/OnlineRequest.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class QPainter;

namespace sivaro {

class CoverLoader;

// Where an online item's cover comes from, and what shows until it has come.
struct CoverSource {
    std::optional<QUrl> url;  // none: the placeholder only, nothing fetched
    QString seed;             // picks the placeholder's colours
    QString placeholderIcon;
    OnlineRequest::Redirects redirects = OnlineRequest::Redirects::noLessSafe;

    friend bool operator==(const CoverSource&, const CoverSource&) = default;
};

// A square or round online cover: the loaded image filling the square, or the seed's
// placeholder while it loads and after it failed. Item views paint covers with paint(); the
// widget is for single covers.
class AsyncCover : public QWidget {
    Q_OBJECT
public:
    AsyncCover(CoverSource source, qreal size, qreal radius, bool circular, QWidget* parent = nullptr);
    AsyncCover(CoverSource source, qreal size, qreal radius, bool circular, CoverLoader& loader,
               QWidget* parent = nullptr);

    void setSource(CoverSource source);
    [[nodiscard]] const CoverSource& source() const { return source_; }

    // Asks the loader for the image at the pixels of box, so the first paint starts the fetch.
    static void paint(QPainter& painter, const QRectF& box, const CoverSource& source, qreal radius, bool circular,
                      CoverLoader& loader);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CoverSource source_;
    qreal size_;
    qreal radius_;
    bool circular_;
    CoverLoader& loader_;
};

}  // namespace sivaro
