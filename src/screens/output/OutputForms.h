#pragma once
// The reports window, made openable by name.

namespace veltrano {

struct ShellContext;

// Registers frmPrintSchedule with the window host; it prints through `ctx.reports`, the program's
// one report context.
void RegisterOutputForms(ShellContext& ctx);

}  // namespace veltrano
