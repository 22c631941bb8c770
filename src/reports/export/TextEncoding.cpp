#include "reports/export/TextEncoding.h"

#include <array>
#include <cstdint>

namespace veltrano {

namespace {

// The characters of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighBlock = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of `c`, or -1 when Windows-1252 has none.
int ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i)
        if (kHighBlock[i] != 0 && kHighBlock[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one well-formed UTF-8 sequence at `pos`; returns its length, or 0 when the bytes there
// are not one (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t Decode(std::string_view s, std::size_t pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b0 = byte(pos);
    std::size_t len = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, c = b0 & 0x1F, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, c = b0 & 0x0F, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, c = b0 & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const std::uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    out = c;
    return len;
}

bool IsC1Control(char32_t c) {
    return c >= 0x80 && c <= 0x9F;
}

}  // namespace

bool FitsWindows1252(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t len = Decode(utf8, pos, c);
        if (len == 0) {
            ++pos;
            continue;
        }
        pos += len;
        if (ByteOf(c) < 0 && !IsC1Control(c)) return false;
    }
    return true;
}

std::string CleanUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t len = Decode(utf8, pos, c);
        if (len == 0 || IsC1Control(c)) {
            out += '?';
            pos += len == 0 ? 1 : len;
            continue;
        }
        out += utf8.substr(pos, len);
        pos += len;
    }
    return out;
}

std::string ToWindows1252(std::string_view utf8, Unmappable how) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        const std::size_t len = Decode(utf8, pos, c);
        if (len == 0) {
            out += '?';
            ++pos;
            continue;
        }
        pos += len;
        if (const int b = ByteOf(c); b >= 0) {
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
