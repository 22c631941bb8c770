#include "screens/schedule/ScheduleForms.h"

#include "common/Questions.h"
#include "engine/generate/GenerationRun.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/frmAcceptSchedule.h"
#include "screens/schedule/frmCallType.h"
#include "screens/schedule/frmDisplayPreSchedule.h"
#include "screens/schedule/frmEdata.h"
#include "screens/schedule/frmEditSchedule.h"
#include "screens/schedule/frmReschedule.h"
#include "screens/schedule/frmSchedulingOptions.h"
#include "screens/schedule/frmShowStats.h"
#include "shell/QtFormHost.h"

namespace veltrano {

void RegisterScheduleForms(ScheduleContext& sc) {
    ShellContext& ctx = sc.ctx;
    ctx.host.registerForm("frmSchedulingOptions", [&sc] { return new frmSchedulingOptions(sc); });
    ctx.host.registerForm("frmAcceptSchedule", [&sc] { return new frmAcceptSchedule(sc); });
    ctx.host.registerForm("frmEditSchedule", [&sc] { return new frmEditSchedule(sc); });
    ctx.host.registerForm("frmReschedule", [&sc] { return new frmReschedule(sc); });
    ctx.host.registerForm("frmEdata", [&sc] { return new frmEdata(sc); });
    ctx.host.registerForm("frmCallType", [&sc] { return new frmCallType(sc); });
    // The pre-schedule display shows the view the request calendar asked for last.
    ctx.host.registerForm("frmDisplayPreSchedule", [&sc] {
        return new frmDisplayPreSchedule(sc, [&ctx = sc.ctx] {
            const frmEdata* requests = ctx.host.loaded<frmEdata>("frmEdata");
            return requests ? requests->nRequestPreSchedule : 0;
        });
    });
    ctx.host.registerForm("frmShowStats", [&sc] { return new frmShowStats(sc); });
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
