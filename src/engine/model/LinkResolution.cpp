/*
 * For each active call type and each pair of consecutive window days, finds the call type that the
 * link fields name for the following day. The type found is written into the first day's forward
 * slot and, for that target, into the second day's back slot. The lookup tries the holiday field
 * of the following day first, then the Monday-holiday field, then the plain weekday field. When
 * the target's back slot is already claimed, which claim stays depends on whether each type works
 * on the first day, and the conflict is reported.
 */
#include "engine/model/LinkResolution.h"

#include <algorithm>

#include "common/NumberText.h"
#include "engine/LogNames.h"

namespace veltrano {

namespace {

// Link fields of a call-type row by the weekday of the following day (1 = Sunday).
constexpr int kWeekdayLinkField = 12;  // + weekday: LSun (13) .. LSat (19)
// Indexed by weekday 1..7. Index 0 and Thursday (5) hold 0, because Thursday's field depends on
// the following day.
constexpr int kHolidayLinkFields[8] = {0, 20, 21, 22, 23, 0, 26, 27};  // LSunHol .. LSatHol, Thursday apart
constexpr int kLThuHol = 24;
constexpr int kLThuAndFriHol = 25;
constexpr int kLTueMonHol = 32;
constexpr int kThursday = 5;
constexpr int kMonday = 2;

// Quotes one link as the name, the state text and the target.
std::string Claim(const std::string& name, const char* state, const std::string& target) {
    return " '" + name + state + target + "' ";
}

}  // namespace

std::string DuplicateLinkMessage(const std::string& e, const std::string& t, const std::string& c, bool bothWork) {
    const char* state = bothWork ? "' (active) to '" : "' (inactive) to '";
    return "Rule Violation - Duplicate link." + Claim(e, state, t) + " exists, " + Claim(c, state, t) + " omitted. ";
}

std::string InactiveLinkOmittedMessage(const std::string& e, const std::string& t, const std::string& c) {
    return "Link  - " + Claim(e, "' (active) to '", t) + " exists " + Claim(c, "'(inactive) to '", t) + " omitted. ";
}

std::string LinkReplacedMessage(const std::string& e, const std::string& t, const std::string& c) {
    return "Link change - " + Claim(e, "' (inactive) to '", t) + " replaced by " + Claim(c, "'(active) to '", t);
}

void ResolveCallTypeLinks(MonthSession& session) {
    auto& m = session.model;
    auto& cube = m.nScheduleCube;
    const DataStore& store = session.store;
    const int last = m.lastWindowDay();
    const bool interactive = session.bInteractiveRun == -1;
    const int sWeekday = m.slot(kSlotWeekday);
    const int sHoliday = m.slot(kSlotHoliday);
    const int sWorks = m.slot(kSlotWorks);
    const int sForward = m.slot(kSlotLinkForward);
    const int sBack = m.slot(kSlotLinkBack);

    // The active index of a stored identifier; 0 for none, an inactive type or an unknown one.
    auto activeIndex = [&](int id) -> int {
        if (id == 0 || !m.nCallTypeIndexById.inBounds(id)) return 0;
        return m.nCallTypeIndexById(id);
    };
    auto name = [&](int c) { return LogCallTypeName(store, c); };
    // The weekday comes from call type 1's weekday slot, and sDayNamesUpper is indexed from 0.
    auto dayName = [&](int day) -> const std::string& {
        const int w = cube(day, sWeekday, 1);
        return session.tables.sDayNamesUpper.at(static_cast<std::size_t>(w - 1));
    };

    // In interactive runs a line with both day numbers goes to the progress list. A record is
    // written only when asked for and only for days 1..ND-1. It names weekdays instead of dates,
    // so the same conflict in another week is added only once.
    auto report = [&](int k, const std::string& message, bool record) {
        if (interactive) session.progress(message + "Days " + NumText(std::int64_t{k}) + " to " + NumText(std::int64_t{k + 1}));
        if (!record || k < 1 || k > m.ND - 1) return;
        std::string entry = message + dayName(k) + " to " + dayName(k + 1);
        if (std::find(m.sSetupMessages.begin(), m.sSetupMessages.end(), entry) != m.sSetupMessages.end()) return;
        m.sLinkSetupMessages.push_back(entry);
        m.sSetupMessages.push_back(std::move(entry));
    };

    for (int c = 1; c <= m.NCT; ++c) {
        const CallTypeRow& row = store.sActiveCallTypeGrid(c);
        for (int k = kFirstModelDay; k <= last - 1; ++k) {
            const int w = cube(k + 1, sWeekday, c);
            int t = 0;
            // A holiday on the following day picks that weekday's holiday field. A Thursday
            // holiday uses the Thursday-and-Friday field when Friday is also a holiday inside the
            // window, otherwise the Thursday field.
            if (cube(k + 1, sHoliday, c) == 1 && w >= 1 && w <= 7) {
                int field = kHolidayLinkFields[w];
                if (w == kThursday) field = k + 2 > last ? 0 : cube(k + 2, sHoliday, c) == 1 ? kLThuAndFriHol : kLThuHol;
                if (field != 0) t = activeIndex(row.field(field));
            }
            // Failing that, a Monday holiday on the first day uses the LTueMonHol field.
            if (t == 0 && cube(k, sHoliday, c) == 1 && cube(k, sWeekday, c) == kMonday)
                t = activeIndex(row.field(kLTueMonHol));
            // Last comes the plain weekday field of the following day, 12 plus its weekday; for
            // example Monday (2) reads field 14.
            if (t == 0 && w >= 1 && w <= 7) t = activeIndex(row.field(kWeekdayLinkField + w));
            if (t == 0) continue;

            // e is the type already holding the target's back slot on the following day; 0 means
            // the slot is free and the link is taken at once.
            const int e = cube(k + 1, sBack, t);
            if (e == 0) {
                cube(k, sForward, c) = t;
                cube(k + 1, sBack, t) = c;
                continue;
            }
            // The claimer counts as working only when its works slot is exactly 1; the holder
            // counts as working on any nonzero value.
            const bool cWorks = cube(k, sWorks, c) == 1;
            const bool eWorks = cube(k, sWorks, e) != 0;
            // Both working, or neither, keeps the holder and records a duplicate. Only the holder
            // working keeps it and just reports. Only the claimer working moves the link to the
            // claimer and drops the holder's forward slot.
            if (eWorks && cWorks) {
                report(k, DuplicateLinkMessage(name(e), name(t), name(c), true), true);
            } else if (eWorks) {
                report(k, InactiveLinkOmittedMessage(name(e), name(t), name(c)), false);
            } else if (cWorks) {
                cube(k, sForward, e) = 0;
                cube(k, sForward, c) = t;
                cube(k + 1, sBack, t) = c;
                report(k, LinkReplacedMessage(name(e), name(t), name(c)), false);
            } else {
                report(k, DuplicateLinkMessage(name(e), name(t), name(c), false), true);
            }
        }
        // Links reaching before the window's first day or past its last day are dropped.
        cube(kFirstModelDay, sBack, c) = 0;
        cube(last, sForward, c) = 0;
    }
}

}  // namespace veltrano
