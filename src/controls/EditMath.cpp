#include "controls/EditMath.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tintora {

double RoundedHalfAway(double x)
{
    // std::round is exactly half away from zero; x + 0.5 truncated would turn
    // 0.49999999999999994 into 1.
    return std::round(x);
}

std::string FloatToText(double value)
{
    if (value == 0 || !std::isfinite(value)) {
        if (std::isnan(value)) return "NAN";
        if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
        return "0";
    }
    char buf[64];
    // 15 significant digits: d.dddddddddddddde±xx
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const auto ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (exponent < -5 || exponent >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        out = "0." + std::string(-exponent - 1, '0') + digits;
    } else {
        const std::size_t intDigits = exponent + 1;
        if (digits.size() <= intDigits) {
            out = digits + std::string(intDigits - digits.size(), '0');
        } else {
            out = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return negative ? "-" + out : out;
}

std::optional<double> TextToFloat(const std::string &text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    const std::string s = text.substr(b, e - b);

    // Check the syntax ourselves: from_chars alone would also take "inf", "nan" and hex floats.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    int mantissaDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        int expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    const char *first = s.data();
    if (*first == '+') ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string IntToHexText(double value)
{
    double r = RoundedHalfAway(value);
    // Beyond 32 bits there is no two's complement to show; keep to the nearest representable.
    if (!(r >= -2147483648.0)) r = -2147483648.0;
    if (r > 4294967295.0) r = 4294967295.0;
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(r));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", bits);
    return buf;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::int32_t HexToInt(const std::string &text)
{
    std::uint32_t result = 0;
    for (char c : text)
        result = result * 16u + static_cast<std::uint32_t>(HexDigitValue(c));
    return static_cast<std::int32_t>(result);
}

double QuantizeValue(double x, double min, double max)
{
    const double m = std::fabs(max) > std::fabs(min) ? std::fabs(max) : std::fabs(min);
    if (m == 0 || !std::isfinite(m)) return m == 0 ? 0 : x;
    const int k = static_cast<int>(std::floor(std::log10(m) - 3));
    // Divide by an exact power of ten rather than multiply by an inexact 0.1, so that 3 steps of
    // 0.1 give the double nearest 0.3 and not 0.30000000000000004.
    if (k < 0) {
        const double s = std::pow(10.0, -k);
        return RoundedHalfAway(x * s) / s;
    }
    const double q = std::pow(10.0, k);
    return q * RoundedHalfAway(x / q);
}

double GridValue(double v, double precision, double min, double max)
{
    double p = RoundedHalfAway(v / precision) * precision;
    if (p > max) p = max;
    if (!(p >= min)) p = min;
    return p;
}

namespace {
// A quotient that is a whole number in exact arithmetic may come out just below it (0.3 - 0.1
// gives 0.19999999999999998, over 0.1 that is 1.9999999999999998). The noise is of the order
// of the operands' last bits, measured in steps; the deliberate biases of the step rules are a
// hundredth of the precision and far larger than this tolerance for any sensible field.
double SnappedFloor(double numerator, double magnitude, double step)
{
    const double q = numerator / step;
    const double nearest = std::round(q);
    const double tolerance = 1e-9 * (std::fabs(magnitude) / step + 1);
    if (std::fabs(q - nearest) <= tolerance) return nearest;
    return std::floor(q);
}
} // namespace

double StepUp(double x, double bias, double step)
{
    return SnappedFloor(x + bias, std::fabs(x) + std::fabs(bias), step) * step + step;
}

double StepDown(double x, double bias, double step)
{
    return SnappedFloor(x - bias, std::fabs(x) + std::fabs(bias), step) * step;
}

double StepRange(double x, double min, double max, bool wrap)
{
    if (wrap) {
        if (x > max) x = min;
        if (x < min) x = max;
    } else {
        if (x > max) x = max;
        if (x < min) x = min;
    }
    return x;
}

} // namespace tintora
