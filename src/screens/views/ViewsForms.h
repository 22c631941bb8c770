#pragma once
// The calendar views and tabulations, made openable by name.

namespace veltrano {

struct ShellContext;
struct ReportContext;

// Registers frmShowVacationEtc and frmShowDates with the window host; their Print buttons print
// through `reports`, the program's one report context.
void RegisterViewsForms(ShellContext& ctx, ReportContext& reports);

}  // namespace veltrano
