#include "store/setup/SchedulingOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "store/DataStore.h"
#include "store/setup/Settings.h"
#include "store/setup/Subsets.h"

namespace veltrano {

namespace {

constexpr int kGeneralLocation = SettingsLocation::kGeneralOptions;
constexpr int kOptionsLocation = SettingsLocation::kSchedulingOptions;
constexpr int kPairItem = 14;
constexpr int kDayItem = 15;
constexpr int kMaxOverMinItem = 16;

constexpr const char* kDaysOffComment = "Normal mimimum days between night calls";
constexpr const char* kOneSubsetComment = "allow only one subset assignment per person per day; 0 = false, 1 = true ";
constexpr const char* kPairComment = "Don't give subsets whose ID's are in NumericData and StringData together";
constexpr const char* kDayComment =
    "String data is day of the week, 1 = Sunday, 0 = holiday. Schedule if numeric data = 1";

// A text that is a whole number (blanks around it allowed) within 16 bits; nothing otherwise.
std::optional<int> WholeNumberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (v < -32768 || v > 32767) return std::nullopt;
    return v;
}

// True when ctid is one of the active subset call types listed in sSubsetCallTypes.
bool IsListedSubset(const DataStore& store, int ctid) {
    const long n = ValInt(store.sSubsetCallTypes(0, 0));
    for (long i = 1; i <= n && store.sSubsetCallTypes.inBounds(0, i); ++i)
        if (ValInt(store.sSubsetCallTypes(0, i)) == ctid) return true;
    return false;
}

// A pair row is taken when its text and its number both read as whole numbers that name listed
// subset types.
bool IsListedPair(const DataStore& store, const SettingsRow& row) {
    const auto a = WholeNumberOf(row.StringData.value_or(""));
    const auto b = row.wholeNumber();
    return a && b && IsListedSubset(store, *a) && IsListedSubset(store, *b);
}

// How a stored flag reads. Flags are held as true/false; each has one stored value that moves it
// off its default, and any other value (or none) leaves the default: the flags that default to
// true read false only from a stored 0, those that default to false read true only from a stored
// 1. bMaxOverMinSchedule and the day flags, though true by default, read true only from a 1.
// The stored number reads as a 16-bit whole number (halves to even), as every option does; one
// beyond 16 bits cannot be read, and its row is skipped.
enum class FlagRead { TrueOnlyFrom1, FalseOnlyFrom0 };

void ReadFlag(bool& flag, FlagRead read, const SettingsRow& row) {
    const std::optional<int> stored = row.wholeNumber();
    if (row.NumericData && !stored) return;
    if (read == FlagRead::TrueOnlyFrom1) {
        flag = stored == 1;
    } else {
        flag = stored != 0;
    }
}

using SO = SchedulingOptions;

// The single-valued items of location 9: a flag (stored 1/0) or a number, and the fixed comment.
// Item 8 is reserved and always holds 1; item 16 has no comment of its own.
struct SingleItem {
    int item;
    bool SO::*flag;
    FlagRead read;
    int SO::*number;
    const char* comment;
};
constexpr FlagRead kFrom1 = FlagRead::TrueOnlyFrom1;
constexpr FlagRead kFrom0 = FlagRead::FalseOnlyFrom0;
constexpr SingleItem kSingleItems[] = {
    {1, &SO::bBestSolution, kFrom1, nullptr, "0 is False, Scheduling option 'Find least violations'"},
    {2, &SO::bForceOrder, kFrom0, nullptr, "1 is True, Scheduling option 'Force order'"},
    {3, &SO::bAutoSpace, kFrom0, nullptr, "1 is True, Scheduling option 'Autospace'"},
    {4, nullptr, kFrom1, &SO::nAutoSpaceLevel,
     "2(default) if 'Minimum Auto Spacing' is selected, 1 if 'Medium', 0 if 'Maximum'"},
    {5, nullptr, kFrom1, &SO::nSpaceWeekends, "mimimum weekends between any weekend day on night call"},
    {6, nullptr, kFrom1, &SO::nIncreaseMaxDays,
     "Add to non-zero Max days 0=0,1=1,2=2,3=3,4=4, 5 = 31, 0 if not visible"},
    {7, nullptr, kFrom1, &SO::nMaxNCMonth, "Maximum night calls in a month"},
    {8, nullptr, kFrom1, nullptr, "Reserved"},
    {9, &SO::bIncludeFridays, kFrom1, nullptr, "Include Fridays in weekend spacing if 1"},
    {10, &SO::bMinFirst, kFrom0, nullptr, "Minimum schedule always created first if 1"},
    {11, &SO::bSpaceWEDay, kFrom1, nullptr, "Weekend day assignments spaced as nightcall if 1"},
    {12, nullptr, kFrom1, &SO::nWESpacingOffset, "Weekend spacing difference from contiguous day spacing"},
    {13, nullptr, kFrom1, &SO::nBiasAgainstMultipleSubsets,
     "1 if scheduling bias given to not more than one subset per person per day"},
    {kMaxOverMinItem, &SO::bMaxOverMinSchedule, kFrom1, nullptr, nullptr},
};

void ReadSingleItem(SchedulingOptions& o, const SingleItem& item, const SettingsRow& row) {
    if (item.flag) {
        ReadFlag(o.*item.flag, item.read, row);
    } else if (const auto value = row.wholeNumber(); item.number && value) {
        o.*item.number = *value;
    }
}

double StoredValue(const SchedulingOptions& o, const SingleItem& item) {
    if (item.flag) return o.*item.flag ? 1.0 : 0.0;
    return item.number ? double(o.*item.number) : 1.0;
}

// A pair row of two listed subset types becomes the next pair.
void ReadPair(DataStore& store, const SettingsRow& row) {
    if (!IsListedPair(store, row)) return;
    auto& pairs = store.options.nDoNotAllowTogether;
    const long n = pairs(0, 0) + 1;
    pairs.redimPreserve({Bounds{0, 1}, Bounds{0, n}});
    pairs(0, 0) = static_cast<int>(n);
    pairs(0, n) = *WholeNumberOf(*row.StringData);
    pairs(1, n) = *row.wholeNumber();
    store.options.bDoNotAllowTogether = true;
}

void ReadDay(SchedulingOptions& o, const SettingsRow& row) {
    const auto d = WholeNumberOf(row.StringData.value_or(""));
    if (d && *d >= 0 && *d <= 7) ReadFlag(o.bScheduleDays[static_cast<std::size_t>(*d)], kFrom1, row);
}

// The nearer of 4 and 31 for a value above 4: the two ends of the window's list around the gap.
int NearestIncrease(int value) {
    if (value <= 4) return std::max(value, 0);
    return value - 4 < 31 - value ? 4 : 31;
}

}  // namespace

