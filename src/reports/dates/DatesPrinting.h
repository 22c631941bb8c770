#pragma once
// Small steps the two request printouts share: the report font, texts placed on the current line
// or centred on the page, and the footer above the bottom of the page.

#include <string>
#include <string_view>

#include "common/BasicMath.h"
#include "reports/ReportContext.h"
#include "reports/printer/TextFit.h"

namespace veltrano::dates_printing {

// The printable width and height, 0 when the printer cannot tell (its failure stays pending).
inline double PrintableWidth(Printer& p) {
    auto w = p.printableWidth();
    return w ? *w : 0;
}
inline double PrintableHeight(Printer& p) {
    auto h = p.printableHeight();
    return h ? *h : 0;
}

// The report font at `size`, bold or regular.
inline void SetFont(ReportContext& ctx, double size, bool bold) {
    Printer& p = ctx.print.printer;
    p.setFontName(ctx.print.sPrinterFontName);
    p.setFontSize(size);
    p.setFontBold(bold);
}

// Prints `text` at `x` on the current line, then stays on it or ends it.
inline void PrintAt(Printer& p, double x, std::string_view text, PrintEnd end = PrintEnd::StayOnLine) {
    p.setX(x);
    p.print(text, end);
}

// Prints `text` on a line of its own, centred on a page `width` wide: its left edge at half of
// what the rounded text width leaves. A text wider than the page is first cut at its end, so that
// it never starts left of the margin.
inline void PrintCentred(Printer& p, double width, std::string_view whole) {
    const std::string text = FitToWidth(p, std::string(whole), width);
    PrintAt(p, (width - RoundHalfEven(p.textWidth(text))) / 2, text, PrintEnd::NewLine);
}

// The footer: centred, its top at H - L - 1.
inline void PrintFooter(Printer& p, double width, double H, double L, std::string_view text) {
    p.setY(H - L - 1);
    PrintCentred(p, width, text);
}

}  // namespace veltrano::dates_printing
