#include "screens/setup/SetupForms.h"

#include "screens/setup/frmEnterCallTypes.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterSetupForms(ShellContext& ctx) {
    ctx.host.registerForm("frmEnterCallTypes", [&ctx] { return new frmEnterCallTypes(ctx); });
}

}  // namespace veltrano
