#pragma once

#include "Views/Online/CapsuleButton.h"

namespace sivaro {

// The secondary action beside "Play all": plays a list in a random order.
class ShuffleButton : public CapsuleButton {
    Q_OBJECT
public:
    explicit ShuffleButton(QWidget* parent = nullptr);
};

}  // namespace sivaro
