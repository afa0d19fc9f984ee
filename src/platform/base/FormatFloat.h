// Number texts: the text-to-number conversion and the pattern formatting that the combo grid's
// display format uses. Plain C++, independent of the C locale (the decimal separator is ".").
//
// Patterns (FormatFloat) understand, outside quotes:
//   0      a digit, or 0 when the number has none there
//   #      a digit, or nothing
//   .      the decimal point (the first one counts; shown only when fraction digits follow)
//   ,      thousands separators in the integer part (anywhere before the point)
//   E+ E- e+ e-   scientific notation; the 0s that follow give the least exponent digits
//                 (at most 4); E+ always shows the exponent's sign, E- only a minus
//   'xx' "xx"     literal text;  any other character is copied
//   ;      separates sections: positive;negative;zero. An empty or missing negative section
//          means the first one with a leading minus; an empty or missing zero section the
//          first one. A number that rounds to zero is formatted as zero (no minus sign).
// Numbers are taken to 15 significant digits and rounded half away from zero on their decimal
// digits, so 1.005 with "0.00" gives 1.01 as a user reading the cell expects. An empty pattern
// gives the general form (15 significant digits, exponent form below 1E-5 and from 1E15).
#pragma once

#include <string>

namespace tintora {

// Accepts optional blanks around an optional sign, digits with an optional ".", and an optional
// exponent; false for anything else, for a number out of the double range, for INF and NAN.
bool TryStrToFloat(const std::string &text, double &value);

std::string FormatFloat(const std::string &format, double value);
std::string FloatToStr(double value);

} // namespace tintora
