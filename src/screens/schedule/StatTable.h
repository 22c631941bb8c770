#pragma once
// The table behind the statistics window, without Qt: the window's five statistics arrays, the
// lists they are indexed by (taken when the window loads), the figures of one row per person for
// the chosen period, call type or group, people and day classes, their texts and order, and the
// two captions that say what is shown. The window only shows what this computes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/NameTables.h"
#include "common/Result.h"
#include "common/SerialDate.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

struct DataStore;

// The arrays CopyStatArray copies between: the store's two all-people arrays and the window's own.
enum class StatArrayName { CallStatAllArray, MonthStatAllArray, CSAOnLoad, MSA, AcceptCSA, AcceptMSA, CurrentCSA };

// The people and call-type lists the window's arrays are indexed by, as they stood at load. People
// or call types added later are left out until the window is opened again.
struct StatLists {
    int nPeopleCount = 0;
    Array1<int> nPersonIDs;            // 1..nPeopleCount, by name then PersonID
    Array1<std::string> sPersonNames;  // 1..nPeopleCount
    int nCallTypeCount = 0;
    Array1<std::string> sCallTypeNames;  // 1..nCallTypeCount by CTID
    Array1<int> nNightFlags;             // by CTID: 1 night call
    Array1<std::uint8_t> bSubsetFlags;   // by CTID
    Array1<std::uint8_t> bActiveFlags;   // by CTID
    Array2<int> nCallTypeGroups;         // the CallTypeGroupTable (empty unless groups are in use)
    GroupSettings groups;

    // Number of group columns of nCallTypeGroups (0 when it is empty).
    int groupColumns() const;
    // The group number and member CTIDs of group column `col` (1..groupColumns()).
    int groupNumber(int col) const;
    std::vector<int> groupMembers(int col) const;
    std::string callTypeName(int ctid) const;
    bool isNight(int ctid) const;
    bool isSubset(int ctid) const;
    bool isActive(int ctid) const;
};

// The lists as the data store holds them now (people, call types, flags, groups, settings).
StatLists TakeStatLists(const DataStore& ds);

// The window's five arrays, each in the all-people layout of the lists.
struct StatArrays {
    StatisticsArray dCSAOnLoad;   // the stored cumulative statistics, taken at load
    StatisticsArray dMSA;         // the stored statistics of the month looked up last
    StatisticsArray dAcceptCSA;   // the cumulative statistics with the schedule in memory
    StatisticsArray dAcceptMSA;   // the statistics of the schedule in memory
    StatisticsArray dCurrentCSA;  // what the table is computed from
};

// Re-creates `a` in the all-people layout of `lists`: every cell 0, then the identifier cells.
void DimensionStatArray(StatisticsArray& a, const StatLists& lists);

// Copies into `target` a fresh array in the lists' layout: "CSAOnLoad" from the store's
// dCumStatsAll, "MSA" from its dMonthStatsAll, "AcceptCSA" from dCSAOnLoad and "CurrentCSA" from
// the window array named by `source`. Rows of the store's arrays are matched by PersonID, so a
// person added or renamed since the load takes no other person's row. Other targets copy nothing.
void CopyStatArray(StatArrays& arrays, const StatLists& lists, const DataStore& ds, StatArrayName source,
                   StatArrayName target);

// One row of the table: the person and the summed figures.
struct StatRow {
    std::string name;
    int personId = 0;
    double taken = 0;
    double eligible = 0;
};

// The five texts of a row as the window shows and prints them.
struct StatRowTexts {
    std::string name, id, taken, eligible, tOverE;
    friend bool operator==(const StatRowTexts&, const StatRowTexts&) = default;
};

// Taken rounded to a whole number ("3"); eligible rounded to hundredths in the shortest form
// ("12.5", "0.33", "3"); T/E: "NA" when eligible is 0, else the ratio's text ("1.00000", "1.5",
// "0.12346", "< 0.00001").
std::string TakenText(double taken);
std::string EligibleText(double eligible);
std::string TOverEText(double taken, double eligible);
StatRowTexts StatRowText(const StatRow& row);

// The width of the ID part of the sort keys: the smallest w >= 2 with 10^w > nPeopleCount.
int StatIdWidth(int nPeopleCount);
// The sort key of a row for key 'N', 'I', 'T', 'E' or 'R' (name, ID #, taken, eligible, T/E).
std::string StatSortKey(const StatRow& row, char sortKey, int idWidth);
// Key order: without regard to case, blanks before digits before letters.
bool StatKeyLess(const std::string& a, const std::string& b);
// The rows in table order: by the keys ascending ('A'), or read from the bottom ('D').
std::vector<StatRow> SortStatRows(std::vector<StatRow> rows, char sortKey, char sortOrder, int nPeopleCount);

