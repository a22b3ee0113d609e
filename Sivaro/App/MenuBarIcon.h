#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

namespace sivaro {

// The tray icon: a head with headphones and a dot, 22 x 18, drawn at full strength while the
// system-wide effect runs and faded while it does not. Panels do not tint tray icons, so the
// caller gives the ink that suits the panel.
class MenuBarIcon {
public:
    static constexpr int kWidth = 22;
    static constexpr int kHeight = 18;
    static constexpr qreal kActiveOpacity = 1.0;
    static constexpr qreal kIdleOpacity = 0.6;

    explicit MenuBarIcon(QColor ink);

    [[nodiscard]] const QIcon& active() const { return active_; }
    [[nodiscard]] const QIcon& idle() const { return idle_; }

    // One image at the given device pixel ratio (1 or 2 for the icons).
    [[nodiscard]] static QImage draw(QColor ink, qreal opacity, qreal devicePixelRatio);

private:
    QIcon active_;
    QIcon idle_;
};

}  // namespace sivaro
