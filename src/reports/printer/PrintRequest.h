#pragma once
// One print request of a screen: its reports printed one after the other as one document (new
// pages between them) or as one job each, under the print protocol. Every request of the program
// runs through RunPrintRequest, so that a failure stops each one the same way.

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

// Clears bPrintAborted and runs the steps of PlanPrintRequest over the items. A printer failure,
// in an item or in a separator (a new page, an end of job), is shown once and stops the request:
// no later item runs. A database error stops the request too and is returned. The closing end of
// job always runs, also after a failure.
// The whole runs as one print request of the printer (Printer::beginRequest); one document of
// more than one item is named `wholeName` when that is given.
Status RunPrintRequest(PrintContext& pc, std::span<const PrintItem> items, bool singleDocument,
                       std::string_view wholeName = {});

}  // namespace veltrano
