#pragma once
// Texts cut to the room they are printed in, measured in the printer's current font: a line that
// ran past the printable area would be lost at the sheet's edge, and a centred one would start left
// of the margin. The cuts are by whole UTF-8 characters (common/Utf8Text).

#include <algorithm>
#include <string>
#include <string_view>

#include "common/Utf8Text.h"
#include "reports/printer/Printer.h"

namespace veltrano {

// `text` cut from its end until it is at most `room` points wide in the printer's current font.
inline std::string FitToWidth(Printer& p, std::string text, double room) {
    return CutToFit(std::move(text), [&](std::string_view t) { return p.textWidth(t) > room; });
}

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
