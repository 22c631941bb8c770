/*
 * Reads and writes the scheduling options kept as GeneralData rows. Items 2 and 11 of the
 * general-options location fill two GeneralSettings fields, and items 1..16 of the
 * scheduling-options location fill store.options. Loading resets these to their defaults and then
 * lets each stored row move a value: the first row of an item wins, except pair rows (14) and day
 * rows (15), which may be many and are each applied. Saving writes everything in one transaction:
 * single items by item number, then the loaded pairs are replaced and the day rows are rewritten
 * by position. Pair rows are judged against sSubsetCallTypes, which LoadSchedulingOptions
 * refreshes itself and SaveSchedulingOptions uses as it then stands.
 */
#include "store/SchedulingOptions.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "store/DataStore.h"
#include "store/Settings.h"
#include "store/Subsets.h"

namespace veltrano {

namespace {

constexpr int kGeneralLocation = SettingsLocation::kGeneralOptions;
constexpr int kOptionsLocation = SettingsLocation::kSchedulingOptions;
// Item numbers of the scheduling-options location beyond the thirteen single values: 14 and 15 may
// have many rows each, 16 has one.
constexpr int kPairItem = 14;
constexpr int kDayItem = 15;
constexpr int kMaxOverMinItem = 16;

constexpr const char* kDaysOffComment = "Normal mimimum days between night calls";
constexpr const char* kOneSubsetComment =
    "allow only one subset assignment per person per day; 0 = false, 1 = true ";
// Items 1..13 of location 9.
constexpr const char* kItemComments[13] = {
    "0 is False, Scheduling option 'Find least violations'",
    "1 is True, Scheduling option 'Force order'",
    "1 is True, Scheduling option 'Autospace'",
    "2(default) if 'Minimum Auto Spacing' is selected, 1 if 'Medium', 0 if 'Maximum'",
    "mimimum weekends between any weekend day on night call",
    "Add to non-zero Max days 0=0,1=1,2=2,3=3,4=4, 5 = 31, 0 if not visible",
    "Maximum night calls in a month",
    "Reserved",
    "Include Fridays in weekend spacing if 1",
    "Minimum schedule always created first if 1",
    "Weekend day assignments spaced as nightcall if 1",
    "Weekend spacing difference from contiguous day spacing",
    "1 if scheduling bias given to not more than one subset per person per day",
};
// Comment text stored with every pair row and day row that SaveSchedulingOptions inserts or
// rewrites.
constexpr const char* kPairComment = "Don't give subsets whose ID's are in NumericData and StringData together";
constexpr const char* kDayComment =
    "String data is day of the week, 1 = Sunday, 0 = holiday. Schedule if numeric data = 1";

// A text that is a whole number (blanks around it allowed) within 16 bits; nothing otherwise.
std::optional<int> WholeNumberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A leading '+' is dropped here because from_chars does not accept one, while '-' is left for
    // it to read. For example, ' +12 ' gives 12, and '12a', '' and '40000' give nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // Numbers outside -32768..32767 are refused rather than cut down.
    if (v < -32768 || v > 32767) return std::nullopt;
    return v;
}

// True when ctid is one of the active subset call types listed in sSubsetCallTypes.
bool IsListedSubset(const DataStore& store, int ctid) {
    // Element (0,0) holds the count as text, and the entries sit at (0,1)..(0,n). The loop also
    // stops at the array's end, so a count larger than the array reads no further.
    const long n = ValInt(store.sSubsetCallTypes(0, 0));
    for (long i = 1; i <= n && store.sSubsetCallTypes.inBounds(0, i); ++i)
        if (ValInt(store.sSubsetCallTypes(0, i)) == ctid) return true;
    return false;
}

// A pair row is taken when its text and its number both read as whole numbers that name listed
// subset types.
bool IsListedPair(const DataStore& store, const SettingsRow& row) {
    // Both sides must read as whole numbers: a row with text '5' and number 9 is taken only when 5
    // and 9 are both listed.
    const auto a = WholeNumberOf(row.StringData.value_or(""));
    const auto b = row.wholeNumber();
    return a && b && IsListedSubset(store, *a) && IsListedSubset(store, *b);
}

// Flags are held as true/false. Each flag has one stored value that moves it off its default;
// any other value (or none) leaves the default. Which value that is follows the flag's default,
// except that bMaxOverMinSchedule and the day flags read true only from a stored 1.
enum class FlagRead { TrueOnlyFrom1, FalseOnlyFrom0 };

// Example: a stored 2 gives false under TrueOnlyFrom1 and true under FalseOnlyFrom0, and no stored
// value gives false and true respectively. The flag's earlier value never matters.
void ReadFlag(bool& flag, FlagRead read, std::optional<double> stored) {
    if (read == FlagRead::TrueOnlyFrom1) flag = stored && *stored == 1.0;
    else flag = !(stored && *stored == 0.0);
}

void ApplyOptionRow(DataStore& store, const SettingsRow& row) {
    SchedulingOptions& o = store.options;
    const std::optional<double>& numeric = row.NumericData;
    const auto value = row.wholeNumber();
    // Numeric items 4-7, 12 and 13 change only when the row holds a whole number; otherwise the
    // default set by LoadSchedulingOptions stays.
    switch (row.ItemID) {
        case 1: ReadFlag(o.bBestSolution, FlagRead::TrueOnlyFrom1, numeric); break;
        case 2: ReadFlag(o.bForceOrder, FlagRead::FalseOnlyFrom0, numeric); break;
        case 3: ReadFlag(o.bAutoSpace, FlagRead::FalseOnlyFrom0, numeric); break;
        case 4: if (value) o.nAutoSpaceLevel = *value; break;
        case 5: if (value) o.nSpaceWeekends = *value; break;
        case 6: if (value) o.nIncreaseMaxDays = *value; break;
        case 7: if (value) o.nMaxNCMonth = *value; break;
        case 9: ReadFlag(o.bIncludeFridays, FlagRead::TrueOnlyFrom1, numeric); break;
        case 10: ReadFlag(o.bMinFirst, FlagRead::FalseOnlyFrom0, numeric); break;
        case 11: ReadFlag(o.bSpaceWEDay, FlagRead::TrueOnlyFrom1, numeric); break;
        case 12: if (value) o.nWESpacingOffset = *value; break;
        case 13: if (value) o.nBiasAgainstMultipleSubsets = *value; break;
        case kPairItem:
            if (IsListedPair(store, row)) {
                // Pairs are appended at column count+1: with two pairs held, the new one goes to
                // column 3 and (0,0) becomes 3. Row 0 takes the type from StringData and row 1 the
                // one from NumericData, the same way round as SaveSchedulingOptions writes them.
                // Both reads succeed here because IsListedPair has just checked them.
                const long n = o.nDoNotAllowTogether(0, 0) + 1;
                // Grows the second dimension by one and keeps the pairs already held.
                o.nDoNotAllowTogether.redimPreserve({Bounds{0, 1}, Bounds{0, n}});
                o.nDoNotAllowTogether(0, 0) = static_cast<int>(n);
                o.nDoNotAllowTogether(0, n) = *WholeNumberOf(*row.StringData);
                o.nDoNotAllowTogether(1, n) = *value;
                o.bDoNotAllowTogether = true;
            }
            break;
        case kDayItem:
            // StringData picks the day index 0..7, and other texts are ignored. Several rows for
            // one day are all applied, so the last one read decides.
            if (const auto d = WholeNumberOf(row.StringData.value_or("")); d && *d >= 0 && *d <= 7)
                ReadFlag(o.bScheduleDays[static_cast<std::size_t>(*d)], FlagRead::TrueOnlyFrom1, numeric);
            break;
        case kMaxOverMinItem: ReadFlag(o.bMaxOverMinSchedule, FlagRead::TrueOnlyFrom1, numeric); break;
        default: break;  // item 8 is reserved; unknown items mean nothing
    }
}

// Stores a flag as the number its readers test: 1 or 0.
double Flag(bool b) { return b ? 1.0 : 0.0; }

}  // namespace

