/*
 * Builds the statistics table's rows and captions. Load reads people, call types, flags and groups
 * into StatLists, loads cumulative figures and sizes the five working arrays; CopyStatArray moves
 * store arrays into that layout by PersonID and chooses which array becomes dCurrentCSA. Fill
 * picks the array for the period and view, then the column for a call type or group. It sums each
 * person's taken and eligible figures over the chosen day classes, then sorts and formats the
 * rows. SetupDualMode fills dAcceptCSA and dAcceptMSA from the active-schedule figures. Load has
 * to run before Fill and SetupDualMode, which index the arrays it sizes.
 */
#include "screens/schedule/StatTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "common/Utf8Text.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Eligibility.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsLoad.h"

namespace veltrano {
namespace {

std::string LeftPad(std::string text, std::size_t width, char pad) {
    // Pads on the left only; a text already as wide or wider comes back unchanged, e.g. ("42", 5,
    // '0') gives "00042".
    if (text.size() < width) text.insert(0, width - text.size(), pad);
    return text;
}

std::string WholeText(double x) {
    return PlainNum(static_cast<std::int64_t>(RoundHalfEven(x)));
}

// The day classes chosen, in the order their figures are added: holidays, then Sunday..Saturday.
std::vector<int> ChosenClasses(const std::array<bool, 8>& chkDay) {
    std::vector<int> classes;
    // chkDay[0] stands for holidays and goes first; chkDay[1..7] add day classes 1 to 7 in order.
    if (chkDay[0]) classes.push_back(kHolidayClass);
    for (int k = 1; k <= 7; ++k)
        if (chkDay[static_cast<std::size_t>(k)]) classes.push_back(k);
    return classes;
}

double Cell(const StatisticsArray& a, long p, long t, long dayClass, long kind) {
    // A cell outside the array reads as 0, so a person or call type the array lacks adds nothing.
    return a.inBounds(p, t, dayClass, kind) ? a(p, t, dayClass, kind) : 0.0;
}

// Copies every cell both arrays have of source row `from` into target row `to`.
void CopyRow(const StatisticsArray& src, long from, StatisticsArray& dst, long to) {
    // Only call-type columns both arrays have are copied, over day classes 0 to 8 and kinds 0 and
    // 1.
    const long lo = std::max(src.lo(1), dst.lo(1));
    const long hi = std::min(src.hi(1), dst.hi(1));
    for (long t = lo; t <= hi; ++t)
        for (long d = 0; d <= 8; ++d)
            for (long k = 0; k <= 1; ++k)
                if (src.inBounds(from, t, d, k) && dst.inBounds(to, t, d, k)) dst(to, t, d, k) = src(from, t, d, k);
}

// Copies a store array into the lists' layout, row by row through the PersonID cells.
void CopyByPersonId(const StatisticsArray& src, const StatLists& lists, StatisticsArray& dst) {
    // The target is sized from the lists first, so its rows for people absent from the store array
    // keep the freshly sized contents.
    DimensionStatArray(dst, lists);
    if (src.empty()) return;
    std::map<int, long> rowOf;
    // Maps each store row's PersonID (cell r,0,0,0) to its row; with a repeated ID, emplace keeps
    // the first row.
    for (long r = std::max(1L, src.lo(0)); r <= src.hi(0); ++r) rowOf.emplace(KeyCell(src(r, 0, 0, 0)), r);
    // Rows come out in the lists' order of people, whatever the order in the store array.
    for (long p = 1; p <= lists.nPeopleCount; ++p)
        if (auto it = rowOf.find(lists.nPersonIDs(p)); it != rowOf.end()) CopyRow(src, it->second, dst, p);
    // Row 0 holds the call-type identifiers, the same in both layouts where they overlap.
    CopyRow(src, 0, dst, 0);
}

}  // namespace

// ---- lists --------------------------------------------------------------------------------------

int StatLists::groupColumns() const {
    // Cell (0,0) of the group table holds the number of group columns; with no group table it is
    // 0.
    return nCallTypeGroups.inBounds(0, 0) ? nCallTypeGroups(0, 0) : 0;
}

int StatLists::groupNumber(int col) const {
    return nCallTypeGroups.inBounds(0, col) ? nCallTypeGroups(0, col) : 0;
}

std::vector<int> StatLists::groupMembers(int col) const {
    std::vector<int> members;
    // Row -1 of a group column holds its member count, rows 1 to that count the member CTIDs;
    // members outside the table are skipped.
    if (!nCallTypeGroups.inBounds(-1, col)) return members;
    const int k = nCallTypeGroups(-1, col);
    for (int i = 1; i <= k; ++i)
        if (nCallTypeGroups.inBounds(i, col)) members.push_back(nCallTypeGroups(i, col));
    return members;
}

std::string StatLists::callTypeName(int ctid) const {
    return sCallTypeNames.inBounds(ctid) ? sCallTypeNames(ctid) : std::string();
}
bool StatLists::isNight(int ctid) const {
    // Night counts only for a flag of exactly 1, while the subset and active flags count any
    // nonzero value.
    return nNightFlags.inBounds(ctid) && nNightFlags(ctid) == 1;
}
bool StatLists::isSubset(int ctid) const {
    return bSubsetFlags.inBounds(ctid) && bSubsetFlags(ctid) != 0;
}
bool StatLists::isActive(int ctid) const {
    return bActiveFlags.inBounds(ctid) && bActiveFlags(ctid) != 0;
}

StatLists TakeStatLists(const DataStore& ds) {
    StatLists l;
    l.nPeopleCount = ds.nPeopleCount;
    // Index 0 is sized but not filled; people are 1..nPeopleCount.
    l.nPersonIDs.redim({Bounds{0, l.nPeopleCount}});
    l.sPersonNames.redim({Bounds{0, l.nPeopleCount}});
    for (long p = 1; p <= l.nPeopleCount; ++p) {
        l.nPersonIDs(p) = ds.nPersonIDs.inBounds(p) ? ds.nPersonIDs(p) : 0;
        l.sPersonNames(p) = ds.sPersonNames.inBounds(p) ? ds.sPersonNames(p) : std::string();
    }
    l.nCallTypeCount = ds.nCallTypeCount;
    l.sCallTypeNames = ds.sCallTypeNames;
    l.nNightFlags = ds.nNightFlags;
    l.bSubsetFlags = ds.bSubsetFlags;
    l.bActiveFlags = ds.bActiveFlags;
    l.groups = {ds.generalSettings.nEqualizeByGroups, ds.generalSettings.nGroupCount};
    // The group table is taken only when groups are in use, so otherwise group lookups give 0 and
    // no members.
    if (l.groups.groupsInUse()) l.nCallTypeGroups = ds.nCallTypeGroups;
    return l;
}

// ---- arrays -------------------------------------------------------------------------------------

void DimensionStatArray(StatisticsArray& a, const StatLists& lists) {
    IdList people;
    people.ids = lists.nPersonIDs;
    // Rows follow the lists' PersonIDs and call-type columns run 1..nCallTypeCount, with group
    // columns as the groups setting gives.
    CreateStatisticsArray(a, people, IdentityList(lists.nCallTypeCount), lists.groups);
}

void CopyStatArray(StatArrays& arrays, const StatLists& lists, const DataStore& ds, StatArrayName source,
                   StatArrayName target) {
    // Only the four form arrays can be a source for dCurrentCSA; any other name gives nullptr and
    // leaves dCurrentCSA unchanged.
    auto formArray = [&arrays](StatArrayName name) -> const StatisticsArray* {
        switch (name) {
            case StatArrayName::CSAOnLoad:
                return &arrays.dCSAOnLoad;
            case StatArrayName::MSA:
                return &arrays.dMSA;
            case StatArrayName::AcceptCSA:
                return &arrays.dAcceptCSA;
            case StatArrayName::AcceptMSA:
                return &arrays.dAcceptMSA;
            default:
                return nullptr;
        }
    };
    // The source matters only for CurrentCSA: CSAOnLoad and MSA always come from the store's
    // all-schedule arrays, AcceptCSA from CSAOnLoad, and other targets do nothing.
    switch (target) {
        case StatArrayName::CSAOnLoad:
            CopyByPersonId(ds.dCumStatsAll, lists, arrays.dCSAOnLoad);
            return;
        case StatArrayName::MSA:
            CopyByPersonId(ds.dMonthStatsAll, lists, arrays.dMSA);
            return;
        case StatArrayName::AcceptCSA:
            arrays.dAcceptCSA = arrays.dCSAOnLoad;
            return;
        case StatArrayName::CurrentCSA:
            if (const StatisticsArray* from = formArray(source)) arrays.dCurrentCSA = *from;
            return;
        default:
            return;
    }
}

// ---- texts --------------------------------------------------------------------------------------

std::string TakenText(double taken) {
    return WholeText(taken);
}

std::string EligibleText(double eligible) {
    // Rounds to hundredths; adding 0.0 turns a negative zero from rounding into plain 0.
    return PlainDoubleText(RoundHalfEven(eligible * 100) / 100 + 0.0);
}

// Cases: eligible 0 gives "NA"; ratios over 1 give the first 7 characters of their text; 0 and 1
// give fixed texts. Ratios above 0.00001 and below 1 round to five places, and anything else, such
// as negatives or 0.00001 itself, gives "< 0.00001".
std::string TOverEText(double taken, double eligible) {
    if (eligible == 0) return "NA";
    const double b = taken / eligible;
    if (b > 1) return PlainDoubleText(b).substr(0, 7);
    if (b == 0) return "0.00000";
    if (b == 1) return "1.00000";
    if (b > 0.00001 && b < 1) {
        const double r = RoundHalfEven(b * 100000);
        // A ratio just under 1, e.g. 0.999996, rounds to 100000 and shows as "1.00000" rather than
        // "0.100000".
        if (r >= 100000) return "1.00000";
        // e.g. 0.0123 gives r = 1230, shown as "0.01230".
        return "0." + LeftPad(PlainNum(static_cast<std::int64_t>(r)), 5, '0');
    }
    return "< 0.00001";
}

StatRowTexts StatRowText(const StatRow& row) {
    return {row.name, PlainNum(std::int64_t{row.personId}), TakenText(row.taken), EligibleText(row.eligible),
            TOverEText(row.taken, row.eligible)};
}

int StatIdWidth(int nPeopleCount) {
    // The ID column is as wide as the people count has digits, at least 2: 99 gives 2, 100 gives
    // 3, 1000 gives 4.
    int w = 2;
    double power = 100;
    while (power <= nPeopleCount) {
        ++w;
        power *= 10;
    }
    return w;
}

std::string StatSortKey(const StatRow& row, char sortKey, int idWidth) {
    // IDs are right-aligned in blanks so that text comparison orders them by number: at width 3, "
    // 7" comes before " 12".
    const std::string id = LeftPad(PlainNum(std::int64_t{row.personId}), static_cast<std::size_t>(idWidth), ' ');
    switch (sortKey) {
        case 'N':
            return row.name + id;
        case 'I':
            return id;
        case 'T':
            // Zero-padding to 11 makes whole-number text compare by value; name and ID settle
            // equal counts.
            return LeftPad(WholeText(row.taken), 11, '0') + row.name + id;
        case 'E':
            // Eligible is scaled by 100 so its hundredths count in the whole-number key.
            return LeftPad(WholeText(row.eligible * 100), 11, '0') + row.name + id;
        case 'R': {
            std::string ratio;
            // A person with nothing eligible gets the highest ratio key and sorts after every real
            // ratio.
            if (row.eligible == 0) {
                ratio = "999999999";
            } else {
                // The ratio keeps five places as a whole number: taken 3, eligible 4 gives 75000,
                // key "000075000".
                const double r = RoundHalfEven(row.taken / row.eligible * 100000);
                if (r == 0)
                    ratio = "000000000";
                else if (r > 99999999)
                    ratio = "10000000";
                else
                    ratio = LeftPad(PlainNum(static_cast<std::int64_t>(r)), 9, '0');
            }
            return ratio + row.name + id;
        }
        default:
            return id;
    }
}

bool StatKeyLess(const std::string& a, const std::string& b) {
    // Compares byte by byte after upper-casing, so names sort without regard to case.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
}

std::vector<StatRow> SortStatRows(std::vector<StatRow> rows, char sortKey, char sortOrder, int nPeopleCount) {
    const int w = StatIdWidth(nPeopleCount);
    std::vector<std::pair<std::string, std::size_t>> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(StatSortKey(rows[i], sortKey, w), i);
    // Keys end with the PersonID, so they never tie; the PersonID decides where the texts agree.
    std::stable_sort(keys.begin(), keys.end(), [&rows](const auto& x, const auto& y) {
        if (StatKeyLess(x.first, y.first)) return true;
        if (StatKeyLess(y.first, x.first)) return false;
        return rows[x.second].personId < rows[y.second].personId;
    });
    // Descending reverses the whole ascending order, so ties come out reversed too.
    if (sortOrder == 'D') std::reverse(keys.begin(), keys.end());
    std::vector<StatRow> out;
    out.reserve(rows.size());
    // Rows are moved out in key order; the by-value input is used up.
    for (const auto& k : keys) out.push_back(std::move(rows[k.second]));
    return out;
}

std::string GroupEntryText(const StatLists& lists, int col) {
    // Gives "Group " with the group number, " - " and the member names joined by ", ";
    // GroupNumberOfEntry reads the number back from this text.
    std::string text = "Group " + NumText(std::int64_t{lists.groupNumber(col)}) + " - ";
    const std::vector<int> members = lists.groupMembers(col);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i) text += ", ";
        text += lists.callTypeName(members[i]);
    }
    return text;
}

