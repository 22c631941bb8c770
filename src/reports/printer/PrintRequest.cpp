#include "reports/printer/PrintRequest.h"

namespace veltrano {

Status RunPrintRequest(PrintContext& pc, std::span<const PrintItem> items, bool singleDocument,
                       std::string_view wholeName) {
    PrintRequestScope request(pc.printer);
    if (singleDocument && items.size() > 1 && !wholeName.empty()) pc.printer.holdDocumentName(wholeName);
    pc.bPrintAborted = false;
    Status result;
    for (std::size_t i = 0; i < items.size() && !pc.bPrintAborted; ++i) {
        if (i > 0) {
            if (singleDocument) {
                PrinterNewPage(pc);
                if (pc.bPrintAborted) break;
            } else {
                EndPrintJob(pc);
            }
        }
        result = items[i]();
        if (!result) break;
    }
    EndPrintJob(pc);
    return result;
}

}  // namespace veltrano