Status LoadSchedulingOptions(DataStore& store) {
    // The subset list is loaded first because a pair row is kept only when both of its types are
    // in it.
    VELTRANO_TRY(LoadSubsetCallTypes(store));
    // Reset to defaults so that an item with no usable row ends at its default, not at an earlier
    // load's value. Of the general settings, only the two fields read here are reset.
    store.options = SchedulingOptions{};
    GeneralSettings& g = store.generalSettings;
    g.nDaysOffNightCall = GeneralSettings{}.nDaysOffNightCall;
    g.nOnlyOneSubsetPerDay = GeneralSettings{}.nOnlyOneSubsetPerDay;

    auto general = ReadSettingsRows(store.dbMain, kGeneralLocation);
    if (!general) return general.error();
    // Of two rows of one item the first counts: it is the one the settings writer keeps.
    if (const SettingsRow* r = FindSettingsItem(*general, 2); r && r->wholeNumber()) g.nDaysOffNightCall = *r->wholeNumber();
    if (const SettingsRow* r = FindSettingsItem(*general, 11); r && r->wholeNumber())
        g.nOnlyOneSubsetPerDay = *r->wholeNumber();

    auto rows = ReadSettingsRows(store.dbMain, kOptionsLocation);
    if (!rows) return rows.error();
    for (const SettingsRow& row : *rows) {
        // For a single item, FindSettingsItem returning this very row means it is the first of its
        // item, so later duplicates are skipped. Pair and day rows pass every time.
        const bool manyRows = row.ItemID == kPairItem || row.ItemID == kDayItem;
        if (manyRows || FindSettingsItem(*rows, row.ItemID) == &row) ApplyOptionRow(store, row);
    }
    return Ok();
}