int GroupNumberOfEntry(const std::string& entry) {
    const std::size_t dash = entry.find(" -");
    // Entries of six characters or fewer give 0; otherwise the number is read from index 6, just
    // after "Group ", up to " -" or the end.
    if (entry.size() <= 6) return 0;
    const std::string number = entry.substr(6, dash == std::string::npos ? std::string::npos : dash - 6);
    return ValInt(number);
}

std::string AllNightCallCaption(const StatLists& lists) {
    std::string text = "Includes call types - ";
    bool first = true;
    bool anySubset = false;
    for (int t = 1; t <= lists.nCallTypeCount; ++t) {
        if (!lists.isNight(t)) continue;
        if (lists.isSubset(t)) {
            anySubset = true;
            continue;
        }
        if (!first) text += ", ";
        first = false;
        const std::string name = lists.callTypeName(t);
        // Each name is cut to the bytes BytesOfCharacters gives for its first 20 characters.
        text += name.substr(0, BytesOfCharacters(name, 20));
    }
    // Subset night types are left out of the list, as computeRows leaves them out of the sums.
    if (anySubset) text += "   Excludes subset call types.";
    return text;
}

std::string StatsDateRangeText(const Ymd& first, const Ymd& last) {
    auto mdy = [](const Ymd& d) {
        // Unpadded month/day/year on both ends, joined by " - ".
        return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
    };
    return mdy(first) + " - " + mdy(last);
}

