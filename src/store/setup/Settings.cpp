/*
 * Reads and writes the rows of the GeneralData table, one location at a time, and maps the general
 * settings onto them. ReadSettingsRows returns a location's rows in a fixed order,
 * FindSettingsItem picks the first row of an item, and WriteSettingsItems updates that same row
 * and deletes any others with the item. The ItemDef tables link each item to GeneralSettings
 * members through member pointers, so ReadItems and WriteItems can walk any location the same way.
 * LoadGeneralSettings fills a local copy from locations 1, 2, 3 and 8, stores it, and then calls
 * RestoreEditedActiveFlags.
 */
#include "store/setup/Settings.h"

#include <algorithm>
#include <cmath>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "store/DataStore.h"
#include "store/setup/CallTypes.h"

namespace veltrano {

// Rounding happens before the range check, so 2.5 reads as 2 and 3.5 as 4, while 32767.5 rounds to
// 32768 and is refused. NaN and infinities are refused as well.
std::optional<int> SettingsRow::wholeNumber() const {
    if (!NumericData || !std::isfinite(*NumericData)) return std::nullopt;
    const double v = RoundHalfEven(*NumericData);
    if (v < -32768 || v > 32767) return std::nullopt;
    return static_cast<int>(v);
}

// Ordering by ItemID and then rowid puts the earliest stored row of each item first, which
// FindSettingsItem and WriteSettingsItems rely on.
Result<std::vector<SettingsRow>> ReadSettingsRows(Db& db, int locationId) {
    auto st = db.prepare(
        "SELECT rowid, LocationID, ItemID, NumericData, StringData, Comment FROM GeneralData "
        "WHERE LocationID = ?1 ORDER BY ItemID, rowid");
    st.bind(1, locationId);
    std::vector<SettingsRow> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& r) {
        SettingsRow row;
        row.rowid = r.int64(0);
        row.LocationID = r.int32(1);
        row.ItemID = r.int32(2);
        // A NULL number stays nullopt rather than 0, so readers see the value as missing and keep
        // their default.
        if (!r.isNull(3)) row.NumericData = r.dbl(3);
        row.StringData = r.optText(4);
        row.Comment = r.text(5);
        rows.push_back(std::move(row));
    }));
    return rows;
}

// The returned pointer points into `rows`, so it is valid only while that vector lives and is not
// changed.
const SettingsRow* FindSettingsItem(const std::vector<SettingsRow>& rows, int itemId) {
    for (const auto& row : rows)
        if (row.ItemID == itemId) return &row;
    return nullptr;
}

Status WriteSettingsItems(Db& db, int locationId, std::span<const SettingsValue> items) {
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());
    // The rows are read inside the transaction, so the rowids used for the update and the deletes
    // match what the transaction sees.
    auto rows = ReadSettingsRows(db, locationId);
    if (!rows) return rows.error();

    auto insert = db.prepare(
        "INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData, Comment) VALUES (?1, ?2, ?3, ?4, ?5)");
    // A column whose flag is 0 keeps what it holds.
    auto update = db.prepare(
        "UPDATE GeneralData SET NumericData = CASE WHEN ?2 THEN ?1 ELSE NumericData END, "
        "StringData = CASE WHEN ?4 THEN ?3 ELSE StringData END, Comment = CASE WHEN ?6 THEN ?5 ELSE Comment END "
        "WHERE rowid = ?7");
    auto remove = db.prepare("DELETE FROM GeneralData WHERE rowid = ?1");

    for (const SettingsValue& item : items) {
        const SettingsRow* kept = FindSettingsItem(*rows, item.ItemID);
        if (!kept) {
            insert.reset();
            insert.bind(1, locationId).bind(2, item.ItemID).bind(3, item.NumericData).bind(4, item.StringData);
            insert.bind(5, item.Comment);
            VELTRANO_TRY(insert.run());
            continue;
        }
        update.reset();
        // Each even parameter is a 0/1 flag for the CASE in the update. A nullopt value binds flag
        // 0, and the column keeps its stored content.
        update.bind(1, item.NumericData).bind(2, item.NumericData.has_value() ? 1 : 0);
        update.bind(3, item.StringData).bind(4, item.StringData.has_value() ? 1 : 0);
        // The flag is inverted, so commentOnlyWhenAdded keeps the row's own Comment on an update,
        // while an inserted row still gets item.Comment.
        update.bind(5, item.Comment).bind(6, item.commentOnlyWhenAdded ? 0 : 1);
        update.bind(7, kept->rowid);
        VELTRANO_TRY(update.run());
        // A stale duplicate of a single-valued item could otherwise be read in place of this row.
        for (const auto& row : *rows) {
            // Every other row with this ItemID is deleted; rowids are compared to pick out the
            // kept row.
            if (row.ItemID != item.ItemID || row.rowid == kept->rowid) continue;
            remove.reset();
            remove.bind(1, row.rowid);
            VELTRANO_TRY(remove.run());
        }
    }
    return tx.commit();
}

