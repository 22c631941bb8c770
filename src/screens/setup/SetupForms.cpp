#include "screens/setup/SetupForms.h"

#include "screens/setup/frmEnterCallTypes.h"
#include "screens/setup/frmEnterTemporaryCallTypeDates.h"
#include "screens/setup/frmEnterTemporaryPeopleDates.h"
#include "screens/setup/frmFormat.h"
#include "screens/setup/frmGroupData.h"
#include "screens/setup/frmHolidays.h"
#include "screens/setup/frmPeople.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterSetupForms(ShellContext& ctx) {
    ctx.host.registerForm("frmEnterCallTypes", [&ctx] { return new frmEnterCallTypes(ctx); });
    ctx.host.registerForm("frmGroupData", [&ctx] { return new frmGroupData(ctx); });
    ctx.host.registerForm("frmHolidays", [&ctx] { return new frmHolidays(ctx); });
    ctx.host.registerForm("frmFormat", [&ctx] { return new frmFormat(ctx); });
    ctx.host.registerForm("frmPeople", [&ctx] { return new frmPeople(ctx); });
    ctx.host.registerForm("frmEnterTemporaryPeopleDates", [&ctx] { return new frmEnterTemporaryPeopleDates(ctx); });
    ctx.host.registerForm("frmEnterTemporaryCallTypeDates", [&ctx] { return new frmEnterTemporaryCallTypeDates(ctx); });
}

}  // namespace veltrano