std::string NoScheduleText(const NameTables& names, int year, int month) {
    // month is used as month - 1 into the upper-case names through at(), which throws
    // std::out_of_range for a month outside the table.
    return "No schedule exists for " + names.sMonthNamesUpper.at(static_cast<std::size_t>(month - 1)) + "," +
           NumText(std::int64_t{year});
}

std::string InMemoryCumulativeCaption(int nEditMode, int nMonthScheduleState, int month, int year) {
    // Edit mode wins over rescheduling; neither one means a proposed schedule.
    const char* kind = nEditMode == 1              ? "edited "
                       : nMonthScheduleState == -1 ? "rescheduled "
                                                   : "proposed schedule of ";
    return std::string("Cumulative with ") + kind + PlainNum(std::int64_t{month}) + " " + PlainNum(std::int64_t{year});
}

std::string InMemoryMonthCaption(const NameTables& names, int month, int year) {
    // The month is clamped to 1..12 before indexing, so any month value gives a name.
    const std::size_t m = static_cast<std::size_t>(std::clamp(month, 1, 12) - 1);
    return "Proposed " + names.sMonthNames.at(m) + " " + PlainNum(std::int64_t{year});
}

// ---- placing the rows ---------------------------------------------------------------------------

RowPlan PlanStatRows(int rowHeight, int frameHeight, double f, int nStatRowCount) {
    RowPlan plan;
    plan.nRowHeight = rowHeight;
    // Pitch is a row plus a gap of 0.8·f rows: height 240 with f 0.5 gives 336.
    const double pitch = rowHeight * (1 + 0.8 * f);
    // One row height is kept for the header: a 3600 frame gives floor(3360 / 336) = 10 rows; a
    // pitch of 0 or less shows none.
    plan.nRowsVisible = pitch > 0 ? static_cast<int>(std::floor((frameHeight - rowHeight) / pitch)) : 0;
    if (nStatRowCount > plan.nRowsVisible) {
        plan.barShown = true;
        plan.barTop = rowHeight;
        plan.barHeight = pitch * (plan.nRowsVisible - 1) + rowHeight / 2.0;
        // With 25 rows and 10 visible, the bar runs to 25 - 10 + 2 = 17 and is 336·9 + 120 = 3144
        // high.
        plan.barMax = nStatRowCount - plan.nRowsVisible + 2;
    }
    return plan;
}

