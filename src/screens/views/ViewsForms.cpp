/*
 * Registers four calendar windows with the host by name; the host calls each factory for a new
 * window around the shared context.
 */
#include "screens/views/ViewsForms.h"

#include "reports/ReportContext.h"
#include "screens/views/frmDisplaySchedule.h"
#include "screens/views/frmExsched.h"
#include "screens/views/frmShowDates.h"
#include "screens/views/frmShowVacationEtc.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterViewsForms(ShellContext& ctx) {
    // The two tabulations also get ctx.reports for their printing.
    ctx.host.registerForm("frmShowVacationEtc", [&ctx] { return new frmShowVacationEtc(ctx, ctx.reports); });
    ctx.host.registerForm("frmShowDates", [&ctx] { return new frmShowDates(ctx, ctx.reports); });
    // frmExsched and frmDisplaySchedule take only the context.
    ctx.host.registerForm("frmExsched", [&ctx] { return new frmExsched(ctx); });
    ctx.host.registerForm("frmDisplaySchedule", [&ctx] { return new frmDisplaySchedule(ctx); });
}

}  // namespace veltrano
