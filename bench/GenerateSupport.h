#pragma once
// What the generator's benchmark and the command-line runner share: answers for the questions of
// a run nobody watches, and the search for the solution with the fewest violations (a later run
// from every other starting person, as the review window does it).

#include <string>
#include <string_view>

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"
#include "engine/generate/GenerationRun.h"
#include "engine/run/RunServices.h"

namespace veltrano {

// Answers every Yes/No question with `yes` (Yes or No) and every input box with "1".
class FixedAnswers final : public Questions {
public:
    explicit FixedAnswers(bool yes = true) : m_yes(yes) {}
    Answer message(std::string_view, std::string_view, Buttons, Icon, int) override { return m_yes ? Yes : No; }
    std::string input(std::string_view, std::string_view, std::string_view) override { return "1"; }
    void beep() override {}

private:
    bool m_yes;
};

// After a first run that produced a schedule: runs the month from every other starting person in
// turn (later runs) and keeps the solution with the fewest violations, stopping as soon as one has
// no more than the set-up produced. The session ends holding the best solution (rerun when another
// was computed after it). Returns the number of runs made.
inline Result<int> SearchFewestViolations(MonthSession& s, Questions& questions) {
    const int np = s.model.NP;
    int best = s.lasting.nStartPerson;
    int bestCount = s.run.nPassFailed == 0 ? s.run.nViolationCount() : 1 << 30;
    int runs = 1;
    int current = best;
    for (int k = 1; k < np && bestCount > s.generate.nSetupViolationCount; ++k) {
        s.lasting.nStartPerson = s.lasting.nStartPerson % np + 1;
        VELTRANO_TRY(GenerateSchedule(s, questions, false, true));
        ++runs;
        current = s.lasting.nStartPerson;
        if (s.run.nPassFailed == 0 && s.run.nViolationCount() < bestCount) {
            best = current;
            bestCount = s.run.nViolationCount();
        }
    }
    if (current != best) {
        s.lasting.nStartPerson = best;
        VELTRANO_TRY(GenerateSchedule(s, questions, false, true));
        ++runs;
    }
    return runs;
}

}  // namespace veltrano
