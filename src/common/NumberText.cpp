/*
 * Formats integers and doubles as text, either with a blank in the sign position or plain; the
 * double form uses the shortest precision that reads back exactly.
 */
#include "common/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veltrano {

std::string NumText(std::int64_t n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string PlainNum(std::int64_t n) { return std::to_string(n); }

std::string NumText(double d) {
    char buf[64];
    // Single-precision-like short form first, widened until it reads back exactly.
    for (int prec = 7; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*G", prec, d);
        // Example: 0.1 already reads back at 7 digits as "0.1"; a value that needs more digits
        // widens the precision up to 17.
        if (std::strtod(buf, nullptr) == d) break;
    }
    std::string s = buf;
    bool neg = !s.empty() && s[0] == '-';
    std::string body = neg ? s.substr(1) : s;
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return (neg ? "-" : " ") + body;
}

std::string PlainDoubleText(double d) {
    if (d == 0) return "0";  // also for -0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", d);
    return buf;
}

}  // namespace veltrano
