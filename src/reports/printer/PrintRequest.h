#pragma once
// One print request of a screen: its reports printed one after the other as one document (new
// pages between them) or as one job each, under the print protocol.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "reports/printer/PrintRoutines.h"

namespace veltrano {

// One report of a request. It clears bPrintAborted at its start and leaves it set after a printer
// failure; a database error comes back as its Status.
using PrintItem = std::function<Status()>;

// Clears bPrintAborted and prints the items in order while the flag stays clear, separating them
// by PrinterNewPage (`singleDocument`) or EndPrintJob; ends with EndPrintJob in every case, also
// after a printer failure or a database error. A failed new page ends the request. A database
// error stops the request and is returned.
// The whole runs as one print request of the printer (Printer::beginRequest); one document of
// more than one item is named `wholeName` when that is given.
Status RunPrintRequest(PrintContext& pc, std::span<const PrintItem> items, bool singleDocument,
                       std::string_view wholeName = {});

// ---- the requests of the reports window ----------------------------------------------------------

// One step of a print request: an item (its index among the request's items), the separator
// between two items, or the one end of the job.
struct PrintStep {
    enum Kind { Item, NewPage, EndJob };
    Kind kind = Item;
    int item = 0;
    friend bool operator==(const PrintStep&, const PrintStep&) = default;
};

// The steps of a request of `itemCount` items: the items in order, a new page between two items
// when `singleDocument` and an end of job otherwise, and one end of job at the close.
std::vector<PrintStep> PlanPrintRequest(int itemCount, bool singleDocument);

// Runs the plan's steps through `pc` under the reports window's abort rules: bPrintAborted is
// cleared first; a separator is not reached once the flag is set (every step after it is
// skipped), but an item that follows a separator always runs, even when that separator failed
// (each report clears the flag when it starts); the closing end of job always runs. A database
// error from an item stops the request, still ending the job, and comes back.
Status RunPrintPlan(PrintContext& pc, const std::vector<PrintStep>& plan, const std::vector<PrintItem>& items);

// Items and plan together: PlanPrintRequest over the items, then RunPrintPlan, as one print request
// of the printer; one document of more than one item is named `wholeName` when that is given.
Status RunPrintItems(PrintContext& pc, const std::vector<PrintItem>& items, bool singleDocument,
                     std::string_view wholeName = {});

}  // namespace veltrano
