/*
 * Registers each setup window's factory with the shell's form host under the window's class name,
 * so the host can build a window from its name alone.
 */
#include "screens/setup/SetupForms.h"

#include "screens/setup/frmAdvancedSetup.h"
#include "screens/setup/frmAlwaysNeverAssign.h"
#include "screens/setup/frmCompatibleCallTypes.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/setup/frmEnterTemporaryCallTypeDates.h"
#include "screens/setup/frmEnterTemporaryPeopleDates.h"
#include "screens/setup/frmFormat.h"
#include "screens/setup/frmGroupData.h"
#include "screens/setup/frmHolidays.h"
#include "screens/setup/frmLinkDemo.h"
#include "screens/setup/frmPeople.h"
#include "screens/setup/frmSpecialLinks.h"
#include "screens/setup/frmSubsets.h"
#include "screens/setup/frmSuggestedValues.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"

namespace veltrano {

// Each of the fourteen factories captures ctx by reference and builds a new window from it every
// time it is called, so ctx must stay alive as long as the host may call them.
void RegisterSetupForms(ShellContext& ctx) {
    ctx.host.registerForm("frmEnterCallTypes", [&ctx] { return new frmEnterCallTypes(ctx); });
    ctx.host.registerForm("frmGroupData", [&ctx] { return new frmGroupData(ctx); });
    ctx.host.registerForm("frmHolidays", [&ctx] { return new frmHolidays(ctx); });
    ctx.host.registerForm("frmFormat", [&ctx] { return new frmFormat(ctx); });
    ctx.host.registerForm("frmPeople", [&ctx] { return new frmPeople(ctx); });
    ctx.host.registerForm("frmEnterTemporaryPeopleDates", [&ctx] { return new frmEnterTemporaryPeopleDates(ctx); });
    ctx.host.registerForm("frmEnterTemporaryCallTypeDates", [&ctx] { return new frmEnterTemporaryCallTypeDates(ctx); });
    ctx.host.registerForm("frmSubsets", [&ctx] { return new frmSubsets(ctx); });
    ctx.host.registerForm("frmCompatibleCallTypes", [&ctx] { return new frmCompatibleCallTypes(ctx); });
    ctx.host.registerForm("frmAlwaysNeverAssign", [&ctx] { return new frmAlwaysNeverAssign(ctx); });
    ctx.host.registerForm("frmSpecialLinks", [&ctx] { return new frmSpecialLinks(ctx); });
    ctx.host.registerForm("frmAdvancedSetup", [&ctx] { return new frmAdvancedSetup(ctx); });
    ctx.host.registerForm("frmSuggestedValues", [&ctx] { return new frmSuggestedValues(ctx); });
    ctx.host.registerForm("frmLinkDemo", [&ctx] { return new frmLinkDemo(ctx); });
}

}  // namespace veltrano