int StatRowTop(int rowHeight, double f, int i, int v) {
    // Row i's top sits below the header by the rows between it and the first visible row v: 240, f
    // 0.5, i 12, v 10 gives 240 + 336·2 = 912.
    return static_cast<int>(RoundHalfEven(rowHeight + rowHeight * (1 + 0.8 * f) * (i - v)));
}

// ---- the table ----------------------------------------------------------------------------------

Status StatTable::Load(DataStore& ds) {
    VELTRANO_TRY(LoadAllPeople(ds));
    VELTRANO_TRY(LoadCallTypeList(ds));
    VELTRANO_TRY(LoadCallTypeCallFlags(ds));
    VELTRANO_TRY(LoadCallTypeActiveFlags(ds));
    VELTRANO_TRY(LoadCallTypeSubsetFlags(ds));
    // Groups are built only with equalize-by-groups set to 1 and at least one call type.
    if (ds.generalSettings.nEqualizeByGroups == 1 && ds.nCallTypeCount >= 1) VELTRANO_TRY(BuildCallTypeGroups(ds));
    lists = TakeStatLists(ds);
    // A failed cumulative load does not stop Load: the arrays are still copied and sized, and the
    // failure is returned at the end.
    Status loaded = LoadAllCumulativeStats(ds);
    CopyStatArray(arrays, lists, ds, StatArrayName::CallStatAllArray, StatArrayName::CSAOnLoad);
    for (StatisticsArray* a : {&arrays.dMSA, &arrays.dAcceptCSA, &arrays.dAcceptMSA, &arrays.dCurrentCSA})
        DimensionStatArray(*a, lists);
    return loaded;
}

