#pragma once

#include "Views/Library/SearchField.h"

namespace sivaro {

// The search capsule of the online pages: 34 high, growing up to the width its page allows.
// Every keystroke is reported at once through textChanged(); the pages pace their requests.
class OnlineSearchField : public SearchField {
    Q_OBJECT
public:
    static constexpr int kOnlineHeight = 34;

    OnlineSearchField(const QString& placeholder, int maxWidth, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    // Sets the query as if typed (textChanged follows), for example from an artist tap.
    void setText(const QString& text);
};

}  // namespace sivaro
