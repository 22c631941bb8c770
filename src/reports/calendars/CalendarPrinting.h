#pragma once
// Small steps the calendar printouts share. Every printer operation of a calendar is guarded: a
// failure is shown once through ShowPrinterError (bPrintAborted set) and the step answers false,
// after which the printout returns.

#include <string>
#include <string_view>

#include "reports/ReportContext.h"

namespace veltrano::calendar_printing {

// The report font at `size`.
inline void SetFont(ReportContext& ctx, double size) {
    ctx.print.printer.setFontName(ctx.print.sPrinterFontName);
    ctx.print.printer.setFontSize(size);
}

// Prints `text` at (x, y) in the report font at `size`, then ends the line or stays on it.
inline bool PlaceText(ReportContext& ctx, double x, double y, double size, std::string_view text,
                      PrintEnd end = PrintEnd::NewLine) {
    Printer& p = ctx.print.printer;
    SetFont(ctx, size);
    p.setX(x);
    p.setY(y);
    p.print(text, end);
    return !PrinterStepFailed(ctx.print);
}

inline bool DrawLine(ReportContext& ctx, double x1, double y1, double x2, double y2) {
    ctx.print.printer.line(x1, y1, x2, y2);
    return !PrinterStepFailed(ctx.print);
}

// The width of `text` in the report font at `size` (0 once the printer has failed).
inline double Measure(ReportContext& ctx, double size, std::string_view text) {
    SetFont(ctx, size);
    return ctx.print.printer.textWidth(text);
}

// Removes the last character of UTF-8 text (all of its bytes), so that a cut never leaves half a
// character behind.
inline void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0u) != 0x80u) return;  // not a continuation byte: the character's first byte
    }
}

// A title `head` + `name` + `tail` in the printer's current font, cut to at most `room` points:
// the name loses characters from its end first, then the head; the tail (a page number, say)
// always stays whole.
inline std::string FitTitle(Printer& p, std::string head, std::string name, std::string_view tail, double room) {
    const auto whole = [&] { return head + name + std::string(tail); };
    while (!name.empty() && p.textWidth(whole()) > room) DropLastCharacter(name);
    while (!head.empty() && p.textWidth(whole()) > room) DropLastCharacter(head);
    return whole();
}

// The number of UTF-8 characters in `text`.
inline std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u ? 1 : 0;
    return n;
}

// The length in bytes of the UTF-8 character that starts at `at`.
inline std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0u) == 0x80u) ++n;
    return n;
}

}  // namespace veltrano::calendar_printing
