#include "reports/statistics/StatisticsCell.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/BasicMath.h"
#include "common/NumberText.h"

namespace veltrano {

namespace {

// |value| rounded to `decimals` places, half away from zero on its 15-significant-digit decimal
// form (as the printed number patterns round): the whole part's digits without leading zeros
// ("" for 0) and exactly `decimals` fraction digits.
struct DecimalDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

DecimalDigits RoundDecimal(double value, int decimals) {
    DecimalDigits out;
    out.negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));  // d.dddddddddddddde+XX
    std::string digits;
    const char* s = buf;
    for (; *s && *s != 'e'; ++s)
        if (*s != '.') digits += *s;
    const int exponent = *s == 'e' ? std::atoi(s + 1) : 0;

    // Place the decimal point: `point` digits stand before it.
    int point = exponent + 1;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<int>(digits.size()) < point + decimals + 1)
        digits.append(static_cast<std::size_t>(point + decimals + 1) - digits.size(), '0');

    std::string kept = digits.substr(0, static_cast<std::size_t>(point + decimals));
    if (digits[static_cast<std::size_t>(point + decimals)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            kept.insert(0, 1, '1');
            ++point;
        }
    }
    out.whole = kept.substr(0, static_cast<std::size_t>(point));
    out.fraction = kept.substr(static_cast<std::size_t>(point));
    const std::size_t firstDigit = out.whole.find_first_not_of('0');
    out.whole.erase(0, firstDigit == std::string::npos ? out.whole.size() : firstDigit);
    if (out.whole.empty() && out.fraction.find_first_not_of('0') == std::string::npos) out.negative = false;
    return out;
}

}  // namespace

std::string StatisticsEligibleText(double eligible) {
    const double hundredths = BasicInt(eligible * 100) - 100 * BasicInt(eligible);
    if (hundredths < 1) {
        const DecimalDigits d = RoundDecimal(eligible, 0);
        // A value that rounds to 0 still shows a digit, so that the cell never reads "1/ = ...".
        return (d.negative ? "-" : "") + (d.whole.empty() ? std::string("0") : d.whole);
    }
    DecimalDigits d = RoundDecimal(eligible, 2);
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
    std::string text = (d.negative ? "-" : "") + d.whole;
    if (!d.fraction.empty()) text += "." + d.fraction;
    return text.empty() ? "0" : text;
}

std::string StatisticsRatioText(double ratio) {
    const DecimalDigits d = RoundDecimal(ratio, 4);
    return (d.negative ? "-" : "") + d.whole + "." + d.fraction;
}

std::string StatisticsCellText(double taken, double eligible) {
    if (eligible == 0) return {};
    return PlainDoubleText(taken) + "/" + StatisticsEligibleText(eligible) + " = " +
           StatisticsRatioText(taken / eligible);
}

}  // namespace veltrano
