/*
 * Registers the four shell windows with the window host under their names, each as a factory that
 * builds a new window when called. Three of the factories capture ctx by reference, so ctx must
 * outlive every call to them.
 */
#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "platform/Registry.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"
#include "shell/frmLogin.h"
#include "shell/frmSplash.h"
#include "shell/frmVT00_Menu.h"
#include "shell/frmVT01_About.h"
#include "store/DataStore.h"

namespace veltrano {

void RegisterShellForms(ShellContext& ctx) {
    ctx.host.registerForm("frmSplash", [] { return new frmSplash; });
    ctx.host.registerForm("frmLogin", [&ctx] { return new frmLogin(ctx.store, ctx.settings, ctx.questions); });
    ctx.host.registerForm("frmVT00_Menu", [&ctx] { return new frmVT00_Menu(ctx); });
    ctx.host.registerForm("frmVT01_About", [&ctx] { return new frmVT01_About(ctx.questions, ctx.registry); });
}

}  // namespace veltrano
