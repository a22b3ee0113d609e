#pragma once

#include "Views/Online/CapsuleButton.h"

namespace sivaro {

// The back capsule at the top of a detail page, titled with the page it returns to. Screen
// readers hear what it does ("Back"), not the title. clicked() is the way back.
class OnlineBackHeader : public CapsuleButton {
    Q_OBJECT
public:
    explicit OnlineBackHeader(const QString& title, QWidget* parent = nullptr);
};

}  // namespace sivaro
