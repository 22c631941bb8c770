/*
 * Carries out the three per-slot steps of a subset pass. SetUp narrows bAvailCube for one subset
 * call type on one day to the people allowed to take it and gives the slot a need of 1. Prune runs
 * the shared same-day demand pruning. Question asks the scheduler whom to place in a slot still
 * open, then commits or settles it. All three read the subset table through FindRecord and decide
 * who holds a call type by comparing a cell with the AssignedCode of the type's identifier. A
 * "leave all unassigned" answer is kept in generate.nSubsetErrorChoice, so later questions of the
 * pass skip the input box.
 */
#include "engine/generate/SubsetCalls.h"

#include <cctype>
#include <string>
#include <vector>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "engine/LogNames.h"
#include "engine/assign/DayDemand.h"
#include "engine/assign/DayRanges.h"
#include "engine/assign/Placement.h"

namespace veltrano {

namespace {

// The subset record of call type index `subsetType`: its Option and its parent call types (indexes
// outside 1..NCT left out). No record means no parents and Option 0.
struct SubsetRecord {
    int option = 0;
    std::vector<int> parents;
};

// Scans the first nSubsetCount columns of nSubsetTable for the one whose row -1 names subsetType.
// In that column, row -3 is the Option, row 0 the parent count and rows 1 onward the parents. Only
// the first matching column is used, and the scan stops early at a column outside the table.
SubsetRecord FindRecord(const MonthSession& s, int subsetType) {
    const auto& t = s.store.nSubsetTable;
    SubsetRecord rec;
    for (int j = 1; j <= s.store.nSubsetCount && t.inBounds(0, j); ++j) {
        if (t(-1, j) != subsetType) continue;
        rec.option = t(-3, j);
        for (int k = 1; k <= t(0, j) && t.inBounds(k, j); ++k)
            if (t(k, j) >= 1 && t(k, j) <= s.model.NCT) rec.parents.push_back(t(k, j));
        break;
    }
    return rec;
}

// The identifier of call type index c, read from the header day at index 0; assignments are
// recognised by its AssignedCode.
int Ctid(const MonthSession& s, int c) {
    return s.model.nScheduleCube(kHeaderIdDay, 0, c);
}

bool Holds(const MonthSession& s, int day, int p, int c) {
    return s.model.nScheduleCube(day, p, c) == AssignedCode(Ctid(s, c));
}

bool HoldsParent(const MonthSession& s, const SubsetRecord& rec, int day, int p) {
    for (int c : rec.parents)
        if (Holds(s, day, p, c)) return true;
    return false;
}

// True when p holds any call type whose night slot reads 1 on that day, whichever type that is.
bool HoldsNight(const MonthSession& s, int day, int p) {
    const auto& m = s.model;
    for (int c = 1; c <= m.NCT; ++c)
        if (m.nScheduleCube(day, m.slot(kSlotNight), c) == 1 && Holds(s, day, p, c)) return true;
    return false;
}

// Needs both the availability flag (checked for bounds) and a cell below the No assignment mark,
// so a blocked or settled cell never counts.
bool AvailableFor(const MonthSession& s, int day, int p, int c) {
    const auto& m = s.model;
    return m.bAvailCube.inBounds(day, p, c) && m.bAvailCube(day, p, c) != 0 &&
           m.nScheduleCube(day, p, c) < s.tables.nMarkNoAssignment;
}

// Decides who may take the slot, then marks every other person unavailable and sets the need to 1.
// Returns false without a candidate; in that case the need and availability are left untouched.
bool SetUp(MonthSession& s, int d, int sub) {
    if (s.nEditMode == 1) return false;
    auto& m = s.model;
    const int np = m.NP;
    const SubsetRecord rec = FindRecord(s, sub);
    // Indexed by person 1..NP, with index 0 unused. The first candidates are the available people
    // who hold a parent type that day.
    std::vector<char> candidate(static_cast<std::size_t>(np) + 1, 0);
    for (int p = 1; p <= np; ++p)
        if (AvailableFor(s, d, p, sub) && HoldsParent(s, rec, d, p)) candidate[static_cast<std::size_t>(p)] = 1;

    const int status = m.nScheduleCube(d, m.slot(kSlotSubsetStatus), sub);
    // On a status-2 slot, each candidate whose maximum is below the month length spends one subset
    // day. Example: 2 left becomes 1 and the person stays a candidate. A candidate with none left
    // is dropped unless run.nSubsetMaxDaysUsed lists this day, person and type.
    if (status == 2) {
        for (int p = 1; p <= np; ++p) {
            if (!candidate[static_cast<std::size_t>(p)] || m.nScheduleCube(kHeaderMaxDaysDay, p, sub) >= m.ND) continue;
            int& left = m.nScheduleCube(kHeaderSubsetDaysDay, p, sub);
            if (left > 0) {
                --left;
                continue;
            }
            bool used = false;
            const auto& list = s.run.nSubsetMaxDaysUsed;
            // Row 0, column 0 of nSubsetMaxDaysUsed holds the number of listed triples; columns 1
            // onward hold the day, person and type in rows 0..2.
            const int n = list.inBounds(0, 0) ? list(0, 0) : 0;
            for (int k = 1; k <= n && !used; ++k) used = list(0, k) == d && list(1, k) == p && list(2, k) == sub;
            if (!used) candidate[static_cast<std::size_t>(p)] = 0;
        }
    }

    // Office calls (Option above 10) lower the neighbouring days' cells by the first spacing
    // weight wherever the link slots point back or forward to this same type.
    if (rec.option > 10) {
        const int weight = s.tables.nSpacingWeights[1];
        const int back = m.nScheduleCube(d, m.slot(kSlotLinkBack), sub);
        const int forward = m.nScheduleCube(d, m.slot(kSlotLinkForward), sub);
        // Only a cell below "Request no call" is made cheaper: a request or a block keeps its
        // value, so that an assignment against it is still reported.
        for (int p = 1; p <= np; ++p) {
            if (!m.bAvailCube(d, p, sub)) continue;
            if (back == sub && m.nScheduleCube(d - 1, p, sub) < s.tables.nMarkRequestNoCall)
                m.nScheduleCube(d - 1, p, sub) -= weight;
            if (forward == sub && m.nScheduleCube(d + 1, p, sub) < s.tables.nMarkRequestNoCall)
                m.nScheduleCube(d + 1, p, sub) -= weight;
        }
        // On a status-1 office call, parents do not matter. The candidates become the available
        // people with subset days left, each spending one unless the count is ND or more. When
        // nobody has days left, everyone available becomes a candidate.
        if (status == 1) {
            bool any = false;
            for (int p = 1; p <= np; ++p) {
                candidate[static_cast<std::size_t>(p)] = 0;
                if (!m.bAvailCube(d, p, sub)) continue;
                int& left = m.nScheduleCube(kHeaderSubsetDaysDay, p, sub);
                if (left <= 0) continue;
                candidate[static_cast<std::size_t>(p)] = 1;
                any = true;
                if (left < m.ND) --left;
            }
            if (!any)
                for (int p = 1; p <= np; ++p) candidate[static_cast<std::size_t>(p)] = m.bAvailCube(d, p, sub) ? 1 : 0;
        }
        // A self-link back is cut on both sides, this day's back slot and the previous day's
        // forward slot, when no candidate is available for the type on the previous day.
        if (back == sub) {
            bool continues = false;
            for (int p = 1; p <= np && !continues; ++p)
                continues = candidate[static_cast<std::size_t>(p)] && AvailableFor(s, d - 1, p, sub);
            if (!continues) {
                m.nScheduleCube(d, m.slot(kSlotLinkBack), sub) = 0;
                m.nScheduleCube(d - 1, m.slot(kSlotLinkForward), sub) = 0;
            }
        }
    }

    bool anyCandidate = false;
    for (int p = 1; p <= np; ++p) anyCandidate = anyCandidate || candidate[static_cast<std::size_t>(p)];
    if (!anyCandidate) return false;

    // Applies in day-and-night mode to a day-work subset slot. When some available person holds no
    // night call, everyone holding a night call has this cell raised to Request no call. Example:
    // 4 available with 1 on nights gets that one raised; all 4 on nights changes nothing.
    if (s.store.generalSettings.nDayAndNight == 1 && m.nScheduleCube(d, m.slot(kSlotNight), sub) == 0) {
        int available = 0;
        int withNight = 0;
        for (int p = 1; p <= np; ++p) {
            if (!AvailableFor(s, d, p, sub)) continue;
            ++available;
            if (HoldsNight(s, d, p)) ++withNight;
        }
        if (withNight < available)
            for (int p = 1; p <= np; ++p)
                if (HoldsNight(s, d, p) && m.nScheduleCube(d, p, sub) < s.tables.nMarkRequestNoCall)
                    m.nScheduleCube(d, p, sub) = s.tables.nMarkRequestNoCall;
    }

    // The need is set only after availability is cut, so later passes see only the candidates.
    for (int p = 1; p <= np; ++p)
        if (!candidate[static_cast<std::size_t>(p)]) m.bAvailCube(d, p, sub) = 0;
    m.nScheduleCube(d, kSlotNeeded, sub) = 1;
    return true;
}

// PruneCandidatesForDayDemand takes no day or type, so they are set on the run first. The result
// is true when anyone still has the slot available.
bool Prune(MonthSession& s, int d, int sub) {
    s.run.nCurDay = d;
    s.run.nCurCallType = sub;
    PruneCandidatesForDayDemand(s);
    for (int p = 1; p <= s.model.NP; ++p)
        if (s.model.bAvailCube(d, p, sub)) return true;
    return false;
}

// Builds one offered line: the number gets three leading spaces below 10 and two above, then the
// person's name, then each type held that day quoted and joined by '/', or "unassigned". Example:
// number 3 holding A and B gives "   3 - Assign <name> who is  on 'A'/'B' ".
std::string PersonLine(const MonthSession& s, int number, int d, int p) {
    std::string line =
        (number < 10 ? "   " : "  ") + std::to_string(number) + " - Assign " + LogPersonName(s.store, p) + " who is ";
    bool any = false;
    for (int c = 1; c <= s.model.NCT; ++c) {
        if (!Holds(s, d, p, c)) continue;
        // Isolated: two right-to-left names joined by '/' would swap.
        line += (any ? "/'" : " on '") + LogCallTypeName(s.store, c) + "'";
        any = true;
    }
    if (!any) line += " unassigned";
    return line + " ";
}

void Question(MonthSession& s, Questions& questions, int d, int sub) {
    auto& m = s.model;
    const SubsetRecord rec = FindRecord(s, sub);
    std::vector<int> offered;  // offered[k] is choice k + 3
    // Choice 2 stands without asking once an earlier answer chose to leave all slots unassigned.
    int choice = 2;
    if (s.generate.nSubsetErrorChoice != 2) {
        // A generating run (not editing, or month state -1) is told no one is assigned; otherwise
        // it is told the call could not be scheduled.
        const bool generated = s.nEditMode == 0 || s.nMonthScheduleState == -1;
        std::string prompt =
            std::string(generated ? "No one is assigned subset call '" : "Unable to schedule subset call '") +
            LogCallTypeName(s.store, sub) + "' on day " + std::to_string(d) + "\n\nChoose Option\n" +
            "   1 = Leave unassigned\n   2 = Leave all unassigned\n";
        const auto& initial = s.lasting.bInitialAvail;
        // Offers the people available there in the initial snapshot whose cell is still below No
        // assignment, numbered from 3 after the two fixed choices.
        for (int p = 1; p <= m.NP; ++p) {
            if (!initial.inBounds(d, p, sub) || !initial(d, p, sub) ||
                m.nScheduleCube(d, p, sub) >= s.tables.nMarkNoAssignment)
                continue;
            offered.push_back(p);
            prompt += PersonLine(s, static_cast<int>(offered.size()) + 2, d, p) + "\n";
        }
        prompt += "\nEnter choice then click 'OK'.\n'OK' without entry or 'Cancel' enters choice '1'.\n";
        // With nobody to offer, the answer is 1 without a box; otherwise the typed answer is
        // checked against 2 plus the number offered.
        choice = offered.empty() ? 1
                                 : ParseSubsetChoice(questions.input(prompt, "Subset error", ""),
                                                     static_cast<int>(offered.size()) + 2);
        if (choice == 2) s.generate.nSubsetErrorChoice = 2;
    }

    int picked = 0;
    bool violation = false;
    // Choices 1 and 2 settle the slot with status 3. A pick turns the person's availability back
    // on, because SetUp may have cleared it, and notes whether the person holds a parent type.
    if (choice < 3) {
        m.nScheduleCube(d, m.slot(kSlotSubsetStatus), sub) = 3;
    } else {
        picked = offered[static_cast<std::size_t>(choice - 3)];
        m.bAvailCube(d, picked, sub) = 1;
        violation = !HoldsParent(s, rec, d, picked);
    }
    // Model day 1 is the 1st of the working month, so day d falls d - 1 days after it.
    const SerialDay date = ToSerial(s.store.nWorkYear, s.store.nWorkMonth, 1) + d - 1;
    // When the month state is -1, a day before today is settled even after a pick.
    if (s.nMonthScheduleState == -1 && date < ToSerial(s.clock.today()))
        m.nScheduleCube(d, m.slot(kSlotSubsetStatus), sub) = 3;
    if (picked != 0) {
        s.run.nCurPerson = picked;
        s.run.nCurDay = d;
        s.run.nCurCallType = sub;
        // CommitAssignment works on run.nCurPerson, nCurDay and nCurCallType, which are set just
        // above.
        CommitAssignment(s, kCommitForced);
    }
    // Nothing is reported while editing or for a pick that holds a parent type. Otherwise the line
    // goes to the progress log, and to the violation list only for days of the month.
    if (s.nEditMode == 1 || (picked != 0 && !violation)) return;
    const std::string text = std::string("Rule violation - ") +
                             (picked == 0 ? "Unable to schedule subset call  " : "Subset call violation  ") +
                             "    Day = " + NumText(std::int64_t{d}) + "    " + LogCallTypeName(s.store, sub);
    s.progress(text);
    if (InMonth(s, d)) s.run.sViolations.push_back(text);
}

}  // namespace

// Only spaces are trimmed, so a tab or any other character left over makes the answer 1.
int ParseSubsetChoice(std::string_view answer, int lastChoice) {
    std::size_t i = 0;
    std::size_t end = answer.size();
    while (i < end && answer[i] == ' ') ++i;
    while (end > i && answer[end - 1] == ' ') --end;
    std::string_view t = answer.substr(i, end - i);
    std::size_t k = 0;
    bool negative = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) negative = t[k++] == '-';
    // Only the digits that can matter are kept: a longer whole part is out of range in any case.
    std::string whole;
    std::size_t digits = 0;
    while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) {
        // Leading zeros are dropped from whole but still counted in digits, so "0" is a number
        // (value 0, answer 1) and "007" is 7.
        if (!(whole.empty() && t[k] == '0')) whole += t[k];
        ++k;
        ++digits;
    }
    std::string fraction;
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) fraction += t[k++];
    }
    // A stray character, a bare sign or dot, or more than 9 significant digits gives 1.
    if (k != t.size() || (digits == 0 && fraction.empty()) || whole.size() > 9) return 1;
    // Rounded half to even on the digits themselves (no locale, no floating point).
    long value = whole.empty() ? 0 : std::stol(whole);
    // Worked cases: 2.5 is a tie on an even 2 and stays 2; 3.5 becomes 4; 2.51 becomes 3; 2.4
    // stays 2. ".5" rounds to 0 and so gives 1.
    if (!fraction.empty() && fraction[0] >= '5') {
        const bool tie = fraction[0] == '5' && fraction.find_first_not_of('0', 1) == std::string::npos;
        if (!tie || value % 2 == 1) ++value;
    }
    if (negative) value = -value;
    // A negative value or one above lastChoice gives 1; for example "-3" is -3.
    if (value < 1 || value > lastChoice) return 1;
    return static_cast<int>(value);
}

// Dispatches on mode. An unknown mode does nothing and returns false, and the question mode also
// returns false.
bool ScheduleSubsetCall(MonthSession& s, Questions& questions, int day, int subsetType, int mode) {
    switch (mode) {
        case kSubsetSetUp:
            return SetUp(s, day, subsetType);
        case kSubsetPrune:
            return Prune(s, day, subsetType);
        case kSubsetQuestion:
            Question(s, questions, day, subsetType);
            return false;
        default:
            return false;
    }
}

}  // namespace veltrano
