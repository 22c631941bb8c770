#include "screens/setup/SetupForms.h"

#include "screens/setup/frmAlwaysNeverAssign.h"
#include "screens/setup/frmCompatibleCallTypes.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/setup/frmSpecialLinks.h"
#include "screens/setup/frmSubsets.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterSetupForms(ShellContext& ctx) {
    ctx.host.registerForm("frmEnterCallTypes", [&ctx] { return new frmEnterCallTypes(ctx); });
    ctx.host.registerForm("frmSubsets", [&ctx] { return new frmSubsets(ctx); });
    ctx.host.registerForm("frmCompatibleCallTypes", [&ctx] { return new frmCompatibleCallTypes(ctx); });
    ctx.host.registerForm("frmAlwaysNeverAssign", [&ctx] { return new frmAlwaysNeverAssign(ctx); });
    ctx.host.registerForm("frmSpecialLinks", [&ctx] { return new frmSpecialLinks(ctx); });
}

}  // namespace veltrano
