#pragma once

#include "Data/FormatArgument.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace sivaro {

// C-style formatting of table texts, written out rather than handed to printf: a translated
// text is outside input, and a specifier without its argument must never read memory. Knows
// %@ %s %d %i %u %x %o %c %f %e %g with flags, width, precision and length modifiers, "%%",
// and the positional form "%2$@". Reals take the locale's decimal separator; numbers are never
// grouped. A specifier it cannot read, or whose argument is missing, stays in the text as written.
class CFormat {
public:
    static QString format(QStringView format, const QList<FormatArgument>& arguments, const QLocale& locale);
};

}  // namespace sivaro
