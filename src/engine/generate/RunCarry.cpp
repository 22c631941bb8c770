/*
 * Copies the run carry to and from a session state. One template pairs each carry member with its
 * place in the state and hands both to a visitor. Of copies the state into a fresh carry and into
 * copies it back, so one list of fields serves both directions.
 */
#include "engine/generate/RunCarry.h"

namespace veltrano {

namespace {

// Every field of the carry against its place in the session, once: Of and into both walk it.
template <typename State, typename Carry, typename Visit>
void EachField(State& s, Carry& c, Visit&& visit) {
    auto& l2 = s.lasting.level2;
    visit(c.bForceOrder, s.generate.bForceOrder);
    visit(c.nSetupViolationCount, s.generate.nSetupViolationCount);
    visit(c.bLevelTwoSaved, s.lasting.bLevelTwoSaved);
    // CarriedArray members pass their inner value, so both sides of each visit are the same
    // bounded array type.
    visit(c.level2ScheduleCube.value, l2.nScheduleCube);
    visit(c.level2AvailCube.value, l2.bAvailCube);
    visit(c.level2NewAssignmentCount, l2.nNewAssignmentCount);
    visit(c.level2Violations, l2.sViolations);
    visit(c.level2SlotToCheck.value, l2.bSlotToCheckSaved);
    visit(c.level2SlotOpen.value, l2.bSlotOpenSaved);
    visit(c.nSetupSeconds, s.generate.nSetupSeconds);
    visit(c.nRestoreSeconds, s.generate.nRestoreSeconds);
    visit(c.nMinTarget.value, s.run.nMinTarget);
    visit(c.nLinkSuspended.value, s.run.nLinkSuspended);
    visit(c.nUnfilled.value, s.run.nUnfilled);
    visit(c.bLinkOff.value, s.run.bLinkOff);
    visit(c.nCheckMode, s.run.nCheckMode);
    visit(c.bMaxDaysShort, s.run.bMaxDaysShort);
    visit(c.nLookAheadSubsets.value, s.model.nLookAheadSubsets);
    visit(c.nWithdrawnSlots.value, s.model.nWithdrawnSlots);
    visit(c.sSetupMessages, s.model.sSetupMessages);
    visit(c.sLinkSetupMessages, s.model.sLinkSetupMessages);
    visit(c.sLinkCompatMessages, s.checks.sLinkCompatMessages);
}

}  // namespace

RunCarry RunCarry::Of(const MonthSessionState& s) {
    RunCarry c;
    // Here the state is const and the carry is written.
    EachField(s, c, [](auto& field, const auto& held) { field = held; });
    return c;
}

void RunCarry::into(MonthSessionState& s) const {
    // Here the carry is const and the state is written; fields outside the list keep their values.
    EachField(s, *this, [](const auto& field, auto& held) { held = field; });
}

}  // namespace veltrano
