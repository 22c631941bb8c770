#pragma once
// One print request of a screen: its reports printed one after the other as one document (new
// pages between them) or as one job each, under the print protocol.

#include <functional>
#include <span>
#include <string_view>

#include "common/Result.h"
#include "reports/printer/PrintRoutines.h"

namespace veltrano {

// One report of a request. It clears bPrintAborted at its start and leaves it set after a printer
// failure; a database error comes back as its Status.
using PrintItem = std::function<Status()>;

// Clears bPrintAborted and prints the items in order while the flag stays clear, separating them
// by PrinterNewPage (`singleDocument`) or EndPrintJob; ends with EndPrintJob in every case, also
// after a printer failure or a database error. A database error stops the request and is returned.
// The whole runs as one print request of the printer (Printer::beginRequest); one document of
// more than one item is named `wholeName` when that is given.
Status RunPrintRequest(PrintContext& pc, std::span<const PrintItem> items, bool singleDocument,
                       std::string_view wholeName = {});

}  // namespace veltrano
