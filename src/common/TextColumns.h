#pragma once
// The columns a character takes in fixed-width text: East Asian wide and fullwidth characters (the
// Han, kana and hangul of a name such as 李小龍) take two, combining marks none, others one.

#include <string>
#include <string_view>

namespace veltrano {

// 2 for an East Asian wide or fullwidth character, 0 for a combining mark, else 1.
int CharColumns(char32_t c);

// The columns of UTF-32 text.
int TextColumns(std::u32string_view text);

// `text` cut to at most `width` columns and followed by blanks up to `width` columns exactly; a wide
// character that would straddle the last column is left out (its room is filled with a blank).
std::u32string PadToColumns(std::u32string_view text, int width);

}  // namespace veltrano
