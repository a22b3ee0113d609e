/*
 * Turns a C-style format and a list of typed arguments into text. format() copies plain characters
 * and, at a '%', has parseSpecifier() read flags, width, precision and conversion into a
 * Specifier, then sends the chosen argument through render() and padded(). Scanner and parser
 * share one index by reference, so the place where parsing stops decides where copying resumes.
 * Padding comes last because it depends on the finished length and on where the sign sits.
 */
#include "Data/CFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace sivaro {

namespace {

// What stood between '%' and the conversion letter, plus that letter. "%2$-8.3f" gives position 1,
// leftAlign, width 8, precision 3 and conversion 'f'.
struct Specifier {
    std::optional<qsizetype> position;  // from "n$", 0-based
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    bool alternate = false;
    qsizetype width = 0;
    // Unset and 0 differ: 2.5 prints as 2.500000 with "%f" and as 2 with "%.0f".
    std::optional<int> precision;
    QChar conversion;
};

// ASCII digits only, because readNumber() subtracts '0' from the code unit; QChar::isDigit() would
// also let in the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Widths and precisions above this are no text's intent; such a specifier is not read at all.
constexpr qsizetype maxNumber = 256;

struct Number {
    qsizetype value = 0;
    bool present = false;
    bool tooLarge = false;
};

// Leaves i on the first character after the digits. With no digit there, i does not move and
// present stays false.
Number readNumber(QStringView text, qsizetype& i)
{
    Number number;
    while (i < text.size() && isDigit(text[i])) {
        number.present = true;
        number.value = number.value * 10 + (text[i].unicode() - '0');
        // Clamping at each step keeps the product at 2569 or less, so a digit run of any length
        // cannot overflow, yet all its digits are still consumed.
        if (number.value > maxNumber) {
            number.tooLarge = true;
            number.value = maxNumber;
        }
        ++i;
    }
    return number;
}

// Parses the specifier that follows a '%' at text[i - 1]; on success i is past its conversion.
std::optional<Specifier> parseSpecifier(QStringView text, qsizetype& i)
{
    Specifier spec;
    const qsizetype afterPercent = i;
    // A leading number is a position only when '$' follows. In "%05d" the digits "05" are read, no
    // '$' is found, and i goes back so that 0 is taken as a flag and 5 as the width.
    if (const Number number = readNumber(text, i); number.present && i < text.size() && text[i] == QLatin1Char('$')) {
        // Positions count from 1, so a 0 would become index -1.
        if (number.value == 0 || number.tooLarge)
            return std::nullopt;
        spec.position = number.value - 1;
        ++i;
    } else {
        i = afterPercent;
    }
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == '-')
            spec.leftAlign = true;
        else if (c == '+')
            spec.plusSign = true;
        else if (c == ' ')
            spec.spaceSign = true;
        else if (c == '0')
            spec.zeroPad = true;
        else if (c == '#')
            spec.alternate = true;
        else if (c != '\'')  // grouping is never applied
            break;
    }
    const Number width = readNumber(text, i);
    if (width.tooLarge)
        return std::nullopt;
    spec.width = width.value;
    // A '.' without digits means precision 0, as in C: "%.f" acts like "%.0f".
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        const Number precision = readNumber(text, i);
        if (precision.tooLarge)
            return std::nullopt;
        spec.precision = static_cast<int>(precision.value);
    }
    // Length modifiers are skipped without effect, since the argument carries its own type: "%ld"
    // and "%d" print the same.
    static const QString lengths = QStringLiteral("hlqLzjt");
    while (i < text.size() && lengths.contains(text[i]))
        ++i;
    if (i >= text.size())
        return std::nullopt;
    static const QString conversions = QStringLiteral("@sSdiDuUxXoOcCfFeEgGaA");
    if (!conversions.contains(text[i]))
        return std::nullopt;
    spec.conversion = text[i];
    ++i;
    return spec;
}

// Expects digits without a minus of their own. A negative value takes '-' whatever the flags say,
// and '+' wins over a space when both are set.
QString signedText(QString digits, bool negative, const Specifier& spec)
{
    if (negative)
        return QLatin1Char('-') + digits;
    if (spec.plusSign)
        return QLatin1Char('+') + digits;
    if (spec.spaceSign)
        return QLatin1Char(' ') + digits;
    return digits;
}

QString renderInteger(const FormatArgument& argument, const Specifier& spec)
{
    const qint64 value = argument.toInteger();
    const char16_t c = spec.conversion.unicode();
    if (c == 'd' || c == 'i' || c == 'D') {
        // Negating as unsigned also works for the smallest qint64, whose positive counterpart does
        // not fit the signed type.
        const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
        QString digits = QString::number(magnitude);
        // Precision is a minimum digit count, filled before the sign goes on: "%.3d" of -7 gives
        // -007.
        if (spec.precision)
            digits = digits.rightJustified(*spec.precision, QLatin1Char('0'));
        return signedText(digits, value < 0, spec);
    }
    // The remaining conversions show the 64-bit pattern, so "%x" of -1 gives sixteen f's. Zero
    // gets no prefix even with '#'.
    const auto bits = static_cast<quint64>(value);
    switch (c) {
    case 'x':
        return (spec.alternate && bits ? QStringLiteral("0x") : QString()) + QString::number(bits, 16);
    case 'X':
        return (spec.alternate && bits ? QStringLiteral("0X") : QString()) + QString::number(bits, 16).toUpper();
    case 'o':
    case 'O':
        return (spec.alternate && bits ? QStringLiteral("0") : QString()) + QString::number(bits, 8);
    default:
        return QString::number(bits);
    }
}

