/*
 * Registers the backup-and-restore and tools windows with the window host by name; each factory
 * makes a new window and captures ctx by reference, so ctx must outlive the host.
 */
#include "screens/maintenance/MaintenanceForms.h"

#include "common/Clock.h"
#include "screens/maintenance/frmTools.h"
#include "screens/maintenance/frmVT04_Backup_Restore.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"

namespace veltrano {

void RegisterMaintenanceForms(ShellContext& ctx) {
    ctx.host.registerForm("frmVT04_Backup_Restore", [&ctx] { return new frmVT04_Backup_Restore(ctx, ctx.clock); });
    ctx.host.registerForm("frmTools", [&ctx] { return new frmTools(ctx); });
}

}  // namespace veltrano
