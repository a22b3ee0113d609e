#include "Views/Online/OnlineSearchField.h"

#include <QLineEdit>

namespace sivaro {

OnlineSearchField::OnlineSearchField(const QString& placeholder, int maxWidth, QWidget* parent)
    : SearchField(placeholder, kOnlineHeight, maxWidth, parent)
{
}

QString OnlineSearchField::text() const
{
    return edit()->text();
}

void OnlineSearchField::setText(const QString& text)
{
    edit()->setText(text);
}

}  // namespace sivaro
