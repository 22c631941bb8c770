/*
 * Registers frmPrintSchedule with the form host; each request builds a new window from the shell
 * context and its reports.
 */
#include "screens/output/OutputForms.h"

#include "reports/ReportContext.h"
#include "screens/output/frmPrintSchedule.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterOutputForms(ShellContext& ctx) {
    ctx.host.registerForm("frmPrintSchedule", [&ctx] { return new frmPrintSchedule(ctx, ctx.reports); });
}

}  // namespace veltrano
