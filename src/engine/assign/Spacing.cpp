/*
 * Builds the spacing penalties that a placement leaves on the cursor person's cells in
 * model.nScheduleCube. AddSpacingPenalty and AddSpacingAroundDay raise single cells, and
 * AddWithinBand caps each sum so it stays below heavier level thresholds and inside its band.
 * ApplySpacingAfterNightCall reads the placed slot's weekday, night flag and options to decide
 * which days, weeks and call types take which level or amount. In day-and-night mode it also adds
 * the same-day compatibility marks. The text helpers word a spacing violation and report it for
 * days of the month.
 */
#include "engine/assign/Spacing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/AssignedCode.h"
#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/assign/DayRanges.h"
#include "engine/assign/RuleViolations.h"

namespace veltrano {
namespace {

// Weekday numbers as the cube's weekday slot holds them, Sunday 1 through Saturday 7.
constexpr int kSunday = 1;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;

bool IsWeekend(int weekday) { return weekday == kSunday || weekday == kSaturday; }

// old + added, cut to one below the first level weight (tried from `firstLevel` down to level 1,
// that is from the lightest to the heaviest) that the sum reaches from below, then kept inside
// the band that starts at `bandBase` (0 or 450).
int AddWithinBand(const Array1<int>& weights, int old, int added, int firstLevel, int bandBase) {
    int next = old + added;
    // Example with weights 203, 78, 28, 8 in band 0: old 60 plus 28 with firstLevel 2 gives 88;
    // the level-2 threshold 78 is crossed from below, so the cell becomes 77. A cell already at or
    // above a threshold is not cut by it.
    for (int k = firstLevel; k >= 1; --k) {
        const int threshold = bandBase + weights[k];
        if (old < threshold && threshold <= next) {
            next = threshold - 1;
            break;
        }
    }
    return std::min(next, bandBase + 449);
}

// Days before nSpacingFirstDay or more than nSpacingDaysAfter past the month end are outside the
// window, and no penalty lands there.
bool InSpacingWindow(const MonthSession& s, int day) {
    return day >= s.tables.nSpacingFirstDay && day <= s.model.ND + s.tables.nSpacingDaysAfter;
}

// The weekend days around a weekend (or Friday) placement that the weekend spacing also covers,
// as day offsets from the placement, for call type i (a night type, or day work only when
// weekend day work is spaced like night calls). At most two; no allocation on this hot path.
struct Offsets {
    std::array<int, 2> days{};
    int count = 0;
};

// Friday adds Saturday and Sunday. Saturday adds Sunday, plus Friday for a night type when Fridays
// are included. Sunday adds Saturday, plus that Friday at -2.
Offsets OtherWeekendDays(int placementWeekday, bool nightType, bool spaceWeekendDayWork, bool includeFridays) {
    if (!nightType && !spaceWeekendDayWork) return {};
    const bool fridayToo = nightType && includeFridays;
    switch (placementWeekday) {
    case kFriday:
        return {{+1, +2}, 2};
    case kSaturday:
        return fridayToo ? Offsets{{+1, -1}, 2} : Offsets{{+1, 0}, 1};
    case kSunday:
        return fridayToo ? Offsets{{-1, -2}, 2} : Offsets{{-1, 0}, 1};
    default:
        return {};
    }
}

}  // namespace

void AddSpacingPenalty(MonthSession& s, int day, int level, int c) {
    if (!InSpacingWindow(s, day)) return;
    auto& m = s.model;
    const int p = s.run.nCurPerson;
    const int old = m.nScheduleCube(day, p, c);
    const int requestNoCall = s.tables.nMarkRequestNoCall;
    if (old >= s.tables.nMarkNoAssignment) return;
    // The band is taken from the old value, so a request-no-call cell keeps its mark.
    const int bandBase = old < requestNoCall ? 0 : requestNoCall;
    // Only levels heavier than the one added can cap the sum: level 1 passes firstLevel 0, so old
    // 300 plus 203 is cut only by the band top, to 449.
    const int next = AddWithinBand(s.tables.nSpacingWeights, old, s.tables.nSpacingWeights[level], level - 1, bandBase);
    m.nScheduleCube(day, p, c) = next;
    // The window reaches outside the month, so only days 1..ND are logged, as the band-relative
    // part.
    if (!m.bSuppressSpacingLog && day >= 1 && day <= m.ND) m.nSpacingLog(day, p, c) = next - bandBase;
}

void AddSpacingAroundDay(MonthSession& s, int day, int amount, int c, int distance, int groupCount) {
    if (!InSpacingWindow(s, day)) return;
    auto& m = s.model;
    const int p = s.run.nCurPerson;
    const int status = m.nScheduleCube(day, m.slot(kSlotSubsetStatus), c);
    // A slot needing no one is skipped unless its subset status is 1 or 2.
    if (!(m.nScheduleCube(day, kSlotNeeded, c) > 0 || status == 1 || status == 2)) return;

    const int share = m.nScheduleCube(kHeaderShareDay, p, c);
    int interval = 0;
    if (share != 0) {
        double spacing = m.nScheduleCube(day, m.slot(kSlotAutoSpacing), c);
        // Only the placed type is scaled by the group count; other types of its group use their
        // own spacing unchanged.
        if (c == s.run.nCurCallType) {
            if (groupCount == 2) spacing = RoundHalfEven(spacing * 1.5);
            else if (groupCount >= 3) spacing *= 2;
        }
        // Example: spacing 60 and share 20 give interval 3; with nAutoSpaceLevel 1, only distance
        // 1 (below 2) takes the amount.
        interval = static_cast<int>(BasicInt(spacing / share));
    }
    if (!(distance < interval - s.store.options.nAutoSpaceLevel)) return;

    const int old = m.nScheduleCube(day, p, c);
    const int requestNoCall = s.tables.nMarkRequestNoCall;
    if (old >= s.tables.nMarkNoAssignment) return;
    const int bandBase = old < requestNoCall ? 0 : requestNoCall;
    m.nScheduleCube(day, p, c) =
        AddWithinBand(s.tables.nSpacingWeights, old, amount, s.tables.nSpacingLevels, bandBase);
}

void ApplySpacingAfterNightCall(MonthSession& s) {
    auto& m = s.model;
    auto& options = s.store.options;
    const auto& general = s.store.generalSettings;
    const int d = s.run.nCurDay;
    const int p = s.run.nCurPerson;
    const int ct = s.run.nCurCallType;
    const int daysOff = general.nDaysOffNightCall;
    const bool spaceWeekendDayWork = options.bSpaceWEDay;
    const bool includeFridays = options.bIncludeFridays;

    auto cube = [&](int day, int slot, int c) { return m.nScheduleCube(day, slot, c); };
    auto isNight = [&](int day, int c) { return cube(day, m.slot(kSlotNight), c) == 1; };
    auto weekday = [&](int day, int c) { return cube(day, m.slot(kSlotWeekday), c); };

    const bool night = isNight(d, ct);
    const int wd = weekday(d, ct);

    // This writes the store's option, so later reads of it also see 0.
    if (daysOff == 0) options.nSpaceWeekends = 0;
    const int spaceWeekends = options.nSpaceWeekends;

    // Night placements always take nominal spacing, and weekend placements take it too when
    // weekend day work is spaced. A weekend placement, or a Friday night placement with Fridays
    // included, also spaces whole weeks. Other weekend days join only when nSpaceWeekends is
    // positive.
    bool nominal = night;
    bool weekStep = false;
    bool otherDays = false;
    if (IsWeekend(wd)) {
        weekStep = true;
        if (spaceWeekendDayWork) {
            nominal = true;
            otherDays = spaceWeekends > 0;
        } else {
            otherDays = night && spaceWeekends > 0;
        }
    } else if (wd == kFriday && night && includeFridays) {
        weekStep = true;
        otherDays = spaceWeekends > 0;
    }

    if (nominal) {
        for (int i = 1; i <= m.NCT; ++i) {
            const bool nightType = isNight(d, i);
            if (night) {
                // Example: a night call on day 10 with daysOff 2 gives night types level 1 on days
                // 9 and 11 and level 2 on days 8 and 12; day-work types get the same only on
                // weekend days.
                for (int j = 1; j <= daysOff; ++j) {
                    if (nightType) {
                        AddSpacingPenalty(s, d - j, j, i);
                        AddSpacingPenalty(s, d + j, j, i);
                    } else if (spaceWeekendDayWork) {
                        // The weekday is read from the neighbouring day, so that day is bounded to
                        // the model's days before the read.
                        if (d - j >= kFirstModelDay && IsWeekend(weekday(d - j, i))) AddSpacingPenalty(s, d - j, j, i);
                        if (d + j <= m.lastWindowDay() && IsWeekend(weekday(d + j, i))) AddSpacingPenalty(s, d + j, j, i);
                    }
                }
            } else if (daysOff > 0) {
                // A weekend day-work placement spaced like a night call.
                if (wd == kSaturday) AddSpacingPenalty(s, d + 1, 1, i);
                if (wd == kSunday) AddSpacingPenalty(s, d - 1, 1, i);
                // Night types with Fridays included also penalize the weekend's Friday: level 1
                // from a Saturday, and level 2 from a Sunday only when daysOff exceeds 1.
                if (nightType && includeFridays) {
                    if (wd == kSaturday) AddSpacingPenalty(s, d - 1, 1, i);
                    if (wd == kSunday && daysOff > 1) AddSpacingPenalty(s, d - 2, 2, i);
                }
            }

            if (weekStep) {
                // A Friday placement spaces only night types across weeks.
                const bool applies = wd == kFriday ? nightType : (nightType || spaceWeekendDayWork);
                if (applies) {
                    // Example: nWESpacingOffset 1 and daysOff 2 give min(3, 4) = 3 weeks, raised
                    // to nSpaceWeekends if that is larger; week j takes level j on the same
                    // weekday.
                    const int weeks = std::max(std::min(options.nWESpacingOffset + daysOff, 4), spaceWeekends);
                    for (int j = 1; j <= weeks; ++j) {
                        AddSpacingPenalty(s, d - 7 * j, j, i);
                        AddSpacingPenalty(s, d + 7 * j, j, i);
                    }
                }
            }

            if (otherDays) {
                const auto offsets = OtherWeekendDays(wd, nightType, spaceWeekendDayWork, includeFridays);
                for (int j = 1; j <= spaceWeekends; ++j) {
                    for (int k = 0; k < offsets.count; ++k) {
                        const int o = offsets.days[static_cast<std::size_t>(k)];
                        // Each other weekend day takes level j in the j-th week before and after,
                        // never on the placement's own weekend.
                        AddSpacingPenalty(s, d + o + 7 * j, j, i);
                        AddSpacingPenalty(s, d + o - 7 * j, j, i);
                    }
                }
            }
        }
    }

    if (options.bAutoSpace) {
        const bool byGroups = general.nEqualizeByGroups == 1;
        const int group = cube(d, m.slot(kSlotGroup), ct);
        auto sameGroup = [&](int i) { return cube(d, m.slot(kSlotGroup), i) == group; };

        // The placed type counts once, and each other working type of its group that the person is
        // available for or holds that day adds one, feeding the 1.5x or 2x interval scaling.
        int groupCount = 1;
        if (byGroups) {
            for (int i = 1; i <= m.NCT; ++i) {
                if (i == ct || cube(d, m.slot(kSlotWorks), i) != 1 || !sameGroup(i)) continue;
                if (m.bAvailCube(d, p, i) != 0 || IsAssignedCode(cube(d, p, i))) ++groupCount;
            }
        }

        const int level = options.nAutoSpaceLevel;
        for (int i = 1; i <= m.NCT; ++i) {
            // Without group equalizing, only the placed type itself is auto-spaced.
            if (!sameGroup(i) || (!byGroups && i != ct)) continue;
            const bool nightType = isNight(d, i);
            auto amount = [&](int j) {
                // Example with daysOff 1: night types get 3 at distances 1 and 2, 2 at distance 3,
                // then 1; day work gets 3, 2, then 1.
                if (nightType) return j < daysOff + 2 ? 3 : j < daysOff + 3 ? 2 : 1;
                return j == 1 ? 3 : j == 2 ? 2 : 1;
            };
            // A higher nAutoSpaceLevel shrinks the reach: level 1 covers four days each side and,
            // below, the same weekday two weeks each side.
            for (int j = 1; j <= 5 - level; ++j) {
                AddSpacingAroundDay(s, d - j, amount(j), i, j, groupCount);
                AddSpacingAroundDay(s, d + j, amount(j), i, j, groupCount);
            }
            const int dayOfWeek = weekday(d, i);
            if (IsWeekend(dayOfWeek)) {
                // f steps to the other day of the weekend: the Saturday before a Sunday placement,
                // or the Sunday after a Saturday one.
                const int f = dayOfWeek == kSunday ? -1 : +1;
                for (int j = 1; j <= 3 - level; ++j) {
                    AddSpacingAroundDay(s, d - 7 * j, amount(j), i, j, groupCount);
                    AddSpacingAroundDay(s, d + 7 * j, amount(j), i, j, groupCount);
                    if (spaceWeekends > 0) {
                        AddSpacingAroundDay(s, d - 7 * j + f, amount(j), i, j, groupCount);
                        AddSpacingAroundDay(s, d + 7 * j + f, amount(j), i, j, groupCount);
                    }
                }
            } else if (dayOfWeek == kFriday) {
                for (int j = 1; j <= 3 - level; ++j) {
                    AddSpacingAroundDay(s, d - 7 * j, amount(j), i, j, groupCount);
                    AddSpacingAroundDay(s, d + 7 * j, amount(j), i, j, groupCount);
                }
            }
        }
    }

    const int statusSlot = m.slot(kSlotSubsetStatus);
    // Same-day marks apply only outside edit mode, in day-and-night mode, and only between
    // non-subset types.
    if (s.nEditMode == 0 && general.nDayAndNight == 1 && cube(d, statusSlot, ct) == 0) {
        const int requestNoCall = s.tables.nMarkRequestNoCall;
        const int ctId = cube(kHeaderIdDay, kSlotNeeded, ct);
        for (int i = 1; i <= m.NCT; ++i) {
            if (cube(d, statusSlot, i) != 0) continue;
            const int iId = cube(kHeaderIdDay, kSlotNeeded, i);
            int& cell = m.nScheduleCube(d, p, i);
            auto markIncompatible = [&] {
                // Adding the request-no-call mark moves a free cell into the request-no-call band;
                // the day-night flag is set even when the cell was already there.
                if (cell < requestNoCall) cell += requestNoCall;
                s.run.bDayNightMark(d, p, i) = 1;
            };
            if (!night && isNight(d, i)) {
                // bCompatible takes the day-work id first, so the placed type's id leads here and
                // comes second in the night branch.
                if (s.store.bCompatible(ctId, iId) == 0) markIncompatible();
            } else if (night && !isNight(d, i)) {
                if (s.store.bCompatible(iId, ctId) != 0) {
                    // A compatible day-work cell of a night placement is lowered by the
                    // request-no-call mark, unless it is at or above the no-assignment mark.
                    if (cell < s.tables.nMarkNoAssignment) cell -= requestNoCall;
                } else {
                    markIncompatible();
                }
            }
        }
    }
}

std::string SpacingViolationText(const MonthSession& s, int penalty, int day, int c) {
    const auto& m = s.model;
    const auto& weights = s.tables.nSpacingWeights;
    const int wd = m.nScheduleCube(day, m.slot(kSlotWeekday), c);
    const bool weekend = IsWeekend(wd) || (wd == kFriday && s.store.options.bIncludeFridays);

    // Both fillers are 23 characters wide, so that the texts line up in the list.
    const std::string callFiller = weekend ? " (day or weekend) call " : " call                  ";
    // The extra spaces after the two-, three- and four-day texts pad all three to one width of 38
    // characters.
    const std::string apartFiller = weekend ? " or weekends apart     " : " apart                 ";

    std::string description;
    // Weights are tried from heaviest to lightest, so the nearest spacing the penalty reaches
    // names the text; below weights[4] the description stays empty.
    if (penalty >= weights[1]) description = "Back to back" + callFiller;
    else if (penalty >= weights[2]) description = "Call two days" + apartFiller + "  ";
    else if (penalty >= weights[3]) description = "Call three days" + apartFiller;
    else if (penalty >= weights[4]) description = "Call four days" + apartFiller + " ";

    return "Rule violation - " + description + "    " + "Day = " + NumText(std::int64_t{day}) + "    " +
           LogPersonName(s.store, s.run.nCurPerson) + "    " + LogCallTypeName(s.store, c);
}

void LogSpacingViolation(MonthSession& s, int penalty, int day, int c) {
    // A day of the months around this one is neither shown nor listed, as no violation of it is.
    if (!InMonth(s, day)) return;
    ReportRuleViolation(s, SpacingViolationText(s, penalty, day, c), true);
}

}  // namespace veltrano
