#include "screens/setup/SetupForms.h"

#include "screens/setup/frmEnterCallTypes.h"
#include "screens/setup/frmFormat.h"
#include "screens/setup/frmGroupData.h"
#include "screens/setup/frmHolidays.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterSetupForms(ShellContext& ctx) {
    ctx.host.registerForm("frmEnterCallTypes", [&ctx] { return new frmEnterCallTypes(ctx); });
    ctx.host.registerForm("frmGroupData", [&ctx] { return new frmGroupData(ctx); });
    ctx.host.registerForm("frmHolidays", [&ctx] { return new frmHolidays(ctx); });
    ctx.host.registerForm("frmFormat", [&ctx] { return new frmFormat(ctx); });
}

}  // namespace veltrano
