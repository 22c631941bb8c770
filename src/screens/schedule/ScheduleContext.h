#pragma once
// What the schedule creation, review, rescheduling and statistics windows share: the shell's
// services and the one month session that a generated schedule lives in from its run until it is
// accepted or dropped. One object per run of the program (and per test), made in main.cpp.

#include <functional>

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/ShellContext.h"

namespace veltrano {

struct ScheduleContext {
    // The form opener reads the schedule screens' state from this session while the context lives.
    explicit ScheduleContext(ShellContext& shell)
        : ctx(shell), session(shell.store, shell.app.tables, shell.clock, shell.app.random) {
        ctx.forms.followSession(&session);
    }
    ~ScheduleContext() {
        if (ctx.forms.followedSession() == &session) ctx.forms.followSession(nullptr);
    }
    ScheduleContext(const ScheduleContext&) = delete;
    ScheduleContext& operator=(const ScheduleContext&) = delete;

    ShellContext& ctx;
    MonthSession session;  // the working month's model, runs and the schedule in memory
    // The generator's run of the working month (set by RegisterScheduleForms): true when it made
    // a schedule, false when it failed or its partial schedule was refused.
    std::function<Result<bool>(MonthSession&, Questions&)> startScheduling;
};

}  // namespace veltrano