namespace {

// One item of a general settings location: its variable (a number, a text, or both) and the
// fixed comment stored with it.
struct ItemDef {
    int item;
    std::string_view comment;
    // A null member pointer means the item has no number or no text, and both reading and writing
    // skip that column.
    int GeneralSettings::*number = nullptr;
    std::string GeneralSettings::*text = nullptr;
    bool emptyText = false;  // the text column is cleared on every save
};

using GS = GeneralSettings;

// Items 1, 7, 8, 16 and 17 hold only text; the rest hold only a number.
const ItemDef kGeneralOptionItems[] = {
    {1, "name of group", nullptr, &GS::sGroupName},
    {2, "normal mimimum days between night calls", &GS::nDaysOffNightCall},
    {3, "0 = vacation taken by days, 1 = by weeks", &GS::nVacationByWeeks},
    {4, "value = 0 only one assignment per day, = 1 day plus night assignment", &GS::nDayAndNight},
    {5, "weekends can be vacation = 1, not = 0", &GS::nWeekendVacation},
    {6, " 0 = equalize each call type individually, 1 = by groups", &GS::nEqualizeByGroups},
    {7, "text to be appended to schedule line 1", nullptr, &GS::sAppendText1},
    {8, "text to be appended to schedule line 2", nullptr, &GS::sAppendText2},
    {9, "option to print or not call type names, 1 = print", &GS::nPrintCallTypeNames},
    {10, "accumulate call liability while on vacation; 0 = false, 1 = true ", &GS::nAccumulateOnVacation},
    {11, "allow only one subset assignment per person per day; 0 = false, 1 = true ", &GS::nOnlyOneSubsetPerDay},
    {12, "'No assignment' contiguous weekend days preceding a week vacation if 1", &GS::nNoAssignWeekendBefore},
    {13, "'No assignment' contiguous weekend days following a week vacation if 1", &GS::nNoAssignWeekendAfter},
    {14, "'Request no call' Friday preceding a week vacation if 1", &GS::nNoCallFridayBefore},
    {15, "'Request no call' Monday following a week vacation if 1", &GS::nNoCallMondayAfter},
    {16, "text to be appended to schedule line 3", nullptr, &GS::sAppendText3},
    {17, "text to be appended to schedule line 4", nullptr, &GS::sAppendText4},
};

const ItemDef kHolidayObservanceItems[] = {
    {1, "1 = Celebrate Saturday Holiday on Friday", &GS::nSatHolidayOnFriday},
    {2, "1 = Celebrate Sunday Holiday on Monday", &GS::nSunHolidayOnMonday},
};

const ItemDef kStatisticsGroupItems[] = {
    {1, "1 = Highest number call statistical group", &GS::nGroupCount},
};

// Item 4 carries the screen font size as a number, and its text column is emptied on every save.
const ItemDef kCalendarFontSizeItems[] = {
    {1, "Print calendar data font size", &GS::nPrintFontSize},
    {4, "Screen calendar data font size", &GS::nScreenFontSize, nullptr, true},
};

// These two items use both columns: the number and the text of one row go to two different
// members.
const ItemDef kPrintMarkItems[] = {
    {2, "String Data = Print Vaction; Numeric Data = which calendar", &GS::nVacationCalendar, &GS::sPrintVacation},
    {3, "String Data = Print Requests; Numeric Data = which calendar", &GS::nRequestCalendar, &GS::sPrintRequests},
};

constexpr std::string_view kAxisComment = "'y' = spreadsheet days on y axis, 'x' = days on x axis";
constexpr std::string_view kWeekStartComment = "Day of week to start weekly calendars, 1 = Sunday";

// Reads the items of a location over the settings; a missing or empty value keeps what is there.
void ReadItems(const std::vector<SettingsRow>& rows, std::span<const ItemDef> defs, GeneralSettings& s) {
    // A number is taken only when wholeNumber can read it, and a text only when the column is not
    // NULL.
    for (const ItemDef& def : defs) {
        const SettingsRow* row = FindSettingsItem(rows, def.item);
        if (!row) continue;
        if (def.number)
            if (auto v = row->wholeNumber()) s.*def.number = *v;
        if (def.text && row->StringData) s.*def.text = *row->StringData;
    }
}

Status WriteItems(DataStore& store, int location, std::span<const ItemDef> defs) {
    std::vector<SettingsValue> values;
    for (const ItemDef& def : defs) {
        SettingsValue v;
        v.ItemID = def.item;
        v.Comment = def.comment;
        if (def.number) v.NumericData = store.generalSettings.*def.number;
        if (def.text) v.StringData = store.generalSettings.*def.text;
        // This comes after the text assignment, so for an emptyText item the empty string always
        // wins.
        if (def.emptyText) v.StringData = std::string();
        values.push_back(std::move(v));
    }
    return WriteSettingsItems(store.dbMain, location, values);
}

// Where an unfinished edit of an accepted month changed the active flags of people or call types.
struct RecoveryTarget {
    int location;
    const char* updateFlag;  // ?1 the flag, ?2 the identifier
};

const RecoveryTarget kRecoveryTargets[] = {
    {SettingsLocation::kPeopleEditRecovery, "UPDATE PeopleData SET PActive = ?1 WHERE PersonID = ?2"},
    {SettingsLocation::kCallTypeEditRecovery, "UPDATE CallTypeData SET CWActive = ?1 WHERE CTID = ?2"},
};

}  // namespace

