#include <gtest/gtest.h>

#include <string_view>

#include "common/Utf8Text.h"

namespace veltrano {
namespace {

// Only a well-formed sequence is read as a character; anything else is one byte, read as U+FFFD.
TEST(Utf8DecodeTest, ReadsWellFormedSequencesAndEveryOtherByteAlone) {
    const struct {
        std::string_view text;
        char32_t code;
        std::size_t length;
        bool valid;
    } cases[] = {
        {"A", U'A', 1, true},
        {"\xC3\xA9", U'é', 2, true},
        {"\xD7\x90", U'א', 2, true},
        {"\xE6\x9D\x8E", U'李', 3, true},
        {"\xF0\x90\xA4\x80", U'\U00010900', 4, true},
        {"\xD7"
         "A",
         U'\uFFFD', 1, false},                          // a lead byte whose continuation is missing
        {"\xD7", U'\uFFFD', 1, false},                  // a lead byte at the end of the text
        {"\x90", U'\uFFFD', 1, false},                  // a stray continuation byte
        {"\xC0\x80", U'\uFFFD', 1, false},              // an overlong form
        {"\xE0\x98\x90", U'\uFFFD', 1, false},          // an overlong form of a three-byte character
        {"\xED\xA0\x80", U'\uFFFD', 1, false},          // a surrogate
        {"\xF4\x90\x80\x80", U'\uFFFD', 1, false},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", U'\uFFFD', 1, false},  // no lead byte of any length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        const Utf8Char read = DecodeUtf8(c.text, 0);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.length, c.length);
        EXPECT_EQ(read.valid, c.valid);
    }
}

}  // namespace
}  // namespace veltrano
