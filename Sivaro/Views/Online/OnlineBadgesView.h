#pragma once

#include "Views/Online/OnlineBadges.h"

#include <QWidget>

namespace sivaro {

// The badges of an item beside a title, as a widget: exactly as large as its badges, and
// nothing at all without them.
class OnlineBadgesView : public QWidget {
    Q_OBJECT

public:
    explicit OnlineBadgesView(OnlineBadges badges, QWidget* parent = nullptr);

    [[nodiscard]] const OnlineBadges& badges() const { return badges_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnlineBadges badges_;
};

}  // namespace sivaro