Status SaveSchedulingOptions(DataStore& store) {
    const SchedulingOptions& o = store.options;
    const GeneralSettings& g = store.generalSettings;
    Db& db = store.dbMain;
    // All writes below run inside tx, which is committed only at the end; any error returns before
    // the commit.
    Transaction tx{db};
    if (!tx.started()) return tx.startError();

    const SettingsValue general[] = {
        {2, double(g.nDaysOffNightCall), std::nullopt, kDaysOffComment},
        {11, double(g.nOnlyOneSubsetPerDay), std::nullopt, kOneSubsetComment},
    };
    VELTRANO_TRY(WriteSettingsItems(db, kGeneralLocation, general));

    // Index k-1 holds item k; item 8, which is reserved, is always written as 1.
    const double numbers[13] = {Flag(o.bBestSolution),     Flag(o.bForceOrder),        Flag(o.bAutoSpace),
                                double(o.nAutoSpaceLevel), double(o.nSpaceWeekends),   double(o.nIncreaseMaxDays),
                                double(o.nMaxNCMonth),     1.0,                        Flag(o.bIncludeFridays),
                                Flag(o.bMinFirst),         Flag(o.bSpaceWEDay),        double(o.nWESpacingOffset),
                                double(o.nBiasAgainstMultipleSubsets)};
    std::vector<SettingsValue> single;
    for (int k = 1; k <= 13; ++k) single.push_back({k, numbers[k - 1], std::nullopt, kItemComments[k - 1]});
    // Row 16 has no comment of its own: a stored row keeps whatever it holds.
    single.push_back({kMaxOverMinItem, Flag(o.bMaxOverMinSchedule), std::nullopt, "", true});
    VELTRANO_TRY(WriteSettingsItems(db, kOptionsLocation, single));

    // Rows are read again after the single items are written, so the rowids used to delete and
    // update are the current ones.
    auto rows = ReadSettingsRows(db, kOptionsLocation);
    if (!rows) return rows.error();
    auto insert = db.prepare(
        "INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData, Comment) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto add = [&](int item, double numeric, const std::string& text, const char* comment) {
        // The one prepared insert is reset before each use so it can be bound and run again.
        insert.reset();
        return insert.bind(1, kOptionsLocation).bind(2, item).bind(3, numeric).bind(4, text).bind(5, comment).run();
    };

    // Pairs: only those whose two types are both listed were loaded, so only those are replaced.
    for (const SettingsRow& row : *rows) {
        // Pair rows naming a type not in sSubsetCallTypes were never loaded, so they are kept as
        // they are.
        if (row.ItemID != kPairItem || !IsListedPair(store, row)) continue;
        VELTRANO_TRY(db.prepare("DELETE FROM GeneralData WHERE rowid = ?1").bind(1, row.rowid).run());
    }
    for (long i = 1; i <= o.nDoNotAllowTogether(0, 0); ++i) {
        // The text gets the row-0 type and the number gets the row-1 type, matching how
        // ApplyOptionRow reads them.
        VELTRANO_TRY(add(kPairItem, double(o.nDoNotAllowTogether(1, i)), PlainNum(o.nDoNotAllowTogether(0, i)),
                         kPairComment));
    }

    // Days: the eight rows are rewritten by position, whatever day each held; further rows stay.
    std::vector<std::int64_t> dayRows;
    for (const SettingsRow& row : *rows)
        if (row.ItemID == kDayItem) dayRows.push_back(row.rowid);
    auto update = db.prepare("UPDATE GeneralData SET NumericData = ?1, StringData = ?2, Comment = ?3 WHERE rowid = ?4");
    // Example: with five stored day rows, those rows (in read order) are updated to days 0..4, and
    // days 5, 6 and 7 are inserted. With ten stored rows, the last two are left alone.
    for (int d = 0; d <= 7; ++d) {
        const double scheduled = Flag(o.bScheduleDays[static_cast<std::size_t>(d)]);
        const auto k = static_cast<std::size_t>(d);
        if (k >= dayRows.size()) {
            VELTRANO_TRY(add(kDayItem, scheduled, PlainNum(d), kDayComment));
            continue;
        }
        update.reset();
        VELTRANO_TRY(update.bind(1, scheduled).bind(2, PlainNum(d)).bind(3, kDayComment).bind(4, dayRows[k]).run());
    }
    return tx.commit();
}

}  // namespace veltrano