void KeepSchedulingOptionsInRange(SchedulingOptions& o, GeneralSettings& g) {
    g.nDaysOffNightCall = std::clamp(g.nDaysOffNightCall, 0, 4);
    g.nOnlyOneSubsetPerDay = std::clamp(g.nOnlyOneSubsetPerDay, 0, 1);
    o.nAutoSpaceLevel = std::clamp(o.nAutoSpaceLevel, 0, 2);
    o.nSpaceWeekends = std::clamp(o.nSpaceWeekends, 0, 2);
    o.nIncreaseMaxDays = NearestIncrease(o.nIncreaseMaxDays);
    // Above 31 there is no limit either way; the window shows such a value as 31.
    o.nMaxNCMonth = std::max(o.nMaxNCMonth, 1);
    o.nWESpacingOffset = std::clamp(o.nWESpacingOffset, -4, 4);
    o.nBiasAgainstMultipleSubsets = std::clamp(o.nBiasAgainstMultipleSubsets, 0, 1);
}

Status LoadSchedulingOptions(DataStore& store) {
    VELTRANO_TRY(LoadSubsetCallTypes(store));
    store.options = SchedulingOptions{};
    GeneralSettings& g = store.generalSettings;
    g.nDaysOffNightCall = GeneralSettings{}.nDaysOffNightCall;
    g.nOnlyOneSubsetPerDay = GeneralSettings{}.nOnlyOneSubsetPerDay;

    auto general = ReadSettingsRows(store.dbMain, kGeneralLocation);
    if (!general) return general.error();
    // Of two rows of one item the first counts: it is the one the settings writer keeps.
    if (const SettingsRow* r = FindSettingsItem(*general, 2); r && r->wholeNumber())
        g.nDaysOffNightCall = *r->wholeNumber();
    if (const SettingsRow* r = FindSettingsItem(*general, 11); r && r->wholeNumber())
        g.nOnlyOneSubsetPerDay = *r->wholeNumber();

    auto rows = ReadSettingsRows(store.dbMain, kOptionsLocation);
    if (!rows) return rows.error();
    for (const SingleItem& item : kSingleItems) {
        if (const SettingsRow* row = FindSettingsItem(*rows, item.item)) ReadSingleItem(store.options, item, *row);
    }
    for (const SettingsRow& row : *rows) {
        if (row.ItemID == kPairItem) ReadPair(store, row);
        if (row.ItemID == kDayItem) ReadDay(store.options, row);
    }
    KeepSchedulingOptionsInRange(store.options, g);
    return Ok();
}

