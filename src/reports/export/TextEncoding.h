#pragma once
// The single-byte text form of the exported files: stored texts are UTF-8, the files are
// Windows-1252.

#include <string>
#include <string_view>

namespace veltrano {

// What becomes of a character that Windows-1252 cannot hold.
enum class Unmappable {
    QuestionMark,        // "?" (the spreadsheet file)
    CharacterReference,  // a decimal numeric character reference such as "&#263;" (the HTML page)
};

// `utf8` as Windows-1252 bytes: ASCII and U+00A0..U+00FF as their own byte, the 27 characters of
// the 0x80-0x9F block (the euro sign, curly quotes, dashes ...) as theirs. Any other character,
// the C1 control characters included, is handled as `how` says; a byte that does not belong to a
// well-formed UTF-8 sequence becomes "?" in either case. Never fails.
std::string ToWindows1252(std::string_view utf8, Unmappable how);

}  // namespace veltrano
