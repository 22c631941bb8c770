/*
 * Builds the schedule model of the working month from the store. The schedule cube holds
 * per-person header values, per-day attribute slots and one cell per person and type; alongside it
 * come the availability cube and the link and subset structures. Builder::run performs the steps
 * in order, because each reads slots the earlier ones wrote. A failed load ends the build with
 * that load's error, leaving the model partly filled.
 */
#include "engine/model/ModelBuild.h"

#include <algorithm>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "engine/model/LinkResolution.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"
#include "store/setup/PairRules.h"
#include "store/setup/RequestLinks.h"
#include "store/setup/Subsets.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {

namespace {

constexpr int kFirstLinkField = 13;  // LSun
constexpr int kLastLinkField = 27;   // LSatHol
constexpr int kWeekdayNeedField = 5; // + weekday: AcSun (6) .. AcSat (12)
// Subset Options at or below this value have their links removed; above it, office calls keep
// their links to themselves.
constexpr int kOfficeCallOption = 10;

// The cube holds 16-bit values; stored numbers beyond that range are held at its ends.
int Clamp16(long v) {
    return static_cast<int>(std::clamp(v, -32768L, 32767L));
}

// The statistics group of a call type as the model holds it. A number outside the valid group
// numbers puts the type in no group (0), as the group table does; so does, while statistics are
// balanced by groups, a number above the groups whose statistics columns were built
// (nGroupCount). No statistics column of another group or call type is then read or written
// for the type.
int ModelGroup(int group, const GeneralSettings& settings) {
    if (group < 0 || group > kMaxGroupNumber) return 0;
    // Example: with groups equalized and nGroupCount 3, group 5 becomes 0 while group 2 stays 2.
    if (settings.nEqualizeByGroups != 0 && group > std::clamp(settings.nGroupCount, 0, kMaxGroupNumber)) return 0;
    return group;
}

// The setting block of active call type c in a person row; an empty block when the row lacks it.
PersonCallTypeSetting SettingOf(const PersonRow& row, int c) {
    if (!row.blocks.inBounds(c)) return {};
    return row.blocks(c);
}

// Model day of a date: day 1 is the first of the working month.
int ModelDayOf(SerialDay date, SerialDay first) {
    // Example: the 3rd of the month is model day 3, and the last day of the previous month is
    // model day 0.
    return static_cast<int>(date - first) + 1;
}

// The default range is empty (last below first), so loops over it do nothing.
struct WindowRange {
    int first = 0;
    int last = -1;
};

// The part of a stored date range that lies on the model window, as model days; an empty range
// (last < first) when it lies wholly outside.
WindowRange ClipToWindow(const DateTime& start, const DateTime& end, SerialDay first, int lastWindowDay) {
    const int s = ModelDayOf(ToSerial(start.date), first);
    const int e = ModelDayOf(ToSerial(end.date), first);
    if (s > lastWindowDay || e < kFirstModelDay) return {};
    return {std::max(s, kFirstModelDay), std::min(e, lastWindowDay)};
}

// Holds the session's store and model for one build. mode 0 reads sEntryGrid and any other mode
// sCheckEntryGrid when sparing fixed assignments.
class Builder {
public:
    Builder(MonthSession& session, int mode)
        : s(session), store(session.store), m(session.model), cube(session.model.nScheduleCube),
          avail(session.model.bAvailCube), mode(mode) {}

    Status run();

private:
    int slot(int attribute) const { return m.slot(attribute); }
    const CallTypeRow& callType(int c) const { return store.sActiveCallTypeGrid(c); }
    const PersonRow& person(int p) const { return store.sActivePeopleGrid(p); }

    void dimension();
    Status loadLinksAndSubsets();
    Status markTimeLimitedTypes();
    void fillCallType(int c);
    void setMaximumDays(int p, int c, bool countIncrease);
    Status openTemporaryPeople();
    void blockInactiveDays();
    bool spared(int d, int p, int c) const;
    void block(int d, int p, int c);
    void clearSubsetLinks();
    Status indexCallTypes();
    void cutTodaysBackLinks();

