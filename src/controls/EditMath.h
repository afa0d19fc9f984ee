// The numeric edit's arithmetic: the value grid, stepping, quantizing, and the text forms.
// Plain C++, so the rules are tested without a window system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tintora {

// Half away from zero, as every value of the colour fields is rounded. Returned as a double so
// that a value far beyond 32 bits cannot overflow on its way back into the grid arithmetic.
double RoundedHalfAway(double x);

// The shortest general decimal form with at most 15 significant digits: 255, 0.5, -12.25;
// exponent form ("1E-6", "1.5E20") below 0.00001 and from 15 digits before the point on.
// The decimal point is always ".", whatever the locale.
std::string FloatToText(double value);

// A typed decimal number: an optional sign, digits with at most one ".", at least one digit,
// an optional exponent; blanks round it are allowed. Anything else (empty, "-", ".", "1.2.3",
// an out-of-range or non-finite result) is a conversion failure.
std::optional<double> TextToFloat(const std::string &text);

// Upper-case hexadecimal without leading zeros; a negative value shows as its 32-bit two's
// complement (-1 gives FFFFFFFF).
std::string IntToHexText(double value);

// Reads every byte as a hexadecimal digit (other bytes count 0) with 32-bit wrap-around, so it
// cannot fail: "1G" reads as 16 and the empty text as 0.
std::int32_t HexToInt(const std::string &text);
int HexDigitValue(char c);

// Four significant digits of the larger bound: the grid that a stepped value is put on.
double QuantizeValue(double x, double min, double max);

// The value put on the Precision grid and into Min..Max (the upper bound tested first).
double GridValue(double v, double precision, double min, double max);

// The next multiple of step above x (floor((x + bias) / step) * step + step) and the next one
// below (floor((x - bias) / step) * step). The quotient is snapped to a whole number when it is
// one up to floating-point noise, so that no grid point is skipped (0.3 - 0.1 over 0.1).
double StepUp(double x, double bias, double step);
double StepDown(double x, double bias, double step);

// Range handling after a step: with wrap, past Max continues at Min and below Min at Max;
// without, the value stops at the bound.
double StepRange(double x, double min, double max, bool wrap);

} // namespace tintora