Result<std::vector<StatRow>> StatTable::computeRows(DataStore& ds, const StatChoices& choices, int c,
                                                    int eligibilityKey) {
    std::vector<StatRow> rows;
    const std::vector<int> classes = ChosenClasses(choices.chkDay);
    // A mode of 0 is passed to the eligibility check as a blank.
    const std::string mode(1, choices.sCallTypeMode ? choices.sCallTypeMode : ' ');
    // Individual mode with column 0 is the all-night-call entry, summed over every night type that
    // is not a subset.
    const bool allNight = choices.sCallTypeMode == 'I' && c == 0;
    const StatisticsArray& a = arrays.dCurrentCSA;
    for (long p = 1; p <= lists.nPeopleCount; ++p) {
        if (!choices.allPeople) {
            // Eligibility is asked only when not all people are shown; a failed lookup drops every
            // row and returns the error.
            auto eligible = IsPersonEligible(ds, lists.nPersonIDs(p), eligibilityKey, mode);
            if (!eligible) return eligible.error();
            if (!*eligible) continue;
        }
        // Every person kept gets a row, even when no cell adds to it.
        StatRow row{lists.sPersonNames(p), lists.nPersonIDs(p), 0, 0};
        auto add = [&](long t) {
            for (int dayClass : classes) {
                row.taken += Cell(a, p, t, dayClass, kTaken);
                row.eligible += Cell(a, p, t, dayClass, kEligible);
            }
        };
        if (allNight) {
            for (int t = 1; t <= lists.nCallTypeCount; ++t)
                if (lists.isNight(t) && !lists.isSubset(t)) add(t);
        } else {
            add(c);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

StatFill StatTable::Fill(DataStore& ds, const NameTables& names, const StatChoices& choices, const StatView& view) {
    StatFill out;
    out.lblOldEra = view.lblOldEra;
    auto failed = [&out](const Error& e) {
        out.lblGroupCallTypes = e.text;
        out.rows.clear();
        return out;
    };

    // The month of a stored month view.
    if (choices.sStatPeriod == 'M' && !view.bShowInMemory && bMonthChanged) {
        out.lblOldEra.clear();
        // The month combo index is 0-based, so it is shifted and clamped to 1..12.
        ds.nWorkYear = ValInt(choices.yearText);
        ds.nWorkMonth = std::clamp(choices.monthIndex + 1, 1, 12);
        auto counted = MonthHasSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
        if (!counted) return failed(counted.error());
        int flag = 0;
        // Without a counted schedule, an excluded one is looked for; if found, it is loaded with
        // flag -1 and marked old era.
        if (!*counted) {
            auto oldEra = MonthHasExcludedSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
            if (!oldEra) return failed(oldEra.error());
            if (!*oldEra) {
                out.monthMissing = true;
                out.lblGroupCallTypes = NoScheduleText(names, ds.nWorkYear, ds.nWorkMonth);
                return out;
            }
            flag = -1;
            out.lblOldEra = "Old era, not in cumulative statistics";
        }
        Status loaded = LoadAllMonthStats(ds, flag);
        // The month array is copied before its status is checked, so MSA holds what was loaded
        // even when the load failed.
        CopyStatArray(arrays, lists, ds, StatArrayName::MonthStatAllArray, StatArrayName::MSA);
        if (!loaded) return failed(loaded.error());
    }

    // The array and the period caption.
    bool switchedFlags = false;
    // The in-memory view reads the accept arrays; the stored view reads the load-time cumulative
    // or month array.
    if (view.bShowInMemory) {
        if (choices.sStatPeriod == 'C') {
            CopyStatArray(arrays, lists, ds, StatArrayName::AcceptCSA, StatArrayName::CurrentCSA);
            out.lblOldEra =
                InMemoryCumulativeCaption(view.nEditMode, view.nMonthScheduleState, view.reviewMonth, view.reviewYear);
        } else {
            CopyStatArray(arrays, lists, ds, StatArrayName::AcceptMSA, StatArrayName::CurrentCSA);
            out.lblOldEra = InMemoryMonthCaption(names, view.reviewMonth, view.reviewYear);
        }
        // The month's stored creation flags are switched in only when an edit is shown in memory
        // with bUseActiveAtCreation set.
        switchedFlags = view.nEditMode == 1 && view.bUseActiveAtCreation;
    } else {
        if (choices.sStatPeriod == 'C') {
            CopyStatArray(arrays, lists, ds, StatArrayName::CSAOnLoad, StatArrayName::CurrentCSA);
            out.lblOldEra = "Cumulative statistics " + view.sStatsDateRange;
        } else {
            CopyStatArray(arrays, lists, ds, StatArrayName::MSA, StatArrayName::CurrentCSA);
        }
        // A stored month view in dual mode gets "Existing statistics" unless it already has a
        // caption, such as the old-era note.
        if (view.bDualMode && out.lblOldEra.empty()) out.lblOldEra = "Existing statistics";
    }

    // The column of the arrays and whether it is active.
    int c = 0;
    int eligibilityKey = 0;
    bool active = false;
    std::string groupLine;
    if (choices.sCallTypeMode == 'I') {
        c = choices.callTypeIndex;
        eligibilityKey = c;
        active = c >= 1 && lists.isActive(c);
    } else if (choices.sCallTypeMode == 'G') {
        const int g = GroupNumberOfEntry(choices.callTypeText);
        // The arrays keep group g at column -g, and the eligibility check takes the group number
        // itself.
        c = -g;
        eligibilityKey = g;
        // The combo index is 0-based; group table columns start at 1.
        const int col = choices.callTypeIndex + 1;
        const std::vector<int> members = lists.groupMembers(col);
        const std::size_t dash = choices.callTypeText.find(" -");
        // The group line starts with the entry's text before " -", or the whole text when it has
        // no dash.
        groupLine = choices.callTypeText.substr(0, dash) + "  call/work types - ";
        if (members.empty()) groupLine += " none";
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i) groupLine += ", ";
            groupLine += lists.callTypeName(members[i]);
        }
        active = std::any_of(members.begin(), members.end(), [this](int m) { return lists.isActive(m); });
        // "none active" is added only when the group has members and none of them is active.
        if (!members.empty() && !active) groupLine += " - none active";
        out.lblGroupCallTypes = groupLine;
    }

    // The rows, with the stored active flags of the month's creation while an edit with that set
    // is shown in memory; they are put back whatever the fill met.
    Result<std::vector<StatRow>> rows = std::vector<StatRow>{};
    // The flags are put back with zeros whether or not setting them worked, and rows are computed
    // only when it did. A set error is reported before a restore error.
    if (switchedFlags) {
        MonthActiveFlagTables record;
        Status set = SetMonthActiveFlags(ds.dbMain, record, 1, view.reviewYear, view.reviewMonth);
        if (set) rows = computeRows(ds, choices, c, eligibilityKey);
        Status restored = SetMonthActiveFlags(ds.dbMain, record, 0, 0, 0);
        if (!set) return failed(set.error());
        if (!restored) return failed(restored.error());
    } else {
        rows = computeRows(ds, choices, c, eligibilityKey);
    }
    // Any error in the rows clears the table and shows the error text in the caption.
    if (!rows) return failed(rows.error());

    for (const StatRow& r : SortStatRows(std::move(*rows), choices.sSortKey, choices.sSortOrder, lists.nPeopleCount))
        out.rows.push_back(StatRowText(r));

    // The second caption.
    const bool allNight = choices.sCallTypeMode == 'I' && c == 0;
    // With rows, only the all-night view replaces the caption. Without rows: "No data" when all
    // people are shown or the column is active, otherwise "Not active" for an individual type,
    // while an inactive group keeps its group line.
    if (!out.rows.empty()) {
        if (allNight) out.lblGroupCallTypes = AllNightCallCaption(lists);
    } else if (choices.allPeople || active) {
        out.lblGroupCallTypes = "No data";
    } else if (choices.sCallTypeMode == 'I') {
        out.lblGroupCallTypes = allNight ? "No data" : "Not active";
    } else if (choices.sCallTypeMode != 'G') {
        out.lblGroupCallTypes = "No data";
    }
    // Reached only on success, so an early return leaves bMonthChanged set and the month reloads
    // on the next fill.
    bMonthChanged = false;
    return out;
}

// ---- dual mode ----------------------------------------------------------------------------------

Status StatTable::SetupDualMode(DataStore& ds, int nEditMode, int nMonthScheduleState, int reviewMonth,
                                int reviewYear) {
    CopyStatArray(arrays, lists, ds, StatArrayName::CSAOnLoad, StatArrayName::AcceptCSA);
    // Editing or rescheduling replaces a stored month, so that month's figures come out of the
    // cumulative copy before the schedule in memory is counted in.
    const bool replaces = nEditMode == 1 || nMonthScheduleState == -1;
    bool oldEra = false;
    if (replaces) {
        ds.nWorkYear = reviewYear;
        ds.nWorkMonth = reviewMonth;
        auto counted = MonthHasSchedule(ds.dbMain, reviewYear, reviewMonth);
        if (!counted) return counted.error();
        if (*counted) {
            VELTRANO_TRY(LoadAllMonthStats(ds, 0));
            StatisticsArray month;
            CopyByPersonId(ds.dMonthStatsAll, lists, month);
            StatisticsArray& csa = arrays.dAcceptCSA;
            // Day classes 1 to 8 of every row and column are subtracted; class 0 is left as
            // loaded.
            for (long p = 0; p <= csa.hi(0); ++p)
                for (long t = csa.lo(1); t <= csa.hi(1); ++t)
                    for (long d = 1; d <= 8; ++d)
                        for (long k = 0; k <= 1; ++k) csa(p, t, d, k) -= month(p, t, d, k);
        }
        auto excluded = MonthHasExcludedSchedule(ds.dbMain, reviewYear, reviewMonth);
        if (!excluded) return excluded.error();
        // For an old-era month the active cumulative figures are not copied into dAcceptCSA, which
        // keeps the load-time figures.
        oldEra = *excluded;
    }
    DimensionStatArray(arrays.dAcceptMSA, lists);
    // The month array starts from zero so that people and types absent from the active figures
    // show nothing.
    arrays.dAcceptMSA.fill(0.0);

    const StatisticsArray& cum = ds.dCumStatsActive;
    const StatisticsArray& mon = ds.dMonthStatsActive;
    StatisticsArray& csa = arrays.dAcceptCSA;
    StatisticsArray& msa = arrays.dAcceptMSA;
    // Without active cumulative figures, dAcceptCSA stays as worked out above and dAcceptMSA stays
    // zero.
    if (cum.empty()) return Ok();
    auto copy = [&](long p, long c, long q, long t) {
        for (long d = 0; d <= 8; ++d)
            for (long k = 0; k <= 1; ++k) {
                // Cells the target lacks are skipped; month figures are always copied, cumulative
                // ones only outside the old era.
                if (!msa.inBounds(q, t, d, k)) continue;
                msa(q, t, d, k) = Cell(mon, p, c, d, k);
                if (!oldEra && cum.inBounds(p, c, d, k)) csa(q, t, d, k) = cum(p, c, d, k);
            }
    };
    long previousPerson = 0;
    for (long p = std::max(1L, cum.lo(0)); p <= cum.hi(0); ++p) {
        const int id = KeyCell(cum(p, 0, 0, 0));
        // The search for a person starts after the last matched row, so both arrays are taken to
        // list people in the same order. With list IDs 4, 7, 9 and store IDs 4, 9, the matches are
        // rows 1 and 3.
        long q = previousPerson + 1;
        while (q <= lists.nPeopleCount && KeyCell(csa(q, 0, 0, 0)) != id) ++q;
        // A store person not in the lists is skipped, and the next search starts again after the
        // last match.
        if (q > lists.nPeopleCount) continue;
        previousPerson = q;
        // Group columns, at or below 0, are copied to the same column.
        for (long g = std::max(cum.lo(1), csa.lo(1)); g <= 0; ++g) copy(p, g, q, g);
        long previousType = 0;
        for (long c = 1; c <= cum.hi(1); ++c) {
            const int ctid = KeyCell(cum(0, c, 0, 0));
            // Call-type columns are matched by the CTID in row 0, searching forward from after the
            // last matched column.
            long t = previousType + 1;
            while (t <= csa.hi(1) && KeyCell(csa(0, t, 0, 0)) != ctid) ++t;
            if (t > csa.hi(1)) continue;
            previousType = t;
            copy(p, c, q, t);
        }
    }
    return Ok();
}

}  // namespace veltrano
