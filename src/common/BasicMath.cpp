/*
 * Implements the exact rounding, floor division and BASIC Val conversions; ValInt combines Val
 * with RoundHalfEven, and the digit form of RoundHalfEven rests on the whole-number one.
 */
#include "common/BasicMath.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace veltrano {

double RoundHalfEven(double x) {
    // NaN and the infinities come back unchanged.
    if (!std::isfinite(x)) return x;
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    double f = std::floor(x);
    double diff = x - f;
    if (diff < 0.5) return f;
    if (diff > 0.5) return f + 1.0;
    // An exact half goes to whichever of f and f + 1 is even: -2.5 has f = -3, odd, so it gives
    // -2.
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

double RoundHalfEven(double x, int digits) {
    if (!std::isfinite(x)) return x;
    // Decide on the shortest decimal text of x so that 0.125 rounds as the decimal 0.125.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    double exact = std::strtod(buf, nullptr);
    double scale = std::pow(10.0, digits);
    double scaled = exact * scale;
    // The product is reparsed too: 1.005 × 100 is stored as 100.49999999999999, which prints as
    // 100.5 and so rounds to 100.
    std::snprintf(buf, sizeof buf, "%.15g", scaled);
    scaled = std::strtod(buf, nullptr);
    return RoundHalfEven(scaled) / scale;
}

double BasicInt(double x) { return std::floor(x); }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division truncates toward zero, so one is taken off when the signs differ and a remainder is
    // left: FloorDiv(7, -2) is -4 and FloorMod(7, -2) is -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

double Val(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        // Line breaks are dropped too, so "1 2" reads as 12.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s.push_back(c);
    }
    if (s.size() >= 2 && s[0] == '&') {
        int base = 0;
        std::size_t i = 1;
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        // "&H1F" reads 31; a digit straight after & means octal, so "&17" reads 15; any other
        // letter gives 0.
        if (k == 'H') { base = 16; i = 2; }
        else if (k == 'O') { base = 8; i = 2; }
        else if (std::isdigit(static_cast<unsigned char>(k))) { base = 8; }
        if (base != 0) {
            double v = 0;
            for (; i < s.size(); ++i) {
                int d;
                char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
                if (c >= '0' && c <= '9') d = c - '0';
                else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
                else break;
                // Reading stops at the first digit too big for the base: "&O19" gives 1.
                if (d >= base) break;
                v = v * base + d;
            }
            return v;
        }
        return 0;
    }
    // Longest prefix of the form [+-]digits[.digits][(E|D)[+-]digits].
    std::string num;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num.push_back(s[i++]); digits = true; }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num.push_back(s[i++]); digits = true; }
    }
    if (!digits) return 0;
    // D is rewritten as e for strtod, and an exponent without digits is dropped: "2D3" is 2000,
    // "1.5E" is 1.5.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { exp.push_back(s[j++]); expDigits = true; }
        if (expDigits) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

std::int32_t ValInt(std::string_view text) {
    double v = RoundHalfEven(Val(text));
    // The negated tests also clamp an infinite result: "1E999" gives the largest int32.
    if (!(v >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (!(v <= std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

}  // namespace veltrano
