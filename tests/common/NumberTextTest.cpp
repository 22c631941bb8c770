#include <gtest/gtest.h>

#include <string>

#include "common/NumberText.h"

namespace veltrano {
namespace {

TEST(NumberTextTest, PlainDoubleTextHasNoSignBlankAndFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3, "3"},
        {0.5, "0.5"},
        {12.25, "12.25"},
        {-0.5, "-0.5"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},              // the 17th digit of the sum is not shown
        {1.0 / 3, "0.333333333333333"},  // fifteen digits
        {123456789012345, "123456789012345"},
        {1e20, "1E+20"},
        {1234567.5, "1234567.5"},  // no thousands separator
    };
    for (const auto& c : cases) EXPECT_EQ(PlainDoubleText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace veltrano
