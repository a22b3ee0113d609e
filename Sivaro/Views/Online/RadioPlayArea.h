#pragma once

#include "Online/ServerModels.h"
#include "Views/Online/AsyncCover.h"
#include "Views/Online/OnlineBadge.h"

#include <QAbstractButton>
#include <QString>

namespace sivaro {

class CoverLoader;

// The part of a station row that plays it: the station's icon, its name over its country line
// and its format badge, painted as one button so that the whole rectangle is the hit area.
// Server texts are painted, never handed to a text renderer.
class RadioPlayArea : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr qreal kIcon = 44;

    // The station's favicon comes through `loader`: an outside address, fetched only over http(s).
    RadioPlayArea(const RadioStation& station, const QString& formatLabel, QString countryLine, CoverLoader& loader,
        QWidget* parent = nullptr);

    // Playing tints the name; hovering also shades the icon under the play symbol.
    void setHighlight(bool playing, bool hovered);
    [[nodiscard]] QRectF iconRect() const;
    [[nodiscard]] QRectF badgeRect() const;
    [[nodiscard]] QColor nameColour() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintIcon(QPainter& painter) const;
    void paintTexts(QPainter& painter) const;

    QString name_;
    CoverSource icon_;
    CoverLoader& loader_;
    // Empty text: no badge.
    OnlineBadge badge_;
    QString countryLine_;
    bool playing_ = false;
    bool hovered_ = false;
};

}  // namespace sivaro
