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

// ---- Names isolated in a row of columns ----------------------------------------------------------
// A row that lines names up in columns is laid out left to right. A name written right to left
// (שרה לוי, محمد) would draw the blanks and numbers after it into its own run and move them, so
// such a name is wrapped in FIRST STRONG ISOLATE (U+2068) ... POP DIRECTIONAL ISOLATE (U+2069),
// which keeps its direction inside it. The marks draw nothing and take no column (CharColumns).

namespace veltrano {

// `name` between U+2068 and U+2069 when it holds a right-to-left letter or a mark that sets a
// direction explicitly; any other name unchanged, so a row of left-to-right names reads exactly as
// before. The name's own marks are balanced inside the isolate, so none of them can end it early or
// keep it open: a closing mark with nothing open to close is left out, and an isolate the name opens
// and never closes is closed at its end. A malformed UTF-8 byte counts as no letter.
std::u32string IsolatedName(std::u32string_view name);
// The same for UTF-8 text.
std::string IsolatedNameUtf8(std::string_view name);

// `name` cut and filled with blanks to exactly `width` columns as PadToColumns does, what is left of
// the name isolated as IsolatedName does (the blanks stay outside the isolate).
std::u32string PadIsolatedName(std::u32string_view name, int width);

}  // namespace veltrano
