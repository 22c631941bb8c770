#pragma once
// Small steps the listing printouts share: the column unit, the report font with bold off, texts
// placed on the current line, the dotted leader and the fitting of a text to its column.

#include <string>
#include <string_view>

#include "common/BasicMath.h"
#include "common/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/printer/TextFit.h"

namespace veltrano::listing_printing {

// The printable width taken to a whole number, divided by `k`, taken to a whole number again
// (halves to even): the listings place their columns at multiples of it.
inline double ColumnUnit(double width, int k) {
    return RoundHalfEven(RoundHalfEven(width) / k);
}

// The printable width and height, 0 when the printer cannot tell (its failure stays pending).
inline double PrintableWidth(Printer& p) {
    auto w = p.printableWidth();
    return w ? *w : 0;
}
inline double PrintableHeight(Printer& p) {
    auto h = p.printableHeight();
    return h ? *h : 0;
}

// The report font at `size`, never bold.
inline void SetFont(ReportContext& ctx, double size) {
    Printer& p = ctx.print.printer;
    p.setFontName(ctx.print.sPrinterFontName);
    p.setFontSize(size);
    p.setFontBold(false);
}

// Prints `text` at `x` on the current line, then stays on it or ends it.
inline void PrintAt(Printer& p, double x, std::string_view text, PrintEnd end = PrintEnd::StayOnLine) {
    p.setX(x);
    p.print(text, end);
}

// Prints "." from `from`, staying on the line, for as long as `end` is right of the print position;
// the line's texts are printed over the dots afterwards.
inline void Leader(Printer& p, double from, double end) {
    p.setX(from);
    while (end > p.x()) {
        const double before = p.x();
        if (!p.print(".", PrintEnd::StayOnLine) || p.x() <= before) return;  // failed, or a dot of no width
    }
}

// The list of a daily or weekly schedule as its document's name ends: kind 1 by people, kind 2 by
// call/work types ("/" can stand in no file name).
inline std::string ListName(int nListKind) {
    return nListKind == 1 ? " by people" : nListKind == 2 ? " by call types" : "";
}

// Cuts `text` from the right, one character at a time, while it is at least `limit` wide in the
// current font; stops at the empty text.
inline std::string Fit(Printer& p, std::string text, double limit) {
    while (!text.empty() && p.textWidth(text) >= limit) DropLastCharacter(text);
    return text;
}

// `text` cut from the right so that, printed at `x`, it ends at least two blanks before `next`,
// where the next column (or the page's edge) begins: a long name never runs into the next column.
inline std::string FitColumn(Printer& p, double x, double next, const std::string& text) {
    return Fit(p, text, next - x - p.textWidth("  "));
}

// Prints `text` at `x`, cut by FitColumn to end two blanks before `next`.
inline void PrintInColumn(Printer& p, double x, double next, const std::string& text,
                          PrintEnd end = PrintEnd::StayOnLine) {
    PrintAt(p, x, FitColumn(p, x, next, text), end);
}

// What a listing's title ends with on page `page`: nothing on the first page, " Page " and the
// number from the second on.
inline std::string PageMark(int page) {
    return page > 1 ? " Page " + std::to_string(page) : std::string();
}

}  // namespace veltrano::listing_printing