    MonthSession& s;
    DataStore& store;
    MonthSession::Model& m;
    Array3<int>& cube;
    Array3<Flag>& avail;
    const int mode;
    // first is the serial day of the 1st of the working month and last is the last window day;
    // increaseNoted records that some maximum was raised.
    SerialDay first = 0;
    int last = 0;
    bool interactive = false;
    bool increaseNoted = false;
};

Status Builder::run() {
    const MonthGeometry& g = store.monthGeometry;
    // A month of 28..31 days shows that the calendar has been made; any other length ends the
    // build before any array is touched.
    if (g.nDaysInMonth < 28 || g.nDaysInMonth > 31)
        return Error{0, "The month calendar has not been made."};
    m.NP = store.nActivePeopleCount;
    m.NCT = store.nActiveCallTypeCount;
    m.ND = g.nDaysInMonth;
    last = m.lastWindowDay();
    interactive = s.bInteractiveRun == -1;
    first = ToSerial(store.nWorkYear, store.nWorkMonth, 1);

    dimension();
    VELTRANO_TRY(loadLinksAndSubsets());
    VELTRANO_TRY(markTimeLimitedTypes());
    for (int c = 1; c <= m.NCT; ++c) fillCallType(c);
    VELTRANO_TRY(openTemporaryPeople());
    blockInactiveDays();
    // The raised-maximum notice is given once per build, only in interactive runs.
    if (increaseNoted && interactive) {
        const std::string text = "Rule Violation - Non-zero maximum days increased by " +
                                 PlainNum(store.options.nIncreaseMaxDays) + " days";
        s.progress(text);
        m.sSetupMessages.push_back(text);
    }
    if (m.bSubsetsInUse) clearSubsetLinks();
    VELTRANO_TRY(indexCallTypes());
    // Link resolution reads nCallTypeIndexById, so it follows indexCallTypes, and it sees the link
    // fields that clearSubsetLinks zeroed.
    ResolveCallTypeLinks(s);
    if (interactive) cutTodaysBackLinks();
    return Ok();
}

void Builder::dimension() {
    const long np = m.NP;
    const long nct = m.NCT;
    // Every cell starts at 0. The day axis runs from the header days to the subset-days header
    // day, the slot axis covers 0..NP plus the attribute slots, and the type axis covers 0..NCT.
    // The availability cube always spans up to kMaxLastModelDay.
    cube.redim({Bounds{kHeaderIdDay, kHeaderSubsetDaysDay}, Bounds{0, np + kAttributeSlots}, Bounds{0, nct}}, 0);
    avail.redim({Bounds{kFirstModelDay, kMaxLastModelDay}, Bounds{0, np}, Bounds{0, nct}}, 0);
    m.nLinkChain.redim({Bounds{-100, 100}}, 0);
    m.nChainBack = 0;
    m.nChainForward = 0;
    m.nSpacingLog.redim({Bounds{0, m.ND}, Bounds{0, np}, Bounds{0, nct}}, 0);
    m.bSuppressSpacingLog = false;
    m.bSubsetsInUse = false;
    m.bSubsetCallType.redim({Bounds{0, nct}}, 0);
    for (int c = 1; c <= m.NCT; ++c) {
        // Any active type with Subset 1 turns on subset handling for the whole build.
        if (callType(c).Subset == 1) {
            m.bSubsetCallType(c) = 1;
            m.bSubsetsInUse = true;
        }
    }
    m.nLookAheadSubsets.redim({Bounds{0, 1}, Bounds{0, 0}}, 0);
    m.nWithdrawnSlots.redim({Bounds{0, 2}, Bounds{0, 0}}, 0);
    m.sSetupMessages.clear();
    m.sLinkSetupMessages.clear();
    // The index is emptied here and refilled by indexCallTypes, so no index from an earlier build
    // is left in place.
    m.nCallTypeIndexById.redim({Bounds{0, 0}}, 0);
}

Status Builder::loadLinksAndSubsets() {
    if (store.generalSettings.nDayAndNight == 1) VELTRANO_TRY(LoadCompatibleCallTypes(store));
    VELTRANO_TRY(LoadSpecialLinks(store, 1));
    // Subset rows naming a call type that no longer exists are left for the maintenance tools:
    // the structure loader skips them, and a build never deletes stored data.
    if (m.bSubsetsInUse) VELTRANO_TRY(LoadSubsetStructure(store));
    return Ok();
}

Status Builder::markTimeLimitedTypes() {
    const int sWorks = slot(kSlotWorks);
    for (int c = 1; c <= m.NCT; ++c) {
        // Only types with TimeLimited 1 load date ranges, and their works slot is set to 1 on each
        // window day inside a range.
        if (callType(c).TimeLimited != 1) continue;
        auto count = LoadCallTypeDates(store, callType(c).CTID);
        if (!count) return count.error();
        for (int i = 1; i <= *count; ++i) {
            const WindowRange r = ClipToWindow(store.dtCallTypeDates(1, i), store.dtCallTypeDates(2, i), first, last);
            for (int d = r.first; d <= r.last; ++d) cube(d, sWorks, c) = 1;
        }
    }
    return Ok();
}

void Builder::fillCallType(int c) {
    const CallTypeRow& t = callType(c);
    const MonthGeometry& g = store.monthGeometry;
    const bool limited = t.TimeLimited != 0;
    const int sHoliday = slot(kSlotHoliday);
    const int sWorks = slot(kSlotWorks);

    // The type's identifier is stored on the header day.
    cube(kHeaderIdDay, kSlotNeeded, c) = t.CTID;

    // A holiday inside the window sets the holiday slot and takes its need from AcHol. On a
    // time-limited type, only a day already marked working does so.
    auto markHoliday = [&](int d) {
        if (d < kFirstModelDay || d > last) return;
        cube(d, sHoliday, c) = 1;
        if (!limited || cube(d, sWorks, c) == 1) cube(d, sWorks, c) = Clamp16(t.AcHol);
    };
    for (int i = 1; i <= g.nPrevHolidayCount; ++i) {
        const int h = g.nPrevHolidayDays(i);
        // Only the last 27 days of the previous month count. Example: in a 30-day month, a holiday
        // on the 20th becomes model day -10, while one on the 3rd is ignored.
        if (h > g.nDaysInPrevMonth - 27) markHoliday(h - g.nDaysInPrevMonth);
    }
    for (int i = 1; i <= g.nHolidayCount; ++i) markHoliday(g.nHolidayDays(i));
    for (int i = 1; i <= g.nNextHolidayCount; ++i) {
        const int h = g.nNextHolidayDays(i);
        // Holidays 1..kDaysAfterMonth of the next month become model days ND + 1 onward.
        if (h >= 1 && h <= kDaysAfterMonth) markHoliday(m.ND + h);
    }

    const int group = ModelGroup(t.Group, store.generalSettings);
    // The weekday starts at the month's first weekday less 6, wrapped into 1..7, and advances one
    // per day.
    int w = g.nFirstWeekday - 6;
    if (w < 1) w += 7;
    for (int d = kFirstModelDay; d <= last; ++d) {
        cube(d, slot(kSlotWeekday), c) = w;
        cube(d, slot(kSlotNight), c) = Clamp16(t.CWCall);
        cube(d, slot(kSlotGroup), c) = group;
        // Days other than holidays take the weekday's need field, weekday plus 5. Example: Monday
        // (2) reads field 7. A time-limited type's days outside its ranges stay as they are.
        if (cube(d, sHoliday, c) != 1 && (!limited || cube(d, sWorks, c) == 1))
            cube(d, sWorks, c) = Clamp16(t.field(w + kWeekdayNeedField));
        cube(d, slot(kSlotPriority), c) = Clamp16(t.Priority);
        w = w == 7 ? 1 : w + 1;
    }

    // A type is a parent when its row 1 entry of nSetSubsets is nonzero.
    const bool parent = m.bSubsetsInUse && store.nSetSubsets.inBounds(1, c) && store.nSetSubsets(1, c) != 0;
    for (int d = kFirstModelDay; d <= last; ++d) {
        // The need is cleared unless the works slot is exactly 1; holiday or weekday values other
        // than 1 therefore give no need.
        if (cube(d, sWorks, c) != 1) {
            cube(d, kSlotNeeded, c) = 0;
            continue;
        }
        // Assignment-only types are flagged and subset types get status 1 for SetUp; neither gets
        // a need here. Other types need CWNumP and record CWNumP minus CWMinNumP as optional
        // demand, twice. Example: 3 and 2 give a need of 3 with 1 optional.
        if (t.ByAssignmentOnly == 1) {
            cube(d, slot(kSlotByAssignmentOnly), c) = 1;
        } else if (t.Subset == 1) {
            cube(d, slot(kSlotSubsetStatus), c) = 1;
        } else {
            const int optional = Clamp16(long{t.CWNumP} - t.CWMinNumP);
            cube(d, kSlotNeeded, c) = Clamp16(t.CWNumP);
            cube(d, slot(kSlotOptionalDemand), c) = optional;
            cube(d, slot(kSlotOptionalAsBuilt), c) = optional;
        }
        if (parent) cube(d, slot(kSlotParentOfSubsets), c) = 1;
    }

    const int outside = s.tables.nMarkOutsideDates;
    for (int p = 1; p <= m.NP; ++p) {
        const PersonRow& row = person(p);
        const PersonCallTypeSetting setting = SettingOf(row, c);
        cube(kHeaderIdDay, p, c) = row.PersonID;
        // A person whose Temporary value is anything but N starts outside dates on every day, with
        // unlimited maximum and subset days; only Y later has ranges opened.
        if (row.Temporary != "N") {
            for (int d = kFirstModelDay; d <= last; ++d) cube(d, p, c) = outside;
            cube(kHeaderMaxDaysDay, p, c) = kUnlimitedDays;
            cube(kHeaderSubsetDaysDay, p, c) = kUnlimitedDays;
        } else if (setting.ActivePCT != 1) {
            for (int d = kFirstModelDay; d <= last; ++d) cube(d, p, c) = outside;
            cube(kHeaderMaxDaysDay, p, c) = kUnlimitedDays;
        } else {
            // An active person is available on every window day, with maxima from the maximum-days
            // rule.
            for (int d = kFirstModelDay; d <= last; ++d) avail(d, p, c) = 1;
            setMaximumDays(p, c, true);
        }
        cube(kHeaderShareDay, p, c) = Clamp16(setting.PercentPCT);
    }
}

// Maximum days and subset days start equal, and SetUp later spends only the subset-days copy.
void Builder::setMaximumDays(int p, int c, bool countIncrease) {
    const MaximumDays r = ApplyMaximumDaysRule(SettingOf(person(p), c).MaxDaysPCT, m.ND, interactive,
                                               store.options.nIncreaseMaxDays);
    const int days = Clamp16(r.days);
    cube(kHeaderMaxDaysDay, p, c) = days;
    cube(kHeaderSubsetDaysDay, p, c) = days;
    if (r.increased && countIncrease) increaseNoted = true;
}

Status Builder::openTemporaryPeople() {
    for (int p = 1; p <= m.NP; ++p) {
        const PersonRow& row = person(p);
        if (row.Temporary != "Y") continue;
        auto count = LoadTemporaryPersonDates(store, row.PersonID);
        if (!count) return count.error();
        // Each clipped range opens the person's active types on its days: available, cell 0 and
        // maxima recomputed. An increase is counted only when the range reaches into the month.
        for (int i = 1; i <= *count; ++i) {
            const WindowRange r = ClipToWindow(store.dtPersonDates(1, i), store.dtPersonDates(2, i), first, last);
            if (r.last < r.first) continue;
            for (int c = 1; c <= m.NCT; ++c) {
                if (SettingOf(row, c).ActivePCT != 1) continue;
                for (int d = r.first; d <= r.last; ++d) {
                    avail(d, p, c) = 1;
                    cube(d, p, c) = 0;
                }
                // A range of a single day gets the maximum days like any other range.
                setMaximumDays(p, c, r.first < m.ND && r.last > 0);
            }
        }
    }
    return Ok();
}

// A fixed assignment of this type in the grid, in its night or day part, keeps the cell open on a
// day that would otherwise be blocked.
bool Builder::spared(int d, int p, int c) const {
    const auto& grid = mode == 0 ? store.sEntryGrid : store.sCheckEntryGrid;
    const int day = d + store.monthGeometry.nDaysInPrevMonth;
    if (!grid.inBounds(day, p)) return false;
    const std::string& cell = grid(day, p);
    const int fixed = AssignedCode(callType(c).CTID);
    return RequestCell::NightAssign(cell) == fixed || RequestCell::DayAssign(cell) == fixed;
}

void Builder::block(int d, int p, int c) {
    if (spared(d, p, c)) return;
    cube(d, p, c) = s.tables.nMarkOutsideDates;
    avail(d, p, c) = 0;
}

void Builder::blockInactiveDays() {
    // Holiday and weekday are read from type 1, whose slots fillCallType writes like every other
    // type's.
    if (m.NCT < 1) return;
    const int sWeekday = slot(kSlotWeekday);
    const int sHoliday = slot(kSlotHoliday);
    for (int p = 1; p <= m.NP; ++p) {
        const PersonRow& row = person(p);
        // Active_Holidays N blocks every holiday for the person on all types.
        if (row.Active_Holidays == "N") {
            for (int d = kFirstModelDay; d <= last; ++d)
                if (cube(d, sHoliday, 1) == 1)
                    for (int c = 1; c <= m.NCT; ++c) block(d, p, c);
        }
        // On an inactive weekday, a holiday is left open unless Active_Holiday_Inactive_Day is N.
        // Example: inactive on Mondays with Y, a Monday holiday is not blocked by this rule.
        const bool holidayDecides = row.Active_Holiday_Inactive_Day != "N";
        for (int w = 1; w <= 7; ++w) {
            if (row.activeOn(w) != "N") continue;
            for (int d = kFirstModelDay; d <= last; ++d) {
                if (cube(d, sWeekday, 1) != w) continue;
                if (cube(d, sHoliday, 1) == 1 && holidayDecides) continue;
                for (int c = 1; c <= m.NCT; ++c) block(d, p, c);
            }
        }
    }
}

// Handles only subset types with a status on some window day. Options up to 10 lose all their link
// fields and every other type's link aimed at them, and office calls keep only links to
// themselves. A subset with no parents and an Option below 10 gets status 2 on its days.
void Builder::clearSubsetLinks() {
    const int sStatus = slot(kSlotSubsetStatus);
    for (int k = 1; k <= m.NCT; ++k) {
        bool works = false;
        for (int d = kFirstModelDay; d <= last && !works; ++d) works = cube(d, sStatus, k) > 0;
        if (!works) continue;

        int option = 0;
        int parents = 0;
        // Without a matching table column, both Option and parent count stay 0.
        for (int j = 1; j <= store.nSubsetCount; ++j) {
            if (!store.nSubsetTable.inBounds(-1, j) || store.nSubsetTable(-1, j) != k) continue;
            option = store.nSubsetTable(-3, j);
            parents = store.nSubsetTable(0, j);
            break;
        }

        CallTypeRow& own = store.sActiveCallTypeGrid(k);
        const int ctid = own.CTID;
        if (option <= kOfficeCallOption) {
            for (int f = kFirstLinkField; f <= kLastLinkField; ++f) own.setField(f, 0);
            for (int c = 1; c <= m.NCT; ++c) {
                CallTypeRow& other = store.sActiveCallTypeGrid(c);
                for (int f = kFirstLinkField; f <= kLastLinkField; ++f)
                    if (other.field(f) == ctid) other.setField(f, 0);
            }
        } else {
            for (int f = kFirstLinkField; f <= kLastLinkField; ++f)
                if (own.field(f) != ctid) own.setField(f, 0);
        }
        if (parents == 0 && option < kOfficeCallOption) {
            for (int d = kFirstModelDay; d <= last; ++d)
                if (cube(d, sStatus, k) > 0) cube(d, sStatus, k) = 2;
        }
    }
}

// Sized by the full call-type list so that an inactive type's identifier maps to 0; identifier 0
// is never mapped.
Status Builder::indexCallTypes() {
    VELTRANO_TRY(LoadCallTypeList(store));
    m.nCallTypeIndexById.redim({Bounds{0, std::max(store.nCallTypeCount, 0)}}, 0);
    for (int c = 1; c <= m.NCT; ++c) {
        const int id = callType(c).CTID;
        // An identifier beyond the call-type count has no place in the look-up: its links are ignored.
        if (m.nCallTypeIndexById.inBounds(id) && id > 0) m.nCallTypeIndexById(id) = c;
    }
    return Ok();
}

// Clears every type's back link on today's model day, provided today falls within the checked
// range of days.
void Builder::cutTodaysBackLinks() {
    const SerialDay today = ToSerial(s.clock.today());
    if (today <= first - 6) return;
    const int t = ModelDayOf(today, first);
    if (t < -25 || t > m.ND + 26) return;
    for (int c = 1; c <= m.NCT; ++c) cube(t, slot(kSlotLinkBack), c) = 0;
}

}  // namespace

