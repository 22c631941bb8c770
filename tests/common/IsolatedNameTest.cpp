#include <gtest/gtest.h>

#include <string>

#include "common/TextColumns.h"

namespace veltrano {
namespace {

// A name is isolated when its own direction could reorder the columns after it: a right-to-left
// letter anywhere in it, or a mark that sets a direction. Any other name is left byte for byte.
TEST(IsolatedNameTest, OnlyNamesThatCouldMoveTheirRowAreWrapped) {
    const struct {
        const char* name;
        bool isolated;
    } cases[] = {
        {"Adams", false},
        {"", false},
        {"Jovanović", false},
        {"李小龍", false},
        {"O'Brien-Smith 2", false},
        {"שרה לוי", true},
        {"محمد علي", true},
        {"Dr. שרה כהן", true},
        {"ﭏ", true},              // a Hebrew presentation form
        {"\u202EAdams", true},    // an override would reverse the rest of the row
        {"Adams\u200F", true},    // a right-to-left mark
        {"\U00010900", true},     // Phoenician, beyond the basic plane
        {"\xD7", false},          // a stray lead byte is no letter
        {"\327A list", false},    // nor is a lead byte whose continuation is missing
        {"\xD7\x90\xD7", true},   // a whole Hebrew letter before a stray byte still counts
        {"\xE0\x98\x90", false},  // an overlong form of U+0610 (Arabic) is no letter
        {"\xED\xA0\x80", false},  // nor is a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = c.isolated ? "\u2068" + std::string(c.name) + "\u2069" : std::string(c.name);
        EXPECT_EQ(IsolatedNameUtf8(c.name), expected);
    }
    EXPECT_EQ(IsolatedName(U"שרה"), U"\u2068שרה\u2069");
    EXPECT_EQ(IsolatedName(U"Adams"), U"Adams");
}

// The marks draw nothing: a listing that counts columns must not give them one, or every column
// after an isolated name would start one place late.
TEST(IsolatedNameTest, DirectionMarksTakeNoColumn) {
    for (char32_t mark : {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
        EXPECT_EQ(CharColumns(mark), 0) << std::hex << static_cast<unsigned>(mark);
    EXPECT_EQ(TextColumns(IsolatedName(U"שרה לוי")), 7);
    EXPECT_EQ(PadToColumns(IsolatedName(U"שרה לוי"), 9), U"\u2068שרה לוי\u2069  ");
}

// A name is cut and filled to its columns and only what is left of it isolated: the blanks after it
// stay outside the marks, where the row's next column expects them.
TEST(IsolatedNameTest, PaddedNameIsIsolatedWithoutItsBlanks) {
    EXPECT_EQ(PadIsolatedName(U"שרה לוי", 9), U"\u2068שרה לוי\u2069  ");
    EXPECT_EQ(PadIsolatedName(U"שרה לוי", 3), U"\u2068שרה\u2069");
    EXPECT_EQ(PadIsolatedName(U"Adams", 7), U"Adams  ");
    EXPECT_EQ(PadIsolatedName(U"", 2), U"  ");
}

}  // namespace
}  // namespace veltrano
