#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <variant>

namespace sivaro {

// One argument of a localised text: an integer, a real number or a text. A specifier of
// another kind converts it instead of reading the wrong bytes, as C's printf would.
// Implicit constructors: L() and LP() build these from their call arguments.
class FormatArgument {
public:
    template <std::integral T>
    FormatArgument(T value)
        : value_(static_cast<qint64>(value))
    {
    }
    template <std::floating_point T>
    FormatArgument(T value)
        : value_(static_cast<double>(value))
    {
    }
    FormatArgument(const QString& text)
        : value_(text)
    {
    }
    FormatArgument(QStringView text)
        : value_(text.toString())
    {
    }
    FormatArgument(const char* utf8)
        : value_(QString::fromUtf8(utf8))
    {
    }

    [[nodiscard]] qint64 toInteger() const;
    [[nodiscard]] double toDouble() const;
    // Integers in plain digits, reals with up to six places, text as it is.
    [[nodiscard]] QString toText() const;

private:
    std::variant<qint64, double, QString> value_;
};

}  // namespace sivaro
