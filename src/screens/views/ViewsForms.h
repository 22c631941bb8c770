#pragma once
// The calendar views and tabulations, made openable by name.

namespace veltrano {

struct ShellContext;

// Registers frmShowVacationEtc and frmShowDates with the window host; their Print buttons print
// through `ctx.reports`, the program's one report context.
void RegisterViewsForms(ShellContext& ctx);

}  // namespace veltrano
