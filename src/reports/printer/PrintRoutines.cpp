#include "reports/printer/PrintRoutines.h"

namespace veltrano {

void ShowPrinterError(PrintContext& pc) {
    pc.bPrintAborted = true;
    const std::string text =
        "Veltrano has received an error from the printer.\n\rError description = " + pc.printer.error().text;
    pc.questions.message(text, "Veltrano - Printer Error", Questions::OkOnly);
}

bool PrinterStepFailed(PrintContext& pc) {
    if (!pc.printer.failed()) return false;
    ShowPrinterError(pc);
    pc.printer.clearError();
    return true;
}

void GetPrinterFont(PrintContext& pc) {
    Printer& printer = pc.printer;
    auto current = printer.fontName();
    PrinterStepFailed(pc);
    if (pc.bPrintAborted || !current) return;
    pc.sPrinterFontName = *current;

    const std::string stored = pc.settings.get(kFontsSection, kSchedulePrinterFontKey, *current);
    if (stored == *current) return;

    auto count = printer.fontCount();
    PrinterStepFailed(pc);
    const int n = count ? *count : 0;
    for (int i = 0; i < n && !pc.bPrintAborted; ++i) {
        auto name = printer.fontNameAt(i);
        // A name that cannot be read is no evidence that the printer offers the stored font.
        if (PrinterStepFailed(pc) || !name) continue;
        if (*name == stored) {
            pc.sPrinterFontName = stored;
            return;
        }
    }
}

void SetPrinterMonochrome(PrintContext& pc) {
    if (!pc.printer.setColorMode(ColorMode::Monochrome) && pc.printer.error().number != Printer::kPageBegunError) {
        ShowPrinterError(pc);
    }
    pc.printer.clearError();
}

void PrinterNewPage(PrintContext& pc) {
    pc.printer.newPage();
    PrinterStepFailed(pc);
}

void EndPrintJob(PrintContext& pc) {
    // A failure that no guarded step reported would otherwise block the ending and vanish; the
    // user learns of it here, and the pages printed so far still go out.
    PrinterStepFailed(pc);
    pc.printer.endDocument();
    PrinterStepFailed(pc);
}

}  // namespace veltrano
