/*
 * Checks the numeric helpers: half-even rounding, both whole and to a number of decimals, floor
 * division and modulo, BASIC-style truncation, Val parsing of number prefixes, and number text
 * with its sign position.
 */
#include "common/BasicMath.h"
#include "common/NumberText.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Exact halves go to the even neighbour (2.5 gives 2, 3.5 gives 4); non-halves such as 9.75 or
    // 2.5001 round normally.
    struct Case { double in, out; } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {9.75, 10},
        {28.5, 28},
        {2.4999, 2},
        {2.5001, 3},
        {-2.6, -3},
        {7, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(RoundHalfEven, ToDecimalsDecidesOnTheDecimalValue) {
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.375, 2), 0.38);
    // 0.125 gives 0.12 and 0.375 gives 0.38 because the hundredths digit goes even. 1.005 gives
    // 1.0 for the same reason.
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.005, 2), 1.0);
}

TEST(FloorDivision, RoundsTowardMinusInfinity) {
    EXPECT_EQ(FloorDiv(7, 2), 3);
    // -7/2 is -3.5, which floors to -4. FloorMod(-1, 7) is -1 - 7*(-1), which is 6.
    EXPECT_EQ(FloorDiv(-7, 2), -4);
    EXPECT_EQ(FloorDiv(-1, 7), -1);
    EXPECT_EQ(FloorMod(-1, 7), 6);
    EXPECT_EQ(FloorMod(13, 7), 6);
    // BasicInt floors rather than truncates, so -1.5 gives -2.
    EXPECT_EQ(BasicInt(-1.5), -2);
    EXPECT_EQ(BasicInt(1.9), 1);
}

TEST(Val, ReadsTheLongestNumberPrefixLikeBasic) {
    // Blanks inside a number are skipped ("1 2 3" gives 123), and parsing stops at the first
    // character that cannot continue it ("3-4" gives 3). D works as an exponent letter, &H reads
    // hex and &O reads octal.
    struct Case { const char* in; double out; } cases[] = {
        {"", 0},
        {"abc", 0},
        {" 5", 5},
        {"-5", -5},
        {"1 2 3", 123},
        {"12abc", 12},
        {" 2.5", 2.5},
        {".5", 0.5},
        {"1e3", 1000},
        {"1D2", 100},
        {"1e", 1},
        {"&H1F", 31},
        {"&O17", 15},
        {"+7", 7},
        {"-", 0},
        {"3-4", 3},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << '"' << c.in << '"';
    EXPECT_EQ(ValInt(" 2.5"), 2);
    // An out-of-range value saturates at the int maximum instead of wrapping.
    EXPECT_EQ(ValInt("1e20"), 2147483647);
}

TEST(NumberText, SignPositionAndPlain) {
    // Non-negative values keep a blank where the sign goes, and a leading zero before the point is
    // dropped (0.5 gives " .5").
    EXPECT_EQ(NumText(std::int64_t{5}), " 5");
    EXPECT_EQ(NumText(std::int64_t{0}), " 0");
    EXPECT_EQ(NumText(std::int64_t{-5}), "-5");
    EXPECT_EQ(PlainNum(42), "42");
    EXPECT_EQ(NumText(2.5), " 2.5");
    EXPECT_EQ(NumText(0.5), " .5");
    EXPECT_EQ(NumText(-0.25), "-.25");
    EXPECT_EQ(NumText(3.0), " 3");
}

}  // namespace
}  // namespace veltrano
