#pragma once
// Subset calls: an extra duty of a day that goes to one of the people already holding one of its
// parent call types that day (an office call, Option 11..13, may go to anyone available). The
// ordinary passes never fill them; once a run has filled every ordinary slot they are set up,
// pruned and placed, and whatever stays open is settled with the scheduler.

#include <optional>
#include <string_view>

#include "common/Questions.h"
#include "engine/MonthSession.h"

namespace veltrano {

// ScheduleSubsetCall modes.
inline constexpr int kSubsetSetUp = 1;     // candidates and a need of 1
inline constexpr int kSubsetPrune = 2;     // same-day demand pruning of a prepared slot
inline constexpr int kSubsetQuestion = 3;  // the "Subset error" question for a slot still open

// For subset slot (day, call type index `subsetType`):
//  - kSubsetSetUp: the candidates are the available holders of a parent call type (office calls:
//    anyone available with subset days left), subset days are spent, self-links an office call
//    cannot continue are cut, and every non-candidate loses the slot; the slot needs 1. True when
//    there is a candidate; false without one, and always false (nothing done) while editing.
//  - kSubsetPrune: runs the same-day demand pruning for the slot; true when anyone may still take it.
//  - kSubsetQuestion: asks the scheduler (input box "Subset error") whom to give the slot, offering
//    everyone available there in the initial snapshot; answer 2 leaves every later slot of the
//    pass unassigned without asking. A picked person is committed (forced); a slot left
//    unassigned is settled (status 3). Reports "Rule violation - Unable to schedule subset call"
//    or "... Subset call violation" (a pick holding no parent type) to the progress log and, for
//    days of the month, to the ViolationList; nothing is reported while editing. Returns false.
bool ScheduleSubsetCall(MonthSession& s, Questions& questions, int day, int subsetType, int mode);

// The answer to the "Subset error" question as a choice 1..lastChoice: blanks around a number
// with an optional sign and fraction, rounded half to even; anything else, and every number
// outside 1..lastChoice however large, is 1.
int ParseSubsetChoice(std::string_view answer, int lastChoice);

}  // namespace veltrano
