#include "reports/printer/PrintRequest.h"

namespace veltrano {

std::vector<PrintStep> PlanPrintRequest(int itemCount, bool singleDocument) {
    std::vector<PrintStep> plan;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0) plan.push_back({singleDocument ? PrintStep::NewPage : PrintStep::EndJob, 0});
        plan.push_back({PrintStep::Item, i});
    }
    plan.push_back({PrintStep::EndJob, 0});
    return plan;
}

Status RunPrintRequest(PrintContext& pc, std::span<const PrintItem> items, bool singleDocument,
                       std::string_view wholeName) {
    PrintRequestScope request(pc.printer);
    if (singleDocument && items.size() > 1 && !wholeName.empty()) pc.printer.holdDocumentName(wholeName);
    pc.bPrintAborted = false;
    const std::vector<PrintStep> plan = PlanPrintRequest(static_cast<int>(items.size()), singleDocument);
    // The last step is the closing end of job, run below whatever happened before it.
    const std::size_t body = plan.size() - 1;
    Status result;
    // Each item clears the flag when it starts, so the flag is tested before every step: once a
    // failure has been shown, nothing more is printed (and no second message comes).
    for (std::size_t i = 0; i < body && !pc.bPrintAborted; ++i) {
        const PrintStep& step = plan[i];
        if (step.kind == PrintStep::Item) {
            result = items[static_cast<std::size_t>(step.item)]();
            if (!result) break;
        } else if (step.kind == PrintStep::NewPage) {
            PrinterNewPage(pc);
        } else {
            EndPrintJob(pc);
        }
    }
    EndPrintJob(pc);
    return result;
}

}  // namespace veltrano
