#pragma once
// Small steps the calendar printouts share. Every printer operation of a calendar is guarded: a
// failure is shown once through ShowPrinterError (bPrintAborted set) and the step answers false,
// after which the printout returns.

#include <string>
#include <string_view>

#include "common/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/printer/TextFit.h"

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

}  // namespace veltrano::calendar_printing
