#pragma once

#include <QString>

// The equalizer page's numbers and value texts, as pure functions.
namespace EqMath {

inline constexpr double kLimitDb = 12;

// The nearest multiple of 0.5 dB, halves away from zero; a zero result is +0, so a small
// negative gain is neither stored nor spoken as "-0".
double halfStep(double db);
// A gain picked on a vertical scale: at or above the top it is exactly +12 dB, otherwise it is
// kept above -12 dB and put on the half step.
double pickedGain(double db);

// Where a gain lies on a vertical scale of the given height with `inset` pixels kept free at the
// top and bottom; gains beyond ±12 dB are drawn at the edge of the scale.
double gainY(double db, double height, double inset);
// The gain under y on the same scale, before picking.
double gainAt(double y, double height, double inset);

// The band column under x on a graph of the given width, 0...4.
int bandAt(double x, double width);

// The band sliders' text: a whole number of dB where the value is one.
QString shortDb(double db);
// The pre-amp's and the bass boost's text, always with one decimal.
QString dbValue(double db);

} // namespace EqMath
