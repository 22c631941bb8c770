#include "screens/schedule/ScheduleForms.h"

#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/frmSchedulingOptions.h"

// The generator's run entry joins the engine with the generation driver; until then SCHEDULE
// reports that the generator is not available.
#if __has_include("engine/generate/GenerationRun.h")
#include "engine/generate/GenerationRun.h"
#define VELTRANO_HAS_GENERATION_RUN 1
#endif

namespace veltrano {

void RegisterScheduleForms(ScheduleContext& sc) {
    ShellContext& ctx = sc.ctx;
    ctx.host.registerForm("frmSchedulingOptions", [&sc] { return new frmSchedulingOptions(sc); });
#ifdef VELTRANO_HAS_GENERATION_RUN
    sc.startScheduling = [](MonthSession& session, Questions& questions) {
        return StartScheduling(session, questions);
    };
#endif
    // Every check and run of the month reports to the create-schedule window's list, also when
    // another window started it; with the window unloaded the lines go nowhere.
    sc.session.showProgress = [&ctx](const std::string& line) {
        if (auto* w = ctx.host.loaded<frmSchedulingOptions>("frmSchedulingOptions")) w->ShowProgress(line);
    };
}

}  // namespace veltrano
