/*
 * Estimates suggested values for five option rows from a simulated month of night-call demand and
 * capacity. GatherSuggestionQuantities rewrites the analysis model in place: it releases
 * assignments, adjusts night flags and drops non-night demand when weekends count as nights. It
 * then sums demand, linked demand, weekend and Friday shares, recurring weekend calls and
 * share-weighted capacity into a SuggestionQuantities. SuggestFromQuantities turns those sums into
 * lblSuggestedValue rows 0..4 and the comment lines, using EstimateNights, EstimateWeekends and
 * fixed level thresholds. SuggestValuesForWorkingMonth runs the whole path inside an
 * AnalysisScope, so none of the model or store rewrites outlive it.
 */
#include "engine/analysis/SuggestedValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/analysis/AnalysisModel.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/Subsets.h"

namespace veltrano {

namespace {

constexpr const char* kCrLf = "\r\n";
// Weekdays run 1 = Sunday to 7 = Saturday, so Friday is 6 and the weekend is 7 and 1.
constexpr int kFriday = 6;

bool IsWeekendDay(int weekday) {
    return weekday == 7 || weekday == 1;
}

// The number of thresholds (ascending) that y reaches.
int LevelOf(double y, std::initializer_list<double> thresholds) {
    // For example, y = 3.0 against {1.0, 2.9, 4.3, 6.1} reaches two thresholds, giving level 2.
    int level = 0;
    for (double t : thresholds)
        if (y >= t) ++level;
    return level;
}

int SpacingLevel(double y) {
    return LevelOf(y, {1.0, 2.9, 4.3, 6.1});
}

int AutoSpacingLevel(double y) {
    // Same thresholds as SpacingLevel plus 8.0, so this level can reach 5.
    return LevelOf(y, {1.0, 2.9, 4.3, 6.1, 8.0});
}

int WeekendLevel(double y) {
    // Returns 0, 1 or 2.
    return LevelOf(y, {1.7, 2.9});
}

// For example, level 2 with s0 1 and np 5 falls past the first three tests and returns "maximum"
// when all shares are equal, "medium" otherwise. Level 0 returns "off".
std::string AutoSpacingText(int level, int s0, int np, bool allEqual) {
    if (level >= 1 && level <= 3) {
        if (s0 >= level) return "off";
        if (np > 5) return "minimum";
        if (np < 4) return "off";
        return allEqual ? "maximum" : "medium";
    }
    if (level == 4) {
        if (s0 <= 2) return "minimum";
        return s0 == 3 ? "medium" : "off";
    }
    if (level == 5) return s0 <= 3 ? "medium" : "maximum";
    return "off";
}

// The neutral rows of a month whose night calls cannot be estimated.
void NeutralRows(SuggestedValues& out) {
    // Rows 0..4 in order; EstimateNights' partial writes are overwritten.
    out.lblSuggestedValue = {"1", "31", "minimum", "0", "False"};
}

// Why the night calls cannot be estimated, the first reason that applies.
std::string NoNightEstimateLine(const SuggestionQuantities& q, bool typeWithoutPeople) {
    // Checked in this order, so a month without people never reports missing night calls.
    if (q.NP == 0) return "There are no active people.";
    if (q.D == 0) return "There are no night calls.";
    if (q.C <= 0 || typeWithoutPeople) return "No people are available for night call.";
    return "Night calls are linked.";
}

// Why the weekends cannot be estimated, the first reason that applies. The last two cover what
// the four conditions leave open: no weekend capacity, or an estimate whose divisor is zero
// because the recurring weekend calls are linked.
std::string NoWeekendEstimateLine(const SuggestionQuantities& q) {
    const double dwf = q.Dwe + q.Dfri;
    if (dwf == 0) return "There are no weekend night calls.";
    if (q.R == 0) return "There recurring are no weekend night calls.";
    if (q.Cwe <= 0 || q.Cwe + q.Cfri <= 0) return "No people are available for weekend night call.";
    return "All recurring weekend night calls are linked. Additional weekend spacing is redundant.";
}

// The weekend rows 3 and 4 and their comment lines; false when a divisor of the estimate is zero.
bool EstimateWeekends(const SuggestionQuantities& q, int s0, double g, double graw, SuggestedValues& out,
                      std::vector<std::string>& lines) {
    const double nd = q.ND;
    const double rwe = q.R - q.Rfri;
    const double dwf = q.Dwe + q.Dfri;
    const bool allFridayLinked = q.Rfri == q.Rlf;

    if (q.Cwe > 0 && q.Dwe > 0) {
        // Weekend calls per person. For example, Dwe 8, meanFte 1 and Cwe 16 give 4; with W 8 that
        // is 8/4-1 = 1, level 1. An s0 of 3 then advises setting weekend spacing 2 less.
        const double nwe = q.Dwe * q.Dwe * q.meanFte / q.Cwe;
        if (nwe > 0) {
            const int l = SpacingLevel(std::max(q.W / nwe - 1, 0.0));
            if (s0 > l) {
                lines.emplace_back("Consecutive weekend days can not be spaced as much as contiguous day,");
                lines.push_back("   in advanced options set weekend spacing to " + PlainNum(s0 - l) +
                                " less than contiguous day spacing.");
            }
        }
    }

    // For example, nd 30, R 12 and D 30 give qq = 30*12/360 = 1.
    const double qq = nd * q.R / (12 * q.D);
    // Used as is when all night capacity falls on weekends and Fridays; otherwise replaced by the
    // weekend-to-weekday capacity ratio below.
    double b = 21 / nd;
    if (q.Cwe + q.Cfri < q.C) {
        const double weekdays = q.C - q.Cfri - q.Cwe;
        // Capacity only on Fridays and weekends with C above their sum leaves no weekday capacity.
        // The caller then shows a reason line.
        if (!(weekdays > 0)) return false;
        b = ((q.Cwe + q.Cfri) / dwf) * (q.D - dwf) / weekdays;
    }

    int k = 0;
    std::string fridays = "False";
    if (allFridayLinked) {
        const double denominator = 2 * qq * std::sqrt(q.Ru / q.R);
        if (!(denominator > 0)) return false;
        k = WeekendLevel(b * graw / denominator - 1);
        if (k > 0)
            lines.emplace_back(
                "All Friday night calls are linked to Saturday or Sunday night calls. "
                "Additional Friday spacing is redundant.");
    } else {
        // True when half the non-Friday recurring demand equals the Saturday demand.
        const bool weekendsLinked = rwe / 2 == q.Rsat;
        const double s = weekendsLinked ? 2 * std::sqrt((q.R - q.Rlf) / q.R) : 3 * std::sqrt(q.Ru / q.R);
        if (!(qq * s > 0)) return false;
        k = WeekendLevel(b * graw / (qq * s) - 1);
        if (k == 1 || k == 2) fridays = "True";
        if (k == 0) {
            if (weekendsLinked) {
                lines.emplace_back(
                    "All Saturday And Sunday night calls are linked. "
                    "Additional spacing for Saturdays and Sundays is redundant.");
            } else if (q.Dwe > 0) {
                // A fallback estimate tried only when the first gives level 0, there are unlinked
                // weekends and there is weekend demand.
                const double bPrime = q.C <= q.Cwe ? 14 / nd : (q.Cwe / q.Dwe) * (q.D - q.Dwe) / (q.C - q.Cwe);
                const double denominator = rwe > 0 ? 2 * qq * std::sqrt(q.Rsat / rwe) : 0;
                // Without Saturday demand the second estimate has nothing to divide by: K stays 0.
                if (denominator > 0) k = WeekendLevel(bPrime * g / denominator - 1);
            }
        }
    }
    // Rows 3 and 4 are written only on success. A false return leaves them to the caller.
    out.lblSuggestedValue[3] = PlainNum(k);
    out.lblSuggestedValue[4] = fridays;
    return true;
}

// Rows 0..4 with the lines of the night and weekend estimates; false when the night estimate
// cannot be made (no estimate, or a divisor of zero).
bool EstimateNights(const SuggestionQuantities& q, SuggestedValues& out, std::vector<std::string>& lines,
                    bool& typeWithoutPeople) {
    // No capacity, no night demand, or all of it linked leaves nothing to estimate.
    if (!(q.C > 0 && q.D != 0 && q.D != q.Dl)) return false;
    const double nd = q.ND;
    // For example, D 30, meanFte 1 and C 300 give n = 3. With nd 30, graw = 10; with a quarter of
    // the demand linked, g = 10/sqrt(0.75) ≈ 11.5.
    double n = q.D * q.D * q.meanFte / q.C;
    const double unlinked = (q.D - q.Dl) / q.D;
    if (!(n > 0) || !(unlinked > 0)) return false;
    const double graw = nd / n;
    double g = graw / std::sqrt(unlinked);

    double nMax = 0;
    for (const NightTypeQuantities& t : q.types) {
        // A type with demand but no capacity gets a line. If it is not a subset type,
        // typeWithoutPeople makes the night-failure reason "No people are available".
        if (t.capacity <= 0 || t.demand == 0 || t.demand == t.linkedDemand) {
            if (t.demand > 0 && t.capacity <= 0) {
                lines.push_back("No people are available for " + LogName(t.name) + " call.");
                if (!t.hasSubset) typeWithoutPeople = true;
            }
            continue;
        }
        const double nc = t.meanFte * t.demand * t.demand / t.capacity;
        const double unlinkedShare = (t.demand - t.linkedDemand) / t.demand;
        if (!(nc > 0) || !(unlinkedShare > 0)) continue;
        const double gc = nd / nc / std::sqrt(unlinkedShare);
        // Subset types only add warnings; they never change n, g or nMax.
        if (t.hasSubset) {
            if (t.subsetOption < 10 && nc - n > 0.000000001) {
                lines.push_back("People who take " + std::string(" subset call type ") + LogName(t.name) +
                                " will get more call than others.");
                if (g - gc > 0.000000001)
                    lines.push_back("Spacing violations may occur for people who take subset call type " +
                                    LogName(t.name) + ".");
            }
            continue;
        }
        // A type with more calls per person raises n, and one with fewer days between calls lowers
        // g. Either way a limiting-factor line is added.
        if (nc - n > 0.00000001) {
            n = nc;
            lines.push_back("Call type " + LogName(t.name) + " is the limiting factor for night calls per month.");
        }
        if (g - gc > 0.00000001) {
            g = gc;
            lines.push_back("Call type " + LogName(t.name) +
                            " is the limiting factor for days off between night calls.");
        }
        nMax = std::max(nMax, nc);
    }

    // Without more available days than demand, both spacing levels stay 0 and nMax is not needed.
    const bool enoughPeople = q.Atot > q.D;
    const int s0 = enoughPeople ? SpacingLevel(std::max(g - 1, 0.0)) : 0;
    int autoLevel = 0;
    if (enoughPeople) {
        if (!(nMax > 0)) return false;
        autoLevel = AutoSpacingLevel(nd / nMax - 1);
    }
    out.lblSuggestedValue[0] = PlainNum(s0);
    // For example, n = 3 gives "4"; the value is capped at the month length.
    out.lblSuggestedValue[1] = PlainNum(static_cast<std::int64_t>(std::min(std::ceil(n) + 1, nd)));
    out.lblSuggestedValue[2] = AutoSpacingText(autoLevel, s0, q.NP, q.allEqual);

    const double dwf = q.Dwe + q.Dfri;
    std::vector<std::string> weekendLines;
    // The conditions are evaluated first, so EstimateWeekends runs only when they all hold. When
    // it fails, its lines are dropped and rows 3 and 4 are set below.
    const bool weekendEstimate = q.R != 0 && dwf != 0 && q.Cwe + q.Cfri > 0 && q.R / 3 != q.Ru &&
                                 EstimateWeekends(q, s0, g, graw, out, weekendLines);
    if (weekendEstimate) {
        lines.insert(lines.end(), weekendLines.begin(), weekendLines.end());
    } else {
        out.lblSuggestedValue[3] = "0";
        out.lblSuggestedValue[4] = "False";
        lines.push_back(NoWeekendEstimateLine(q));
    }
    return true;
}

}  // namespace

std::string SuggestedValues::txtComments() const {
    std::string text = "Comments:";
    // Each line is preceded by CR LF after the "Comments:" heading.
    for (const std::string& line : commentLines) text += kCrLf + line;
    return text;
}

SuggestedValues SuggestFromQuantities(const SuggestionQuantities& q) {
    SuggestedValues out;
    std::vector<std::string> lines;
    bool typeWithoutPeople = false;
    // A failure replaces every line gathered so far with one reason and the neutral rows.
    if (!EstimateNights(q, out, lines, typeWithoutPeople)) {
        NeutralRows(out);
        lines.assign(1, NoNightEstimateLine(q, typeWithoutPeople));
    }

    if (q.someAllLimited) lines.emplace_back("Maximum days are limited for all people for at least one call type.");
    // For example, with D 50: X 3 is below 5 (effects found), X 7 is below 10 (significant), and X
    // 12 is severe.
    if (q.X > 0 || q.someAllLimited) {
        const char* advice = "Try setting 'Increase in non-zero maximum days' higher if spacing violations occur.";
        if (q.X <= 0) {
            lines.emplace_back("No effects due to maximum day limitations were found.");
        } else if (q.X < q.D / 10) {
            // When every person is limited, the line above already says so, so the mild-effects
            // line is skipped.
            if (!q.someAllLimited)
                lines.emplace_back("Effects due to limitations on maximum days assigned a call type were found.");
            lines.emplace_back(advice);
        } else if (q.X < q.D / 5) {
            lines.emplace_back(
                "Significant effects due to limitations on maximum days assigned a call type were found.");
            lines.emplace_back(advice);
        } else {
            lines.emplace_back("Severe effects due to limitations on maximum days assigned a call type were found.");
            lines.emplace_back(advice);
        }
    }
    if (!q.allEqual) {
        lines.emplace_back("Greater restrictions are imposed when %FTE varies. Check statistics");
        lines.emplace_back(
            "Better statistics are obtained when %FTE varies if days of the week are combined "
            "statistically.");
    }
    out.commentLines = std::move(lines);
    return out;
}

Result<SuggestionQuantities> GatherSuggestionQuantities(MonthSession& s) {
    auto& m = s.model;
    auto& cube = m.nScheduleCube;
    auto& avail = m.bAvailCube;
    const int np = m.NP;
    const int nct = m.NCT;
    const int nd = m.ND;
    const int sWeekday = m.slot(kSlotWeekday);
    const int sNight = m.slot(kSlotNight);
    const int sOptional = m.slot(kSlotOptionalDemand);
    const int sForward = m.slot(kSlotLinkForward);
    const int sBack = m.slot(kSlotLinkBack);
    const int sSubset = m.slot(kSlotSubsetStatus);
    const int unavailable = s.tables.nMarkNoAssignment;

    // The minimum still to fill; a slot holding less than its optional part has none.
    auto minimum = [&](int d, int c) { return std::max(cube(d, kSlotNeeded, c) - cube(d, sOptional, c), 0); };
    auto subsetSlot = [&](int d, int c) { return cube(d, sSubset, c) != 0; };
    auto nightSlot = [&](int d, int c) { return c >= 1 && c <= nct && cube(d, sNight, c) == 1; };
    // Day kFirstModelDay's night flag serves as the type's month-wide night flag.
    auto nightType = [&](int c) { return cube(kFirstModelDay, sNight, c) == 1; };
    auto weekday = [&](int d, int c) { return cube(d, sWeekday, c); };
    auto share = [&](int p, int c) { return static_cast<double>(cube(kHeaderShareDay, p, c)); };
    auto maxDays = [&](int p, int c) { return cube(kHeaderMaxDaysDay, p, c); };
    // Free means available and holding a value below nMarkNoAssignment.
    auto free = [&](int d, int p, int c) { return avail(d, p, c) != 0 && cube(d, p, c) < unavailable; };

    SuggestionQuantities q;
    q.ND = nd;
    q.NP = np;

    // A simulated month: every assignment released, weekend days counted as night calls when the
    // weekend-day option asks for it, and night slots without demand no longer night slots.
    const bool weekendAsNight = s.store.options.bSpaceWEDay;
    // Releasing a cell clears it and returns its demand, unless it is a subset slot. It also
    // raises the person's max days, unless already at ND, and makes the person available for every
    // type that day.
    for (int d = 1; d <= nd; ++d) {
        for (int c = 1; c <= nct; ++c) {
            const int assigned = AssignedCode(cube(kHeaderIdDay, kSlotNeeded, c));
            for (int p = 1; p <= np; ++p) {
                if (cube(d, p, c) != assigned) continue;
                cube(d, p, c) = 0;
                if (!subsetSlot(d, c)) ++cube(d, kSlotNeeded, c);
                if (maxDays(p, c) < nd) ++cube(kHeaderMaxDaysDay, p, c);
                for (int k = 1; k <= nct; ++k) avail(d, p, k) = 1;
            }
            if (weekendAsNight) {
                if (IsWeekendDay(weekday(d, c))) {
                    cube(d, sNight, c) = 1;
                    // A weekend slot also sets day kFirstModelDay's flag, making the whole type
                    // count as a night type.
                    cube(kFirstModelDay, sNight, c) = 1;
                } else if (cube(d, sNight, c) == 0) {
                    // In this mode non-night weekday slots lose all demand and drop out of every
                    // sum.
                    cube(d, kSlotNeeded, c) = 0;
                    cube(d, sOptional, c) = 0;
                }
            }
            // A night slot with nothing left to fill loses its night flag, so link tests through
            // nightSlot no longer see it.
            if (nightType(c) && minimum(d, c) == 0 && !subsetSlot(d, c)) cube(d, sNight, c) = 0;
        }
    }
    // Weekend days are counted from type 1's weekday row.
    if (nct >= 1)
        for (int d = 1; d <= nd; ++d)
            if (IsWeekendDay(weekday(d, 1))) ++q.W;

    // Demand, availability and capacity of each night type.
    double ftot = 0;
    struct TypeState {
        int c = 0;
        double fteDays = 0;
        bool equalFte = true;
    };
    std::vector<TypeState> states;
    for (int c = 1; c <= nct; ++c) {
        if (!nightType(c)) continue;
        NightTypeQuantities t;
        t.name = s.store.sActiveCallTypeNames(c);
        TypeState st{c};
        if (np >= 1) {
            for (int d = 1; d <= nd; ++d) {
                if (subsetSlot(d, c)) {
                    t.hasSubset = true;
                    continue;
                }
                const double v = minimum(d, c);
                t.demand += v;
                q.D += v;
                if (weekday(d, c) == kFriday) q.Dfri += v;
                if (IsWeekendDay(weekday(d, c))) q.Dwe += v;
                // Demand is linked when the forward-linked type is a night slot on the next day.
                // nightSlot rejects a link of 0 or out of range.
                if (nightSlot(d + 1, cube(d, sForward, c))) {
                    t.linkedDemand += v;
                    q.Dl += v;
                }
            }
        }
        double availDays = 0;
        bool allLimited = true;
        double firstShare = -1;
        for (int p = 1; p <= np; ++p) {
            int a = 0;
            for (int d = 1; d <= nd; ++d)
                if ((subsetSlot(d, c) || minimum(d, c) > 0) && free(d, p, c)) ++a;
            if (maxDays(p, c) == 0) a = 0;
            if (a == 0) continue;
            availDays += a;
            st.fteDays += share(p, c) * a;
            if (firstShare < 0)
                firstShare = share(p, c);
            else if (share(p, c) != firstShare)
                st.equalFte = false;
            // allLimited stays true only if every person with available days has a max below ND.
            if (maxDays(p, c) >= nd) allLimited = false;
        }
        if (availDays > 0) {
            t.meanFte = st.fteDays / availDays;
            if (!st.equalFte) q.allEqual = false;
            if (allLimited) q.someAllLimited = true;
        }
        // Subset types stay out of Atot and the overall mean; instead their subset option is read,
        // and a lookup failure ends the gathering.
        if (!t.hasSubset) {
            q.Atot += availDays;
            if (availDays > 0) ftot += st.fteDays;
        } else {
            auto option = GetSubsetOption(s.store, cube(kHeaderIdDay, kSlotNeeded, c));
            if (!option) return option.error();
            t.subsetOption = *option;
        }
        q.types.push_back(std::move(t));
        states.push_back(st);
    }
    q.meanFte = q.Atot > 0 ? ftot / q.Atot : 0;

    for (std::size_t i = 0; i < states.size(); ++i) {
        const int c = states[i].c;
        NightTypeQuantities& t = q.types[i];
        // Differing shares within the type scale its capacity by 0.85.
        const double reduction = states[i].equalFte ? 1.0 : 0.85;
        for (int p = 1; p <= np; ++p) {
            double a = 0, aw = 0, af = 0;
            for (int d = 1; d <= nd; ++d) {
                if (!free(d, p, c)) continue;
                if (minimum(d, c) > 0) {
                    ++a;
                    if (IsWeekendDay(weekday(d, c))) ++aw;
                    if (weekday(d, c) == kFriday) ++af;
                }
                // A free subset slot adds a day as well, even with no minimum.
                if (cube(d, sSubset, c) > 0) ++a;
            }
            const int mx = maxDays(p, c);
            // When max days is below the available days: a max of 0 removes the person. Otherwise
            // the expected excess is dropped. For example, meanFte 1, demand 30 and fteDays 150
            // give 6; with max 4 and an increase of 1, e = 1, so one day goes and X rises by 1.
            if (a > 0 && mx < a) {
                if (mx <= 0) {
                    a = aw = af = 0;
                } else if (states[i].fteDays > 0) {
                    const double e =
                        t.meanFte * t.demand * t.demand / states[i].fteDays - mx - s.store.options.nIncreaseMaxDays;
                    if (e > 0) {
                        q.X += e;
                        const double k = std::ceil(e);
                        a -= k;
                        // Weekend and Friday days are cut only when they exceed the max
                        // themselves.
                        if (aw > mx) aw -= k;
                        if (af > mx) af -= k;
                    }
                }
            }
            // Each person's share is capped at the mean, so a large share cannot inflate capacity.
            t.capacity += a * std::min(share(p, c), t.meanFte) * reduction;
            if (!t.hasSubset) {
                const double g = std::min(share(p, c), q.meanFte) * reduction;
                q.C += a * g;
                q.Cwe += aw * g;
                q.Cfri += af * g;
            }
        }
    }

    // The first four weekends, Friday to Sunday.
    int friday = 1;
    // Searches days 1..6 for a Friday. The loop stops at 7 without testing it.
    if (nct >= 1)
        while (friday < 7 && weekday(friday, 1) != kFriday) ++friday;
    // For example, a Friday on day 6 gives weekends 6–8, 13–15, 20–22 and 27–29.
    for (int w = 0; w <= 3 && nct >= 1; ++w) {
        const int fri = 7 * w + friday;
        const int sat = fri + 1;
        const int sun = fri + 2;
        for (int c = 1; c <= nct; ++c) {
            for (int d : {fri, sat, sun}) {
                if (subsetSlot(d, c) || !nightSlot(d, c)) continue;
                const double v = minimum(d, c);
                q.R += v;
                // Friday demand always counts as unlinked.
                if (d == fri) {
                    q.Rfri += v;
                    q.Ru += v;
                } else if (d == sat) {
                    q.Rsat += v;
                    // Saturday demand is linked only when its back link is a Friday night slot.
                    if (nightSlot(fri, cube(sat, sBack, c)))
                        q.Rlf += v;
                    else
                        q.Ru += v;
                } else {
                    // A Sunday linked back to a Saturday night slot is linked outright, and it
                    // counts in Rlf when that Saturday type links back to a Friday night slot.
                    // Otherwise it counts as Saturday demand and is linked only through a Friday
                    // night slot.
                    bool linked = false;
                    const int b1 = cube(sun, sBack, c);
                    if (b1 != 0) {
                        // The type range is checked before b1 is used as a cube column.
                        const int b2 = b1 >= 1 && b1 <= nct ? cube(sat, sBack, b1) : 0;
                        if (nightSlot(sat, b1)) {
                            linked = true;
                            if (nightSlot(fri, b2)) q.Rlf += v;
                        } else {
                            q.Rsat += v;
                            if (nightSlot(fri, b2)) {
                                linked = true;
                                q.Rlf += v;
                            }
                        }
                    } else {
                        q.Rsat += v;
                    }
                    if (!linked) q.Ru += v;
                }
            }
        }
    }
    return q;
}

Result<SuggestedValues> ComputeSuggestedValues(MonthSession& s) {
    auto q = GatherSuggestionQuantities(s);
    if (!q) return q.error();
    return SuggestFromQuantities(*q);
}

Result<SuggestedValues> SuggestValuesForWorkingMonth(const MonthSession& month) {
    AnalysisScope scope(month);
    MonthSession& s = scope.session();
    // The calendar comes first, then the grid and adjacent assignments, because
    // PrepareAnalysisArrays expects both to be in place.
    MakeMonthCalendar(s.store);
    VELTRANO_TRY(LoadRequestGrid(s.store, kCheckEntryGrid, kNotReschedulingOrEditing));
    VELTRANO_TRY(LoadAdjacentAssignments(s.store, 1));
    VELTRANO_TRY(PrepareAnalysisArrays(s, -1));
    return ComputeSuggestedValues(s);
}

}  // namespace veltrano
