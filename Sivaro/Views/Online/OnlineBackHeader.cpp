/*
 * Gives a CapsuleButton its left chevron and muted colours, then sets the accessible name apart
 * from the title it shows.
 */
#include "Views/Online/OnlineBackHeader.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"

namespace sivaro {

OnlineBackHeader::OnlineBackHeader(const QString& title, QWidget* parent)
    : CapsuleButton({QStringLiteral("chevron.left"), 13, 6, title, SV::bodyMedium()},
                    {30, 10, 0.6, SC::textMuted(), SC::textMuted()}, parent)
{
    setAccessibleName(L("search_navigate_back"));
}

}  // namespace sivaro