QString renderReal(const FormatArgument& argument, const Specifier& spec, const QLocale& locale)
{
    const double value = argument.toDouble();
    if (!std::isfinite(value)) {
        const QString text = std::isnan(value) ? QStringLiteral("nan") : QStringLiteral("inf");
        return signedText(spec.conversion.isUpper() ? text.toUpper() : text, value < 0, spec);
    }
    // to_chars rounds exactly as printf does (3.25 to one place is 3.2); the locale supplies
    // only the decimal separator.
    std::chars_format form = std::chars_format::fixed;
    switch (spec.conversion.unicode()) {
    case 'e':
    case 'E':
        form = std::chars_format::scientific;
        break;
    case 'g':
    case 'G':
        form = std::chars_format::general;
        break;
    case 'a':
    case 'A':
        form = std::chars_format::hex;
        break;
    default:
        break;
    }
    // Room for the longest fixed form: 309 digits before the point, the point and 256 places make
    // 566 characters, and the buffer holds 912.
    std::array<char, 2 * maxNumber + 400> buffer{};
    const auto written
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value), form, spec.precision.value_or(6));
    if (written.ec != std::errc())
        return {};
    QString text = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    if (spec.conversion.isUpper())
        text = text.toUpper();
    // The digits came from the absolute value, so the sign is added here. signbit() keeps the
    // minus of negative zero, which value < 0 would lose.
    return signedText(text, std::signbit(value), spec);
}

QString render(const FormatArgument& argument, const Specifier& spec, const QLocale& locale)
{
    const char16_t c = spec.conversion.unicode();
    if (c == '@' || c == 's' || c == 'S') {
        const QString text = argument.toText();
        // For text, precision is a maximum length in UTF-16 units: "%.3@" of "stage" gives "sta".
        return spec.precision ? text.left(*spec.precision) : text;
    }
    if (c == 'c' || c == 'C') {
        const auto code = static_cast<char32_t>(argument.toInteger());
        return QString::fromUcs4(&code, 1);
    }
    if (QStringLiteral("fFeEgGaA").contains(spec.conversion))
        return renderReal(argument, spec, locale);
    return renderInteger(argument, spec);
}

QString padded(QString text, const Specifier& spec)
{
    if (text.size() >= spec.width)
        return text;
    if (spec.leftAlign)
        return text.leftJustified(spec.width, QLatin1Char(' '));
    const bool numeric = !QStringLiteral("@sScC").contains(spec.conversion);
    // "%06d" of -42 arrives as "-42" and gets three zeros at index 1, giving -00042. Text and
    // character conversions ignore the 0 flag and pad with spaces.
    if (spec.zeroPad && numeric) {
        // Zeros go between the sign and the digits.
        const qsizetype signLength = !text.isEmpty() && QStringLiteral("+- ").contains(text[0]) ? 1 : 0;
        text.insert(signLength, QString(spec.width - text.size(), QLatin1Char('0')));
        return text;
    }
    return text.rightJustified(spec.width, QLatin1Char(' '));
}

}  // namespace

QString CFormat::format(QStringView format, const QList<FormatArgument>& arguments, const QLocale& locale)
{
    QLocale numbers = locale;
    numbers.setNumberOptions(numbers.numberOptions() | QLocale::OmitGroupSeparator);

    QString result;
    result.reserve(format.size() + 16);
    qsizetype nextArgument = 0;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            result.append(c);
            ++i;
            continue;
        }
        const qsizetype start = i;
        ++i;
        if (i < format.size() && format[i] == QLatin1Char('%')) {
            result.append(QLatin1Char('%'));
            ++i;
            continue;
        }
        const std::optional<Specifier> spec = parseSpecifier(format, i);
        // Copies what was consumed, at least the '%', and resumes at the character that stopped
        // the parser. That character is scanned afresh, so a '%' there can begin a specifier of
        // its own.
        if (!spec) {
            result.append(format.mid(start, std::max<qsizetype>(i - start, 1)));
            i = std::max(i, start + 1);
            continue;
        }
        // Only specifiers without a position advance nextArgument: in "%2$@ %@" the second one
        // takes argument 0.
        const qsizetype index = spec->position ? *spec->position : nextArgument++;
        if (index >= arguments.size()) {
            result.append(format.mid(start, i - start));
            continue;
        }
        result.append(padded(render(arguments[index], *spec, numbers), *spec));
    }
    return result;
}

}  // namespace sivaro
