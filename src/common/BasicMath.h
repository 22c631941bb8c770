#pragma once
// The arithmetic the scheduling rules rest on, kept exact so that ties fall the same way on every
// run: halves rounded to even, Int as floor, and Val reading the leading number of a text.

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double x);

// Rounds to `digits` decimals, halves to even on the decimal value as written (0.125 -> 0.12).
double RoundHalfEven(double x, int digits);

// BASIC Int: the largest whole number not above x (Int(-1.5) = -2).
double BasicInt(double x);

// Floor division and its remainder for whole numbers (FloorDiv(-1, 7) = -1, FloorMod(-1, 7) = 6).
// b must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);
std::int64_t FloorMod(std::int64_t a, std::int64_t b);

// BASIC Val: skips blanks and tabs anywhere, reads an optional sign, digits, an optional
// fraction and exponent, and stops at the first character that does not fit; "" and "abc" give 0.
// "&H1F" and "&O17" read as hexadecimal and octal.
double Val(std::string_view text);

// Val rounded half-even to a whole number, clamped to the 32-bit range.
std::int32_t ValInt(std::string_view text);

}  // namespace veltrano
