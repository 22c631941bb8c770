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

std::vector<PrintStep> PlanPrintRequest(int itemCount, bool singleDocument) {
    std::vector<PrintStep> plan;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0) plan.push_back({singleDocument ? PrintStep::NewPage : PrintStep::EndJob, 0});
        plan.push_back({PrintStep::Item, i});
    }
    plan.push_back({PrintStep::EndJob, 0});
    return plan;
}

Status RunPrintPlan(PrintContext& pc, const std::vector<PrintStep>& plan, const std::vector<PrintItem>& items) {
    // The driver clears the flag and ends the job once at the close; the separators and the abort
    // rules between the items are run here, inside its single item.
    const std::size_t body = plan.empty() ? 0 : plan.size() - 1;  // the last step is the closing end of job
    const PrintItem whole = [&]() -> Status {
        for (std::size_t i = 0; i < body; ++i) {
            const PrintStep& step = plan[i];
            if (step.kind == PrintStep::Item) {
                if (step.item < 0 || step.item >= static_cast<int>(items.size())) continue;
                VELTRANO_TRY(items[static_cast<std::size_t>(step.item)]());
                continue;
            }
            if (pc.bPrintAborted) break;
            if (step.kind == PrintStep::NewPage)
                PrinterNewPage(pc);
            else
                EndPrintJob(pc);
        }
        return Ok();
    };
    const PrintItem request[] = {whole};
    return RunPrintRequest(pc, request, true);
}

Status RunPrintItems(PrintContext& pc, const std::vector<PrintItem>& items, bool singleDocument,
                     std::string_view wholeName) {
    PrintRequestScope request(pc.printer);
    if (singleDocument && items.size() > 1 && !wholeName.empty()) pc.printer.holdDocumentName(wholeName);
    return RunPrintPlan(pc, PlanPrintRequest(static_cast<int>(items.size()), singleDocument), items);
}

}  // namespace veltrano