// "Group  2 - Night, Weekend": the list entry of group column `col`.
std::string GroupEntryText(const StatLists& lists, int col);
// The group number written in a group entry (after "Group ", before the first " -").
int GroupNumberOfEntry(const std::string& entry);
// "Includes call types - " ... for "All Night Call", with the subset ending when there is one.
std::string AllNightCallCaption(const StatLists& lists);
// "1/1/2008 - 11/30/2009".
std::string StatsDateRangeText(const Ymd& first, const Ymd& last);
// "No schedule exists for MARCH, 2010".
std::string NoScheduleText(const NameTables& names, int year, int month);
// "Cumulative with proposed schedule of 3 2010" (edited, rescheduled or proposed).
std::string InMemoryCumulativeCaption(int nEditMode, int nMonthScheduleState, int month, int year);
// "Proposed March 2010".
std::string InMemoryMonthCaption(const NameTables& names, int month, int year);

// The rows' placing in the table frame (twips): row height h, rows that fit, and the scroll bar.
struct RowPlan {
    int nRowHeight = 0;
    int nRowsVisible = 0;
    bool barShown = false;
    double barTop = 0;
    double barHeight = 0;
    int barMax = 1;
};
// Rows stand h x (1 + 0.8 f) apart from one row height below the frame's top; as many fit as the
// frame less one row height holds. The bar shows when the rows do not all fit: top h, height
// pitch x (r - 1) + h / 2, range 1 .. rows - r + 2.
RowPlan PlanStatRows(int rowHeight, int frameHeight, double f, int nStatRowCount);
// The top of row i at scroll position v: h + h x (1 + 0.8 f) x (i - v), rounded to a whole twip.
int StatRowTop(int rowHeight, double f, int i, int v);

// What the user chose in the window.
struct StatChoices {
    char sSortKey = 'N';       // 'N', 'I', 'T', 'E', 'R'
    char sSortOrder = 'A';     // 'A', 'D'
    char sStatPeriod = 'C';    // 'C' cumulative, 'M' month
    char sCallTypeMode = 0;    // 'I' call types, 'G' groups, 0 none (no call type at all)
    bool allPeople = false;    // sPeopleScope "All", else "Active"
    int callTypeIndex = 0;     // cboCallType's list index
    std::string callTypeText;  // cboCallType's text
    std::array<bool, 8> chkDay{true, true, true, true, true, true, true, true};  // 0 holidays, 1..7 Sun..Sat
    int monthIndex = 0;                                                          // cboMonth's list index
    std::string yearText;                                                        // cboYear's text
};

// Where the table stands beyond the choices: the view and the schedule under review.
struct StatView {
    bool bShowInMemory = false;
    bool bDualMode = false;
    int nEditMode = 0;
    int nMonthScheduleState = 0;
    bool bUseActiveAtCreation = false;
    int reviewMonth = 0;  // the month and year of the schedule under review
    int reviewYear = 0;
    std::string sStatsDateRange;
    std::string lblOldEra;  // the caption as it stands before the fill
};

// What one fill produced.
struct StatFill {
    bool monthMissing = false;  // stopped at the month lookup: no rows, nothing else changes
    std::string lblGroupCallTypes;
    std::string lblOldEra;
    std::vector<StatRowTexts> rows;  // in table order
};

// The table of one window: its lists and arrays and the fill.
class StatTable {
public:
    StatLists lists;
    StatArrays arrays;
    bool bMonthChanged = false;  // the month view looks the chosen month up again at the next fill

    // Takes the lists and the stored cumulative statistics (LoadAllCumulativeStats), as at load.
    Status Load(DataStore& ds);

    // Rebuilds the table. A stored month view looks up the chosen month when bMonthChanged is set
    // (setting the working month). An in-memory fill of an edit with the people and call types of
    // the month's creation switches the stored active flags to that set for the eligibility test
    // and always switches them back. A store error comes back as the caption with no rows.
    StatFill Fill(DataStore& ds, const NameTables& names, const StatChoices& choices, const StatView& view);

    // Builds dAcceptCSA and dAcceptMSA from the generator's arrays of the schedule in memory (the
    // store's dCumStatsActive and dMonthStatsActive) for the month under review; a month that
    // replaces a stored one has its counted figures taken out first, and an Old Era month keeps
    // the stored cumulative figures. Sets the working month when the month replaces a stored one.
    Status SetupDualMode(DataStore& ds, int nEditMode, int nMonthScheduleState, int reviewMonth, int reviewYear);

private:
    Result<std::vector<StatRow>> computeRows(DataStore& ds, const StatChoices& choices, int c, int eligibilityKey);
};

}  // namespace veltrano
