/*
 * Turns stored UTF-8 text into Windows-1252 bytes, tests whether it fits that set, and cleans it
 * as UTF-8. All three functions walk the text with DecodeUtf8 and advance by each decoded length.
 * They share ByteOf and IsC1Control, so they agree on which characters keep a byte and which
 * become "?".
 */
#include "reports/export/TextEncoding.h"

#include <array>
#include <cstdint>

#include "common/Utf8Text.h"

namespace veltrano {

namespace {

// The characters of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighBlock = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of `c`, or -1 when Windows-1252 has none.
int ByteOf(char32_t c) {
    // ASCII and 0xA0..0xFF keep their own value. Anything else is looked up in the 32-entry table,
    // and the position i found gives byte 0x80 + i.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i)
        if (kHighBlock[i] != 0 && kHighBlock[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

bool IsC1Control(char32_t c) {
    return c >= 0x80 && c <= 0x9F;
}

}  // namespace

bool FitsWindows1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Utf8Char c = DecodeUtf8(utf8, pos);
        pos += c.length;
        // Returns false at the first well-formed character that has no byte and is not a C1
        // control; empty text gives true.
        if (c.valid && ByteOf(c.code) < 0 && !IsC1Control(c.code)) return false;
    }
    return true;
}

std::string CleanUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Utf8Char c = DecodeUtf8(utf8, pos);
        // The substring is taken before pos advances, so it copies the character's own bytes
        // unchanged.
        out += !c.valid || IsC1Control(c.code) ? std::string_view("?") : utf8.substr(pos, c.length);
        pos += c.length;
    }
    return out;
}

std::string ToWindows1252(std::string_view utf8, Unmappable how) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Each loop advances only by the decoded length.
        const Utf8Char read = DecodeUtf8(utf8, pos);
        pos += read.length;
        const char32_t c = read.code;
        if (!read.valid) {
            out += '?';
        } else if (const int b = ByteOf(c); b >= 0) {
            out += static_cast<char>(b);
        } else if (how == Unmappable::CharacterReference && !IsC1Control(c)) {
            // A browser reads a reference to 128..159 as the Windows-1252 character of that byte,
            // so the C1 controls go out as "?" here too.
            out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
        } else {
            out += '?';
        }
    }
    return out;
}

}  // namespace veltrano
