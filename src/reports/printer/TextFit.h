#pragma once
// Texts cut to the room they are printed in, measured in the printer's current font: a line that
// ran past the printable area would be lost at the sheet's edge, and a centred one would start left
// of the margin. The cuts are by whole UTF-8 characters (common/Utf8Text).

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/Utf8Text.h"
#include "reports/printer/Printer.h"

namespace veltrano {

// `text` cut from its end until it is at most `room` points wide in the printer's current font.
inline std::string FitToWidth(Printer& p, std::string text, double room) {
    return CutToFit(std::move(text), [&](std::string_view t) { return p.textWidth(t) > room; });
}

// A name cut from its end until it and the two blanks kept before the next column are at most
// `room` points wide in the printer's current font: a name never runs into the column after it.
inline std::string FitToColumn(Printer& p, std::string name, double room) {
    return CutToFit(std::move(name), [&](std::string_view t) { return p.textWidth(std::string(t) + "  ") > room; });
}

// `text` as the lines it takes on a sheet `room` points wide in the printer's current font: broken
// at blanks (never inside an isolated name, U+2066..U+2069), each later line begun with `indent`
// so that it stands under its own line's start. A word wider than a line by itself is broken
// between characters. An empty text is one empty line.
std::vector<std::string> WrapToWidth(Printer& p, std::string_view text, double room, std::string_view indent);

// Prints `text` as the lines WrapToWidth makes of it in `room` points (later lines begun with a
// few blanks), each from `x` and ending its line. Without room (a printer that failed to tell its
// width) the text is printed as one line.
void PrintWrapped(Printer& p, double x, std::string_view text, double room);

// A title `head` + `name` + `tail` in the printer's current font, cut to at most `room` points:
// the name loses characters from its end first, then the head; the tail (a page number, say)
// always stays whole.
inline std::string FitTitle(Printer& p, std::string head, std::string name, std::string_view tail, double room) {
    return FitTitle(std::move(head), std::move(name), tail, [&](std::string_view t) { return p.textWidth(t) > room; });
}

// The left edge of `text` centred across `width` points in the printer's current font, never left
// of the margin; `round` takes the text's width to the report's own rounding first.
template <typename Round>
double CentredLeft(Printer& p, double width, std::string_view text, Round round) {
    return std::max(0.0, (width - round(p.textWidth(text))) / 2);
}

}  // namespace veltrano
