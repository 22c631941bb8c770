#include "screens/views/ViewsForms.h"

#include "screens/views/frmShowDates.h"
#include "screens/views/frmShowVacationEtc.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterViewsForms(ShellContext& ctx, ReportContext& reports) {
    ctx.host.registerForm("frmShowVacationEtc", [&ctx, &reports] { return new frmShowVacationEtc(ctx, reports); });
    ctx.host.registerForm("frmShowDates", [&ctx, &reports] { return new frmShowDates(ctx, reports); });
}

}  // namespace veltrano
