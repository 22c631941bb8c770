/*
 * Applies per-person always and never rules to the schedule cube. A rule is looked up by person
 * ID, call type ID and a day key 0..7. Key 0 matches days whose holiday slot is 1, and keys 1..7
 * match the weekday slot's value. The leading digit of the rule text is its action, and a weekday
 * key also needs MatchWeekOfMonth to find one of the rule's occurrence words for the day.
 * ApplyNeverAssignRules handles only action 3, while ApplyAlwaysAssignRules handles actions 1 to 3
 * and commits always-days through AssignWithLinkChain.
 */
#include "engine/run/AssignRules.h"

#include <array>
#include <string>

#include "common/AssignedCode.h"
#include "engine/assign/Placement.h"
#include "engine/assign/RequestLinks.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/PairRules.h"

namespace veltrano {
namespace {

constexpr int kFirstRuleDay = -5;
constexpr int kRuleDaysAfterMonth = 6;
constexpr int kHolidayKey = 0;
// Action digits read from the front of the rule text.
constexpr int kAlways = 1;
constexpr int kNeverEligible = 2;
constexpr int kNeverNotEligible = 3;

// Indexed by the zero-based week counted from the month's first day: index 0 covers days 1..7 and
// index 4 covers days 29..31.
constexpr std::array<std::string_view, 5> kStartWords{"First", "Second", "Third", "Fourth", "Fifth"};
// Indexed by the zero-based week counted back from the last day: index 0 covers the last seven
// days.
constexpr std::array<std::string_view, 2> kEndWords{"Last", "NextToLast"};

// Whether `word` stands in `text` as a whole blank-separated word. The rule text carries its
// action digit in front of the first word ("3First Third "), so leading digits of a word are
// not part of it.
bool HasWord(std::string_view text, std::string_view word) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ') ++end;
        std::string_view token = text.substr(i, end - i);
        while (!token.empty() && token.front() >= '0' && token.front() <= '9') token.remove_prefix(1);
        if (!token.empty() && token == word) return true;
        i = end;
    }
    return false;
}

int ActionOf(const std::string& ruleText) {
    // Text that is empty or has no leading digit gives 0, which neither apply function acts on;
    // "3First" gives 3.
    return !ruleText.empty() && ruleText[0] >= '0' && ruleText[0] <= '9' ? ruleText[0] - '0' : 0;
}

}  // namespace

bool MatchWeekOfMonth(const MonthSession& s, int day, std::string_view ruleText) {
    const auto& g = s.store.monthGeometry;
    const int nd = g.nDaysInMonth;
    int fromStart = 0;
    int fromEnd = 0;
    // Days 0 and below belong to the previous month. With 30 days there, day 0 is its 30th:
    // fromStart is 29, week 4 ("Fifth"), and fromEnd is 0, week 0 ("Last").
    if (day <= 0) {
        fromStart = day + g.nDaysInPrevMonth - 1;
        fromEnd = -day;
    } else if (day <= nd) {
        fromStart = day - 1;
        fromEnd = nd - day;
    } else {
        // Days past nd belong to the next month. With nd 31 and 30 days next, day 33 gives
        // fromStart 1 ("First") and fromEnd 28, week 4, which no end word names.
        fromStart = day - nd - 1;
        fromEnd = nd + g.nDaysInNextMonth - day;
    }
    const int startWeek = fromStart / 7;
    if (fromStart >= 0 && startWeek < static_cast<int>(kStartWords.size()) &&
        HasWord(ruleText, kStartWords[static_cast<std::size_t>(startWeek)]))
        return true;
    const int endWeek = fromEnd / 7;
    return fromEnd >= 0 && endWeek < static_cast<int>(kEndWords.size()) &&
           HasWord(ruleText, kEndWords[static_cast<std::size_t>(endWeek)]);
}

namespace {

// The rules as the database holds them, or as read once for the runs of a search.
Result<AlwaysNeverRules> LoadRulesOfRun(MonthSession& s) {
    if (s.generate.databaseFacts) return s.generate.databaseFacts->alwaysNeverRules;
    return LoadAlwaysNeverRules(s.store);
}

}  // namespace

