#pragma once
// The schedule creation, review and rescheduling windows, made openable by name.

namespace veltrano {

struct ScheduleContext;

// Registers the schedule windows with the window host (frmSchedulingOptions, frmAcceptSchedule),
// routes the month session's progress log to the create-schedule window's list while it is
// loaded, and gives the context its scheduling run. `sc` must outlive every window it registers.
void RegisterScheduleForms(ScheduleContext& sc);

}  // namespace veltrano
