#pragma once
// A random group of March 2025 written into a fresh store and given the generator's first run of
// the month, "today" 10 February 2025, as the tests of whole generated months run it.

#include <gtest/gtest.h>

#include <optional>

#include "engine/ModelTestSupport.h"
#include "engine/generate/GenerationRun.h"
#include "support/GroupBuilder.h"
#include "support/RandomGroup.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {

struct RandomGroupRun {
    // Writes `g` into the store; a failure there fails the test (check HasFatalFailure after).
    explicit RandomGroupRun(const RandomGroup& g) {
        g.writeTo(builder);
        builder.load();
    }

    // Runs the generator once: whether a schedule was made, or the run's error.
    Result<bool> start() {
        rig.emplace(builder.store(), DateTime{Ymd{2025, 2, 10}, 9, 0, 0});
        return StartScheduling(rig->session, questions);
    }

    GroupBuilder builder{2025, 3};
    std::optional<SessionRig> rig;  // the run's session and progress log, once started
    ScriptedQuestions questions;
};

}  // namespace veltrano::test