Status ApplyNeverAssignRules(MonthSession& s) {
    auto& m = s.model;
    auto& store = s.store;
    auto rules = LoadRulesOfRun(s);
    if (!rules) return rules.error();
    const int notAvailable = s.tables.nMarkNotAvailable;
    const int prevDays = store.monthGeometry.nDaysInPrevMonth;

    for (int i = 1; i <= m.NP; ++i) {
        for (int j = 1; j <= m.NCT; ++j) {
            const int ctid = store.nActiveCallTypeIDs[j];
            for (int k = 0; k <= 7; ++k) {
                const std::string rule = rules->rule(store.nActivePersonIDs[i], ctid, k);
                if (ActionOf(rule) != kNeverNotEligible) continue;
                for (int d = kFirstRuleDay; d <= m.ND + kRuleDaysAfterMonth; ++d) {
                    // Here a weekday key matches on the weekday slot alone, whether or not the day
                    // is a holiday.
                    const bool keyMatches = k == kHolidayKey ? m.nScheduleCube(d, m.slot(kSlotHoliday), j) == 1
                                                             : m.nScheduleCube(d, m.slot(kSlotWeekday), j) == k;
                    if (!keyMatches) continue;
                    // The person's own fixed assignment of this type wins over the rule.
                    const auto& grid = store.sEntryGrid;
                    // Grid rows count from the previous month's first day; with 30 days there,
                    // model day 1 is row 31 and day -5 is row 25.
                    if (grid.inBounds(d + prevDays, i)) {
                        const std::string& cell = grid(d + prevDays, i);
                        if (RequestCell::NightAssign(cell) == AssignedCode(ctid) || RequestCell::DayAssign(cell) == AssignedCode(ctid))
                            continue;
                    }
                    int& value = m.nScheduleCube(d, i, j);
                    // Only raises: a cell already at or above the mark is kept, and a holiday rule
                    // needs no week words.
                    if (value < notAvailable && (k == kHolidayKey || MatchWeekOfMonth(s, d, rule))) value = notAvailable;
                }
            }
        }
    }
    return {};
}

Status ApplyAlwaysAssignRules(MonthSession& s) {
    auto& m = s.model;
    auto& store = s.store;
    auto rules = LoadRulesOfRun(s);
    if (!rules) return rules.error();
    const int holidaySlot = m.slot(kSlotHoliday);
    const int weekdaySlot = m.slot(kSlotWeekday);

    for (int i = 1; i <= m.NP; ++i) {
        for (int j = 1; j <= m.NCT; ++j) {
            for (int k = 0; k <= 7; ++k) {
                const std::string rule = rules->rule(store.nActivePersonIDs[i], store.nActiveCallTypeIDs[j], k);
                const int action = ActionOf(rule);
                if (action == kAlways) {
                    for (int d = kFirstRuleDay; d <= m.ND + kRuleDaysAfterMonth; ++d) {
                        // Cells at or above the request-no-call mark are left alone; a cell raised
                        // by an earlier commit's chain is also skipped, because the cube is
                        // re-read for each day.
                        if (m.nScheduleCube(d, i, j) >= s.tables.nMarkRequestNoCall) continue;
                        const bool holiday = m.nScheduleCube(d, holidaySlot, j) == 1;
                        // On a holiday only the holiday key assigns; a weekday key needs a
                        // non-holiday day of that weekday in a named week.
                        const bool applies = holiday ? k == kHolidayKey
                                                     : k == m.nScheduleCube(d, weekdaySlot, j) && MatchWeekOfMonth(s, d, rule);
                        if (!applies) continue;
                        s.run.nCurDay = d;
                        s.run.nCurPerson = i;
                        s.run.nCurCallType = j;
                        // AssignWithLinkChain is given no day, person or type of its own, so they
                        // are handed over in the run cursors just set.
                        AssignWithLinkChain(s, kCommitForced);
                    }
                } else if (action == kNeverEligible || action == kNeverNotEligible) {
                    const int value = action == kNeverEligible ? s.tables.nMarkNoAssignment : s.tables.nMarkNotAvailable;
                    for (int d = kFirstRuleDay; d <= m.ND + kRuleDaysAfterMonth; ++d) {
                        const bool keyMatches = k == kHolidayKey ? m.nScheduleCube(d, holidaySlot, j) == 1
                                                                 : m.nScheduleCube(d, weekdaySlot, j) == k;
                        // Only raises: when a rule that would write 900 matches a cell already at
                        // 910, the cell keeps 910.
                        if (!keyMatches || m.nScheduleCube(d, i, j) >= value) continue;
                        if (k != kHolidayKey && !MatchWeekOfMonth(s, d, rule)) continue;
                        m.nScheduleCube(d, i, j) = value;
                        // Unlike ApplyNeverAssignRules, this also takes away the availability.
                        m.bAvailCube(d, i, j) = 0;
                    }
                }
            }
        }
    }
    return {};
}

}  // namespace veltrano
