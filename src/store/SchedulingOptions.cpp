#include "store/SchedulingOptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "store/DataStore.h"
#include "store/Subsets.h"

namespace veltrano {

namespace {

constexpr int kGeneralLocation = 1;
constexpr int kOptionsLocation = 9;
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
constexpr const char* kPairComment = "Don't give subsets whose ID's are in NumericData and StringData together";
constexpr const char* kDayComment =
    "String data is day of the week, 1 = Sunday, 0 = holiday. Schedule if numeric data = 1";

// A stored number as the program holds it: rounded half-even to a 16-bit whole number; nothing
// when it is empty or out of range.
std::optional<int> Int16Of(std::optional<double> v) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    const double r = RoundHalfEven(*v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int>(r);
}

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

std::optional<double> NumericOf(const Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.dbl(col);
}

// True when ctid is one of the active subset call types listed in sSubsetCallTypes.
bool IsListedSubset(const DataStore& store, int ctid) {
    const long n = ValInt(store.sSubsetCallTypes(0, 0));
    for (long i = 1; i <= n && store.sSubsetCallTypes.inBounds(0, i); ++i)
        if (ValInt(store.sSubsetCallTypes(0, i)) == ctid) return true;
    return false;
}

// A pair row names two listed subset types when both its texts read as whole numbers that are.
bool IsListedPair(const DataStore& store, std::string_view first, std::optional<double> second) {
    const auto a = WholeNumberOf(first);
    const auto b = Int16Of(second);
    return a && b && IsListedSubset(store, *a) && IsListedSubset(store, *b);
}

// Flags are held as true/false. Each flag has one stored value that moves it off its default;
// any other value (or none) leaves the default. Which value that is follows the flag's default,
// except that bMaxOverMinSchedule and the day flags read true only from a stored 1.
enum class FlagRead { TrueOnlyFrom1, FalseOnlyFrom0 };

void ReadFlag(bool& flag, FlagRead read, std::optional<double> stored) {
    if (read == FlagRead::TrueOnlyFrom1) flag = stored && *stored == 1.0;
    else flag = !(stored && *stored == 0.0);
}

void ApplyOptionRow(DataStore& store, int item, std::optional<double> numeric, const std::string& text) {
    SchedulingOptions& o = store.options;
    const auto value = Int16Of(numeric);
    switch (item) {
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
            if (IsListedPair(store, text, numeric)) {
                const long n = o.nDoNotAllowTogether(0, 0) + 1;
                o.nDoNotAllowTogether.redimPreserve({Bounds{0, 1}, Bounds{0, n}});
                o.nDoNotAllowTogether(0, 0) = static_cast<int>(n);
                o.nDoNotAllowTogether(0, n) = *WholeNumberOf(text);
                o.nDoNotAllowTogether(1, n) = *value;
                o.bDoNotAllowTogether = true;
            }
            break;
        case kDayItem:
            if (const auto d = WholeNumberOf(text); d && *d >= 0 && *d <= 7)
                ReadFlag(o.bScheduleDays[static_cast<std::size_t>(*d)], FlagRead::TrueOnlyFrom1, numeric);
            break;
        case kMaxOverMinItem: ReadFlag(o.bMaxOverMinSchedule, FlagRead::TrueOnlyFrom1, numeric); break;
        default: break;  // item 8 is reserved; unknown items mean nothing
    }
}

// One settings row to write: the columns left empty here are not touched on an existing row.
struct RowValue {
    int item = 0;
    double numeric = 0;
    std::optional<std::string> text;
    const char* comment = nullptr;
};

// Overwrites the row with that rowid, or adds a row when rowid is 0.
Status WriteRow(Db& db, std::int64_t rowid, int location, const RowValue& v) {
    if (rowid == 0) {
        auto st = db.prepare(
            "INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData, Comment) VALUES (?1, ?2, ?3, ?4, ?5)");
        st.bind(1, location).bind(2, v.item).bind(3, v.numeric).bind(4, v.text);
        if (v.comment) st.bind(5, v.comment);
        else st.bindNull(5);
        return st.run();
    }
    auto st = db.prepare(
        "UPDATE GeneralData SET LocationID = ?1, ItemID = ?2, NumericData = ?3, "
        "StringData = CASE WHEN ?4 THEN ?5 ELSE StringData END, "
        "Comment = CASE WHEN ?6 THEN ?7 ELSE Comment END WHERE rowid = ?8");
    st.bind(1, location).bind(2, v.item).bind(3, v.numeric);
    st.bind(4, v.text ? 1 : 0).bind(5, v.text);
    st.bind(6, v.comment ? 1 : 0).bind(7, v.comment ? std::optional<std::string>(v.comment) : std::nullopt);
    return st.bind(8, rowid).run();
}

Result<std::vector<std::int64_t>> RowIds(Db& db, std::string_view where) {
    auto st = db.prepare("SELECT rowid FROM GeneralData WHERE " + std::string(where) + " ORDER BY ItemID, rowid");
    std::vector<std::int64_t> ids;
    for (;;) {
        auto row = st.step();
        if (!row) return row.error();
        if (*row == Step::Done) break;
        ids.push_back(st.int64(0));
    }
    return ids;
}

// Writes values over the selected rows by position, adding rows once they run out; rows beyond
// the last value are left alone.
Status WriteByPosition(Db& db, int location, std::string_view where, const std::vector<RowValue>& values) {
    auto ids = RowIds(db, where);
    if (!ids) return ids.error();
    for (std::size_t k = 0; k < values.size(); ++k) {
        VELTRANO_TRY(WriteRow(db, k < ids->size() ? (*ids)[k] : 0, location, values[k]));
    }
    return Ok();
}

double Flag(bool b) { return b ? 1.0 : 0.0; }

}  // namespace

Status LoadSchedulingOptions(DataStore& store) {
    VELTRANO_TRY(LoadSubsetCallTypes(store));
    store.options = SchedulingOptions{};
    GeneralSettings& g = store.generalSettings;
    g.nDaysOffNightCall = GeneralSettings{}.nDaysOffNightCall;
    g.nOnlyOneSubsetPerDay = GeneralSettings{}.nOnlyOneSubsetPerDay;

    {
        auto st = store.dbMain.prepare(
            "SELECT ItemID, NumericData FROM GeneralData WHERE LocationID = 1 AND ItemID IN (2, 11) "
            "ORDER BY ItemID, rowid");
        for (;;) {
            auto row = st.step();
            if (!row) return row.error();
            if (*row == Step::Done) break;
            const auto value = Int16Of(NumericOf(st, 1));
            if (!value) continue;
            if (st.int32(0) == 2) g.nDaysOffNightCall = *value;
            else g.nOnlyOneSubsetPerDay = *value;
        }
    }
    auto st = store.dbMain.prepare(
        "SELECT ItemID, NumericData, StringData FROM GeneralData WHERE LocationID = 9 ORDER BY ItemID, rowid");
    for (;;) {
        auto row = st.step();
        if (!row) return row.error();
        if (*row == Step::Done) break;
        ApplyOptionRow(store, st.int32(0), NumericOf(st, 1), st.text(2));
    }
    return Ok();
}

Status SaveSchedulingOptions(DataStore& store) {
    const SchedulingOptions& o = store.options;
    const GeneralSettings& g = store.generalSettings;
    Db& db = store.dbMain;
    Transaction tx{db};

    VELTRANO_TRY(WriteByPosition(db, kGeneralLocation, "LocationID = 1 AND ItemID IN (2, 11)",
                                 {{2, double(g.nDaysOffNightCall), std::nullopt, kDaysOffComment},
                                  {11, double(g.nOnlyOneSubsetPerDay), std::nullopt, kOneSubsetComment}}));

    const double items[13] = {Flag(o.bBestSolution),   Flag(o.bForceOrder),         Flag(o.bAutoSpace),
                              double(o.nAutoSpaceLevel), double(o.nSpaceWeekends),  double(o.nIncreaseMaxDays),
                              double(o.nMaxNCMonth),   1.0,                         Flag(o.bIncludeFridays),
                              Flag(o.bMinFirst),       Flag(o.bSpaceWEDay),         double(o.nWESpacingOffset),
                              double(o.nBiasAgainstMultipleSubsets)};
    std::vector<RowValue> single;
    for (int k = 1; k <= 13; ++k) single.push_back({k, items[k - 1], std::nullopt, kItemComments[k - 1]});
    VELTRANO_TRY(WriteByPosition(db, kOptionsLocation, "LocationID = 9 AND ItemID < 14", single));

    // Pairs: only those whose two types are both listed were loaded, so only those are replaced.
    {
        std::vector<std::int64_t> listed;
        auto st = db.prepare("SELECT rowid, StringData, NumericData FROM GeneralData WHERE LocationID = 9 AND ItemID = 14");
        for (;;) {
            auto row = st.step();
            if (!row) return row.error();
            if (*row == Step::Done) break;
            if (IsListedPair(store, st.text(1), NumericOf(st, 2))) listed.push_back(st.int64(0));
        }
        for (auto rowid : listed) {
            VELTRANO_TRY(db.prepare("DELETE FROM GeneralData WHERE rowid = ?1").bind(1, rowid).run());
        }
        const long n = o.nDoNotAllowTogether(0, 0);
        for (long i = 1; i <= n; ++i) {
            VELTRANO_TRY(WriteRow(db, 0, kOptionsLocation,
                                  {kPairItem, double(o.nDoNotAllowTogether(1, i)),
                                   PlainNum(o.nDoNotAllowTogether(0, i)), kPairComment}));
        }
    }

    std::vector<RowValue> days;
    for (int d = 0; d <= 7; ++d)
        days.push_back({kDayItem, Flag(o.bScheduleDays[static_cast<std::size_t>(d)]), PlainNum(d), kDayComment});
    VELTRANO_TRY(WriteByPosition(db, kOptionsLocation, "LocationID = 9 AND ItemID = 15", days));

    // Row 16 has no comment of its own: an existing row keeps whatever it holds.
    VELTRANO_TRY(WriteByPosition(db, kOptionsLocation, "LocationID = 9 AND ItemID = 16",
                                 {{kMaxOverMinItem, Flag(o.bMaxOverMinSchedule), std::nullopt, nullptr}}));
    return tx.commit();
}

}  // namespace veltrano
