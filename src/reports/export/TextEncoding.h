#pragma once
// The text forms of the exported files: stored texts are UTF-8; the files are Windows-1252, and the
// spreadsheet file is UTF-8 with a byte-order mark when a name has a character Windows-1252 lacks.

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

// Whether ToWindows1252 keeps every character of `utf8`: true unless the text holds a well-formed
// character other than a C1 control that Windows-1252 lacks (the C1 controls and broken bytes
// become "?" in every form, so they never call for another one).
bool FitsWindows1252(std::string_view utf8);

// `utf8` as well-formed UTF-8: a byte that does not belong to a well-formed sequence, and a C1
// control, becomes "?" as ToWindows1252 makes it; every other character stays as it is.
std::string CleanUtf8(std::string_view utf8);

}  // namespace veltrano
