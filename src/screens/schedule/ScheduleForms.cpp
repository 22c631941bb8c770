#include "screens/schedule/ScheduleForms.h"

#include "engine/generate/GenerationRun.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/frmDisplayPreSchedule.h"
#include "screens/schedule/frmSchedulingOptions.h"

namespace veltrano {

void RegisterScheduleForms(ScheduleContext& sc) {
    ShellContext& ctx = sc.ctx;
    ctx.host.registerForm("frmSchedulingOptions", [&sc] { return new frmSchedulingOptions(sc); });
    ctx.host.registerForm("frmDisplayPreSchedule", [&sc] { return new frmDisplayPreSchedule(sc, [] { return 1; }); });
    sc.startScheduling = [](MonthSession& session, Questions& questions) {
        return StartScheduling(session, questions);
    };
    // Every check and run of the month reports to the create-schedule window's list, also when
    // another window started it; with the window unloaded the lines go nowhere.
    sc.session.showProgress = [&ctx](const std::string& line) {
        if (auto* w = ctx.host.loaded<frmSchedulingOptions>("frmSchedulingOptions")) w->ShowProgress(line);
    };
}

}  // namespace veltrano