// The rows are a list: the first in ItemID order holds the count n, the next n rows an identifier
// and its earlier flag. A list cut short restores the rows it has; the whole location is cleared
// either way, and both locations are restored together or not at all.
Status RestoreEditedActiveFlags(Db& db) {
    // Both locations are restored inside one transaction, so a failure in either rolls back every
    // flag update and every delete.
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());
    for (const RecoveryTarget& target : kRecoveryTargets) {
        auto rows = ReadSettingsRows(db, target.location);
        if (!rows) return rows.error();
        if (rows->empty()) continue;
        // The first row holds the count. An unreadable count becomes 0, which restores nothing,
        // but the location is still cleared.
        const int count = (*rows)[0].wholeNumber().value_or(0);
        auto update = db.prepare(target.updateFlag);
        // Both the count and the rows present limit the loop. With a count of 2 and rows [count,
        // a, b, c], only a and b are restored, and then all four rows are deleted.
        for (std::size_t k = 1; k < rows->size() && k <= static_cast<std::size_t>(std::max(count, 0)); ++k) {
            const SettingsRow& row = (*rows)[k];
            const auto id = row.wholeNumber();
            // Each list row holds the identifier in NumericData and the earlier flag as text,
            // which ValInt turns into the value written.
            if (!id || !row.StringData) continue;
            update.reset();
            update.bind(1, ValInt(*row.StringData)).bind(2, *id);
            VELTRANO_TRY(update.run());
        }
        // Clearing the rows after the restore keeps the next load from applying them again.
        auto clear = db.prepare("DELETE FROM GeneralData WHERE LocationID = ?1");
        clear.bind(1, target.location);
        VELTRANO_TRY(clear.run());
    }
    return tx.commit();
}

