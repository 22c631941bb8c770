#pragma once
// The print protocol shared by every printout: the font name every report prints in, the abort
// flag that stops a print request, and the five small routines around the printer.
//
// A request: the calling screen sets sPrinterFontName, calls its reports one after the other
// (each clears bPrintAborted, calls SetPrinterMonochrome and stops when the flag is set), tests
// bPrintAborted between them, joins them with PrinterNewPage or separates them with EndPrintJob,
// and ends with EndPrintJob in every case. A report never ends the job itself.

#include <string>

#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "reports/printer/Printer.h"

namespace veltrano {

// Where the printer font name is stored (written by the reports window).
inline constexpr const char* kFontsSection = "Fonts";
inline constexpr const char* kSchedulePrinterFontKey = "SchedulePrinterFont";

// The print state of the program and the services the printouts reach the user and the printer by.
struct PrintContext {
    Printer& printer;
    Questions& questions;
    const SettingsStore& settings;
    std::string sPrinterFontName;  // the font name of every printed text
    bool bPrintAborted = false;    // set by ShowPrinterError; cleared by each report at its start
};

// Sets sPrinterFontName to the stored printer font when the printer offers a font of exactly that
// name, else to the printer's current font. Does nothing once bPrintAborted is set; a printer
// failure is shown (bPrintAborted set) and sPrinterFontName then keeps its value.
void GetPrinterFont(PrintContext& pc);

// Puts the printer into monochrome mode. The refusal on a page that already has output is ignored;
// any other failure is shown through ShowPrinterError. The printer's error is cleared.
void SetPrinterMonochrome(PrintContext& pc);

// Ends the current page; the next output goes to a new page of the same document. A failure is
// shown through ShowPrinterError; the printer's error is cleared.
void PrinterNewPage(PrintContext& pc);

// Sets bPrintAborted and shows the printer's current failure in the printer error box. Leaves the
// printer's error and the job as they are.
void ShowPrinterError(PrintContext& pc);

// Ends the print job (the file is written or the job handed to the printer). A failure there, or
// one the printouts left unreported, is shown through ShowPrinterError; the error is cleared.
// After an aborted report whose failure was already shown it shows nothing and leaves
// bPrintAborted as it is.
void EndPrintJob(PrintContext& pc);

// The guard of a report's guarded steps: when the printer holds a failure, shows it through
// ShowPrinterError, clears it and returns true (the report then returns); otherwise false.
bool PrinterStepFailed(PrintContext& pc);

}  // namespace veltrano
