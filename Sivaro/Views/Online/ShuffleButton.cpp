/*
 * Configures a capsule button with the shuffle symbol and caption, and leaves the response to a
 * press to its user.
 */
#include "Views/Online/ShuffleButton.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"

namespace sivaro {

ShuffleButton::ShuffleButton(QWidget* parent)
    : CapsuleButton({QStringLiteral("shuffle"), 14, 6, L("online_shuffle"), SV::poppins(QFont::Medium, 13)},
                    {40, 18, 0.75, SC::text(), SC::accent()}, parent)
{
    setAccessibleName(L("online_shuffle"));
}

}  // namespace sivaro