Status LoadGeneralSettings(DataStore& store, int screenWidth) {
    GeneralSettings s;
    // A width of 12000 twips is below kFullScreenWidth and gives a default of 6, while 15360 or
    // more gives 7.
    s.nScreenFontSize = screenWidth >= kFullScreenWidth ? 7 : 6;
    // Location 8 is read once, and both of its item tables are applied to the same rows.
    const struct {
        int location;
        std::span<const ItemDef> first, second;
    } locations[] = {
        {SettingsLocation::kGeneralOptions, kGeneralOptionItems, {}},
        {SettingsLocation::kHolidayObservance, kHolidayObservanceItems, {}},
        {SettingsLocation::kStatisticsGroup, kStatisticsGroupItems, {}},
        {SettingsLocation::kCalendarFormat, kCalendarFontSizeItems, kPrintMarkItems},
    };
    for (const auto& l : locations) {
        auto rows = ReadSettingsRows(store.dbMain, l.location);
        if (!rows) return rows.error();
        ReadItems(*rows, l.first, s);
        ReadItems(*rows, l.second, s);
    }
    // A highest group outside the valid range would size the statistics arrays by it.
    if (s.nGroupCount < 0 || s.nGroupCount > kMaxGroupNumber) s.nGroupCount = 0;
    // The settings reach the store only after every location was read, so a read error leaves
    // store.generalSettings as it was.
    store.generalSettings = s;
    // The restore runs after the settings are stored, so its failure returns an error while the
    // new settings stay in place.
    return RestoreEditedActiveFlags(store.dbMain);
}

Status SaveGeneralOptions(DataStore& store) {
    return WriteItems(store, SettingsLocation::kGeneralOptions, kGeneralOptionItems);
}

Status SaveHolidayShiftOptions(DataStore& store) {
    return WriteItems(store, SettingsLocation::kHolidayObservance, kHolidayObservanceItems);
}

Status SaveHighestGroup(DataStore& store) {
    return WriteItems(store, SettingsLocation::kStatisticsGroup, kStatisticsGroupItems);
}

// The font sizes and the print marks share location 8. Each save names only its own items, and
// WriteSettingsItems leaves the other items alone.
Status SaveCalendarFontSizes(DataStore& store) {
    return WriteItems(store, SettingsLocation::kCalendarFormat, kCalendarFontSizeItems);
}

Status SavePrintMarkOptions(DataStore& store) {
    return WriteItems(store, SettingsLocation::kCalendarFormat, kPrintMarkItems);
}

Status SaveSpreadsheetAxis(DataStore& store, std::string_view axis) {
    // NumericData is nullopt, so a stored row's number is left untouched, and commentOnlyWhenAdded
    // keeps that row's Comment.
    const SettingsValue v{1, std::nullopt, std::string(axis), kAxisComment, true};
    return WriteSettingsItems(store.dbMain, SettingsLocation::kReportLayout, std::span(&v, 1));
}

Status SaveWeeklyStartDay(DataStore& store, int weekday) {
    // The weekday is stored as text through PlainNum, and GetWeekStartDay reads it back with
    // ValInt.
    const SettingsValue v{2, std::nullopt, PlainNum(weekday), kWeekStartComment, true};
    return WriteSettingsItems(store.dbMain, SettingsLocation::kReportLayout, std::span(&v, 1));
}

Result<std::string> GetSpreadsheetOrientation(DataStore& store) {
    auto rows = ReadSettingsRows(store.dbMain, SettingsLocation::kReportLayout);
    if (!rows) return rows.error();
    // A row whose text is NULL returns "y" without writing anything; only a missing row is added.
    if (const SettingsRow* row = FindSettingsItem(*rows, 1)) return row->StringData.value_or("y");
    // The missing row is written before the default is returned, so later reads find it stored.
    VELTRANO_TRY(SaveSpreadsheetAxis(store, "y"));
    return std::string("y");
}

Result<int> GetWeekStartDay(DataStore& store) {
    auto rows = ReadSettingsRows(store.dbMain, SettingsLocation::kReportLayout);
    if (!rows) return rows.error();
    // A stored row with NULL text gives 1 without writing to the database.
    if (const SettingsRow* row = FindSettingsItem(*rows, 2)) return row->StringData ? ValInt(*row->StringData) : 1;
    VELTRANO_TRY(SaveWeeklyStartDay(store, 1));
    return 1;
}

}  // namespace veltrano