Status SaveSchedulingOptions(DataStore& store) {
    const SchedulingOptions& o = store.options;
    const GeneralSettings& g = store.generalSettings;
    Db& db = store.dbMain;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());

    const SettingsValue general[] = {
        {2, double(g.nDaysOffNightCall), std::nullopt, kDaysOffComment},
        {11, double(g.nOnlyOneSubsetPerDay), std::nullopt, kOneSubsetComment},
    };
    VELTRANO_TRY(WriteSettingsItems(db, kGeneralLocation, general));

    std::vector<SettingsValue> single;
    for (const SingleItem& item : kSingleItems) {
        // A row without a comment of its own keeps whatever it holds.
        single.push_back(
            {item.item, StoredValue(o, item), std::nullopt, item.comment ? item.comment : "", item.comment == nullptr});
    }
    VELTRANO_TRY(WriteSettingsItems(db, kOptionsLocation, single));

    auto rows = ReadSettingsRows(db, kOptionsLocation);
    if (!rows) return rows.error();
    auto insert = db.prepare(
        "INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData, Comment) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto add = [&](int item, double numeric, const std::string& text, const char* comment) {
        insert.reset();
        return insert.bind(1, kOptionsLocation).bind(2, item).bind(3, numeric).bind(4, text).bind(5, comment).run();
    };

    // Pairs: only those whose two types are both listed were loaded, so only those are replaced.
    for (const SettingsRow& row : *rows) {
        if (row.ItemID != kPairItem || !IsListedPair(store, row)) continue;
        VELTRANO_TRY(db.prepare("DELETE FROM GeneralData WHERE rowid = ?1").bind(1, row.rowid).run());
    }
    for (long i = 1; i <= o.nDoNotAllowTogether(0, 0); ++i) {
        VELTRANO_TRY(
            add(kPairItem, double(o.nDoNotAllowTogether(1, i)), PlainNum(o.nDoNotAllowTogether(0, i)), kPairComment));
    }

    // Days: the eight rows are rewritten by position, whatever day each held; further rows stay.
    std::vector<std::int64_t> dayRows;
    for (const SettingsRow& row : *rows)
        if (row.ItemID == kDayItem) dayRows.push_back(row.rowid);
    auto update = db.prepare("UPDATE GeneralData SET NumericData = ?1, StringData = ?2, Comment = ?3 WHERE rowid = ?4");
    for (int d = 0; d <= 7; ++d) {
        const double scheduled = o.bScheduleDays[static_cast<std::size_t>(d)] ? 1.0 : 0.0;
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
