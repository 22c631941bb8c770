#pragma once
// The settings table GeneralData: one row per setting, addressed by a location (a group of
// settings) and an item within it, with a number, a text and a fixed comment. Reading and writing
// a location's rows, and the general settings of locations 1, 2, 3 and 8 with their writers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"

namespace veltrano {

class Db;
struct DataStore;

namespace SettingsLocation {
inline constexpr int kSchemaVersion = 0;
inline constexpr int kGeneralOptions = 1;
inline constexpr int kHolidayObservance = 2;
inline constexpr int kStatisticsGroup = 3;
inline constexpr int kPasswordHistory = 4;
inline constexpr int kPeopleEditRecovery = 5;
inline constexpr int kCallTypeEditRecovery = 6;
inline constexpr int kCalendarFormat = 8;
inline constexpr int kSchedulingOptions = 9;
inline constexpr int kReportLayout = 10;
}  // namespace SettingsLocation

// One stored row of GeneralData. A column the row's writer never set reads as nullopt.
struct SettingsRow {
    std::int64_t rowid = 0;
    int LocationID = 0;                     // 1
    int ItemID = 0;                         // 2
    std::optional<double> NumericData;      // 3
    std::optional<std::string> StringData;  // 4
    std::string Comment;                    // 6 (5, DateData, is never used)

    // NumericData as a 16-bit whole number (halves to even); nullopt when empty or out of range.
    std::optional<int> wholeNumber() const;
};

// The rows of a location in ItemID order (ties in the order they were stored).
Result<std::vector<SettingsRow>> ReadSettingsRows(Db& db, int locationId);

// The row of a single-valued item: the first stored row with that ItemID, the one that
// WriteSettingsItems keeps; nullptr when there is none.
const SettingsRow* FindSettingsItem(const std::vector<SettingsRow>& rows, int itemId);

// One item to store. A column left nullopt is not touched (and stays empty on a new row).
struct SettingsValue {
    int ItemID = 0;
    std::optional<double> NumericData;
    std::optional<std::string> StringData;
    std::string_view Comment;           // the item's fixed description
    bool commentOnlyWhenAdded = false;  // keep a stored row's own Comment
};

// Stores each item in the location's row with that ItemID, adding the row when there is none and
// deleting any further rows of the same item, all in one transaction (a savepoint inside a
// caller's). Rows of other items are left alone. On an error nothing is changed.
Status WriteSettingsItems(Db& db, int locationId, std::span<const SettingsValue> items);

// Locations 1, 2, 3 and 8, held in memory for the whole program; defaults as set by
// LoadGeneralSettings. Texts are at most 255 characters.
struct GeneralSettings {
    // location 1
    std::string sGroupName = "GROUP NAME";  // 1
    int nDaysOffNightCall = 1;              // 2, also a scheduling option
    int nVacationByWeeks = 0;               // 3
    int nDayAndNight = 0;                   // 4
    int nWeekendVacation = 0;               // 5
    int nEqualizeByGroups = 0;              // 6
    std::string sAppendText1;               // 7
    std::string sAppendText2;               // 8
    int nPrintCallTypeNames = 1;            // 9
    int nAccumulateOnVacation = 0;          // 10
    int nOnlyOneSubsetPerDay = 0;           // 11, also a scheduling option
    int nNoAssignWeekendBefore = 0;         // 12
    int nNoAssignWeekendAfter = 0;          // 13
    int nNoCallFridayBefore = 0;            // 14
    int nNoCallMondayAfter = 0;             // 15
    std::string sAppendText3;               // 16
    std::string sAppendText4;               // 17
    // location 2
    int nSatHolidayOnFriday = 1;  // 1
    int nSunHolidayOnMonday = 1;  // 2
    // location 3
    int nGroupCount = 0;  // 1
    // location 8
    int nPrintFontSize = 8;            // 1
    std::string sPrintVacation = "Y";  // 2, text
    int nVacationCalendar = 1;         // 2, number
    std::string sPrintRequests = "Y";  // 3, text
    int nRequestCalendar = 1;          // 3, number
    int nScreenFontSize = 7;           // 4; 6 on screens narrower than 15360 twips
};

// The width, in twips, of the screen the windows are designed for (1024 pixels). The default
// screen font size is 7 on a screen at least this wide and 6 on a narrower one.
inline constexpr int kFullScreenWidth = 15360;

// Sets every general setting to its default (the screen font size from `screenWidth`, the width
// in twips of the screen the program shows its windows on; a program without windows keeps the
// full width), then reads locations 1, 2, 3 and 8 over them; a missing or empty row keeps the
// default. Then puts back the active flags of people (location 5) and call types (location 6)
// left changed by an unfinished edit of an accepted month, and deletes those rows, all in one
// transaction.
Status LoadGeneralSettings(DataStore& store, int screenWidth = kFullScreenWidth);

// Puts back the active flags that the recovery rows of locations 5 (PActive by PersonID) and 6
// (CWActive by CTID) record, and deletes the rows of both locations; locations without rows
// change nothing. The rows are the database's own record of a changed flag, so this restore is
// right whatever became of earlier transactions. One transaction (a savepoint inside a caller's).
Status RestoreEditedActiveFlags(Db& db);

// Each stores its variables of store.generalSettings with the items' fixed comments, in one
// transaction: location 1 (items 1-17); location 2; location 3; items 1 and 4 of location 8
// (item 4's text emptied); items 2 and 3 of location 8.
Status SaveGeneralOptions(DataStore& store);
Status SaveHolidayShiftOptions(DataStore& store);
Status SaveHighestGroup(DataStore& store);
Status SaveCalendarFontSizes(DataStore& store);
Status SavePrintMarkOptions(DataStore& store);

// Store the spreadsheet axis ("y" or "x") and the first weekday of weekly calendars (1 = Sunday,
// stored as its decimal text) in location 10; a stored row keeps its Comment.
Status SaveSpreadsheetAxis(DataStore& store, std::string_view axis);
Status SaveWeeklyStartDay(DataStore& store, int weekday);

// The stored axis text as stored (no change of case), or "y" after adding the missing row.
Result<std::string> GetSpreadsheetOrientation(DataStore& store);
// The whole-number value of the stored weekday text, or 1 after adding the missing row.
Result<int> GetWeekStartDay(DataStore& store);

}  // namespace veltrano