// Worked cases with ND 30. A maximum of 30 or more is unlimited. 0, or any value in a run that is
// not interactive, is kept as is. 10 interactive with 3 added gives 13, flagged raised. 28 with 3
// added reaches 31 and is unlimited, still flagged.
MaximumDays ApplyMaximumDaysRule(int maxDaysPct, int nDaysInMonth, bool interactive, int nIncreaseMaxDays) {
    if (maxDaysPct >= nDaysInMonth) return {kUnlimitedDays, false};
    if (!interactive || maxDaysPct == 0) return {maxDaysPct, false};
    const long raised = long{maxDaysPct} + nIncreaseMaxDays;
    return {raised < nDaysInMonth ? static_cast<int>(raised) : kUnlimitedDays, nIncreaseMaxDays > 0};
}

Status BuildEngineArrays(MonthSession& session, int mode) {
    return Builder(session, mode).run();
}

// Copies each active type's EqualCode into nEqualCodes clamped to 16 bits, with index 0 unused;
// the model is not read.
void SetActiveEqualCodes(MonthSession& session) {
    DataStore& store = session.store;
    store.nEqualCodes.redim({Bounds{0, std::max(store.nActiveCallTypeCount, 0)}}, 0);
    for (int c = 1; c <= store.nActiveCallTypeCount; ++c)
        store.nEqualCodes(c) = Clamp16(store.sActiveCallTypeGrid(c).EqualCode);
}

}  // namespace veltrano
