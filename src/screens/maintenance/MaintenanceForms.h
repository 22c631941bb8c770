#pragma once
// The maintenance windows, made openable by name.

namespace veltrano {

struct ShellContext;

// Registers frmVT04_Backup_Restore with the window host.
void RegisterMaintenanceForms(ShellContext& ctx);

}  // namespace veltrano
