/*
 * Builds a repeatable random scheduling group from a seed. The call types have fixed ids. Then
 * come people with per-type settings, a possible holiday, request cells, pairs kept apart, and
 * link and rule rows as SQL text. All are drawn in a fixed order from one engine, so adding,
 * removing or reordering any draw changes what every later part of a seed builds. writeTo hands
 * the parts to a GroupBuilder. The query methods answer from the stored description by linear
 * search over callTypes, people and requests.
 */
#include "support/RandomGroup.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "store/requests/RequestGrid.h"

namespace veltrano::test {

namespace {

// CTIDs of the group's types; the same numbers appear in request cells (as 1000 + CTID), subsets,
// links and rule rows.
constexpr int kNight = 1;   // every day
constexpr int kClinic = 2;  // weekdays, not on holidays
constexpr int kPost = 3;    // weekdays, linked after a night on chosen weekdays
constexpr int kBackup = 4;  // a second night call on Fridays and Saturdays
constexpr int kOffice = 5;  // subset type of CLINIC
constexpr int kOld = 6;     // not active

// Draws from the seed with the standard engine's raw output only, so a seed builds the same group
// with every standard library.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}
    // Takes the remainder of one raw 32-bit output. When n is 0 or 1 it returns 0 without
    // advancing the engine, so such calls consume no draw. chance(30) is true when the remainder
    // by 100 is 0..29.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937 m_engine;
};

CallTypeRow Type(int ctid, const std::string& name, int night) {
    CallTypeRow t = night == 1 ? NightCallType(ctid, name) : DayWorkType(ctid, name);
    return t;
}

// `days` runs from Sunday to Saturday, as the weekday arrays below show, and is written to fields
// 6..12. works reads the same flags back as field 5 + Weekday.
void SetWeekdays(CallTypeRow& t, bool holidays, std::array<int, 7> days) {
    t.AcHol = holidays ? 1 : 0;
    for (int w = 0; w < 7; ++w) t.setField(6 + w, days[static_cast<std::size_t>(w)]);
}

// Twelve blank characters with the request kind's digit first; requestKind reads back only that
// first character.
std::string Cell(int kind) {
    std::string cell(12, ' ');
    cell[0] = static_cast<char>('0' + kind);
    return cell;
}

// Puts the four digits of 1000 + ctid at offset 4 (night part) or 8 (day part). Kind 1 gives
// "1001" in characters 4..7. fixedAssignments reads both slots back.
std::string FixedCell(int ctid, bool dayPart) {
    std::string cell(12, ' ');
    const std::string code = std::to_string(1000 + ctid);
    cell.replace(dayPart ? 8 : 4, 4, code);
    return cell;
}

}  // namespace

RandomGroup MakeRandomGroup(std::uint32_t seed, int year, int month, RandomGroupShape shape) {
    // Unsigned arithmetic, so the product wraps modulo 2^32; seed 0 seeds the engine with 97.
    Draw draw(seed * 2654435761u + 97u);
    RandomGroup g;
    g.seed = seed;
    g.year = year;
    g.month = month;
    const int nd = DaysInMonth(year, month);
    // A shape field of 0 or more skips its draw entirely, so fixing a field also shifts every
    // later draw of the same seed.
    const int np = shape.people >= 0 ? shape.people : 3 + draw.below(5);
    // Any non-negative value other than 1 means no separate day and night assignments.
    g.dayAndNight = shape.dayAndNight >= 0 ? shape.dayAndNight == 1 : draw.chance(30);
    const bool subset = shape.subset >= 0 ? shape.subset == 1 : draw.chance(40);

    // Call types. NIGHT leads into POST on the weekdays drawn, and a Saturday NIGHT into the
    // Sunday NIGHT when drawn.
    CallTypeRow night = Type(kNight, "NIGHT", 1);
    CallTypeRow clinic = Type(kClinic, "CLINIC", 0);
    SetWeekdays(clinic, false, {0, 1, 1, 1, 1, 1, 0});
    // In 30 % of groups CLINIC asks for two people and accepts one.
    if (draw.chance(30)) {
        clinic.CWNumP = 2;
        clinic.CWMinNumP = 1;
    }
    CallTypeRow post = Type(kPost, "POST", 0);
    SetWeekdays(post, false, {0, 1, 1, 1, 1, 1, 0});
    post.CWMinNumP = draw.chance(50) ? 0 : 1;
    // Each of the four links takes its own draw whether or not it is set, so the draw count stays
    // fixed.
    const std::array<int*, 4> postDays{&night.LTue, &night.LWed, &night.LThu, &night.LFri};
    for (int* link : postDays)
        if (draw.chance(40)) *link = kPost;
    if (draw.chance(40)) night.LSun = kNight;
    // NIGHT, CLINIC, POST first; BACKUP and OFFICE are appended when drawn, and the inactive OLD
    // always comes last.
    g.callTypes = {night, clinic, post};
    if (draw.chance(50)) {
        CallTypeRow backup = Type(kBackup, "BACKUP", 1);
        SetWeekdays(backup, false, {0, 0, 0, 0, 0, 1, 1});
        g.callTypes.push_back(backup);
    }
    if (subset) {
        CallTypeRow office = Type(kOffice, "OFFICE", 0);
        SetWeekdays(office, false, {0, 1, 1, 1, 1, 1, 0});
        office.Subset = 1;
        g.callTypes.push_back(office);
        // One Subsets row with set 0 and one naming CLINIC, both with option 1.
        g.subsets.push_back({kOffice, 0, 1});
        g.subsets.push_back({kOffice, kClinic, 1});
    }
    CallTypeRow old = Type(kOld, "OLD", 0);
    // Inactive, so works is false for it on every date.
    old.CWActive = 0;
    g.callTypes.push_back(old);

    // People: each takes each type most of the time; some have a maximum of days.
    for (int p = 1; p <= np; ++p) {
        GroupPerson person;
        person.id = p;
        person.name = "P" + std::to_string(p);
        for (const auto& t : g.callTypes) {
            // Starts from active, at most 31 days and 100 %. Only types other than NIGHT can be
            // switched off, so every person takes NIGHT. A drawn maximum lies in 6..11.
            PersonCallTypeSetting s{t.CTID, 1, 31, 100};
            if (t.CTID != kNight && draw.chance(20)) s.ActivePCT = 0;
            if (draw.chance(10)) s.MaxDaysPCT = 6 + draw.below(6);
            if (draw.chance(15)) s.PercentPCT = 50;
            person.settings[t.CTID] = s;
        }
        g.people.push_back(person);
    }

    if (draw.chance(50)) g.holidays.push_back(Ymd{year, month, 1 + draw.below(nd)});

    // Requests: a vacation run, "No assignment" and other request days, fixed assignments. One
    // entry per person and day; the first drawn for a day stands.
    std::set<std::pair<int, int>> used;  // (person, day)
    auto request = [&](int p, int day, const std::string& cell) {
        // Drops days outside the month and any second entry for a person and day. A run from day
        // 30 of length 6 in a 30-day month keeps only day 30.
        if (day < 1 || day > nd || !used.insert({p, day}).second) return;
        g.requests.push_back({p, Ymd{year, month, day}, cell});
    };
    for (int p = 1; p <= np; ++p) {
        if (draw.chance(40)) {
            const int from = 1 + draw.below(nd);
            const int length = 2 + draw.below(5);
            for (int d = from; d < from + length; ++d) request(p, d, Cell(4));
        }
        // Between zero and two days of each kind; a day already used is dropped, but its draw is
        // still taken.
        for (int k = draw.below(3); k > 0; --k) request(p, 1 + draw.below(nd), Cell(2));
        for (int k = draw.below(3); k > 0; --k) request(p, 1 + draw.below(nd), Cell(1));
        if (draw.chance(20)) request(p, 1 + draw.below(nd), Cell(3));
        // Kinds 5 and 6 are drawn only with separate day and night assignments.
        if (g.dayAndNight && draw.chance(30)) request(p, 1 + draw.below(nd), Cell(5));
        if (g.dayAndNight && draw.chance(30)) request(p, 1 + draw.below(nd), Cell(6));
        for (int k = draw.below(3); k > 0; --k) {
            const int day = 1 + draw.below(nd);
            if (draw.chance(70)) {
                request(p, day, FixedCell(kNight, false));
            } else {
                // Without separate day and night assignments, a CLINIC fixed assignment uses the
                // same first slot as a NIGHT one.
                const bool dayPart = g.dayAndNight;
                request(p, day, FixedCell(kClinic, dayPart));
            }
        }
    }

    // Pairs kept apart.
    if (np >= 4 && draw.chance(50)) {
        const int a = 1 + draw.below(np);
        // The offset lies in 0..np-2, so b never equals a. With np 4 and a 2, offsets 0..2 give b
        // = 3, 4 or 1.
        const int b = 1 + (a + draw.below(np - 1)) % np;
        g.apartAllDay.push_back({a, b});
    }
    if (np >= 4 && draw.chance(40)) {
        const int a = 1 + draw.below(np);
        const int b = 1 + (a + draw.below(np - 1)) % np;
        g.apartNight.push_back({a, b});
    }
    // The one pair of types kept off a single day, written to CompatibleCallTypes with COMPATIBLE
    // 0 further down.
    if (g.dayAndNight && draw.chance(40)) g.incompatible.push_back({kClinic, kNight});

    // Request links: a Friday NIGHT leads its people to the Sunday NIGHT; sometimes a link to
    // the inactive type, which the generator must pass over.
    int linkId = 1;
    // Writes one SpecialLinks row under the next id, counting from 1, and one SpecialLinks_People
    // row per person in `who`. An empty `who` still writes the link row.
    auto link = [&](int ref, int linked, int weekday, int vector, int bidirectional, const std::vector<int>& who) {
        std::ostringstream row;
        row << "INSERT INTO SpecialLinks VALUES (" << linkId << ", " << ref << ", " << linked << ", " << weekday
            << ", " << vector << ", " << bidirectional << ", 0, 0, 0, 0, 0)";
        g.sql.push_back(row.str());
        for (int p : who)
            g.sql.push_back("INSERT INTO SpecialLinks_People VALUES (" + std::to_string(linkId) + ", " +
                            std::to_string(p) + ")");
        ++linkId;
    };
    if (draw.chance(50)) {
        std::vector<int> who;
        for (int p = 1; p <= np; ++p)
            if (draw.chance(50)) who.push_back(p);
        // The last argument is a draw of 0 or 1, so whether the link runs both ways varies by
        // seed.
        link(kNight, kNight, 6, 2, draw.below(2), who);
    }
    if (draw.chance(30)) link(kNight, kOld, 4, 1, 0, {1, 2});

    // These rule rows follow the link rows, so `sql` holds links first, then pairs apart all day,
    // pairs apart at night, and the incompatible pair.
    for (const auto& [a, b] : g.apartAllDay)
        g.sql.push_back("INSERT INTO NotSameDayOrNight (PersonID_One, PersonID_Two) VALUES (" + std::to_string(a) +
                        ", " + std::to_string(b) + ")");
    for (const auto& [a, b] : g.apartNight)
        g.sql.push_back("INSERT INTO NotSameNight (PersonID_One, PersonID_Two) VALUES (" + std::to_string(a) + ", " +
                        std::to_string(b) + ")");
    for (const auto& [day, nightType] : g.incompatible)
        g.sql.push_back("INSERT INTO CompatibleCallTypes (DAYCTID, NIGHTCTID, COMPATIBLE) VALUES (" +
                        std::to_string(day) + ", " + std::to_string(nightType) + ", 0)");
    return g;
}

// Hands the parts over in this fixed order: the day-and-night switch, call types, people,
// holidays, requests, subsets, then the SQL rows as stored.
void RandomGroup::writeTo(GroupBuilder& b) const {
    if (dayAndNight) b.dayAndNight();
    for (const auto& t : callTypes) b.callType(t);
    for (const auto& p : people) b.person(p);
    for (const auto& h : holidays) b.holiday(h);
    for (const auto& r : requests) b.request(r.personId, r.date, r.cell);
    for (const auto& s : subsets) b.subset(s[0], s[1], s[2]);
    for (const auto& statement : sql) b.sql(statement);
}

std::string RandomGroup::describe() const {
    std::ostringstream out;
    out << "seed " << seed << ": " << people.size() << " people, " << callTypes.size() << " call types"
        << (dayAndNight ? ", day and night" : "") << ", " << requests.size() << " request days, "
        << sql.size() << " rule rows";
    return out.str();
}

// Returns a pointer into callTypes, valid only while the vector is not changed; nullptr for an
// unknown CTID.
const CallTypeRow* RandomGroup::callType(int ctid) const {
    for (const auto& t : callTypes)
        if (t.CTID == ctid) return &t;
    return nullptr;
}

const GroupPerson* RandomGroup::person(int id) const {
    for (const auto& p : people)
        if (p.id == id) return &p;
    return nullptr;
}

// False for an unknown person, for a type with no setting, and for one switched off.
bool RandomGroup::takes(int personId, int ctid) const {
    const GroupPerson* p = person(personId);
    if (!p) return false;
    auto it = p->settings.find(ctid);
    return it != p->settings.end() && it->second.ActivePCT == 1;
}

bool RandomGroup::isSubset(int ctid) const {
    const CallTypeRow* t = callType(ctid);
    return t && t->Subset == 1;
}

bool RandomGroup::isNight(int ctid) const {
    const CallTypeRow* t = callType(ctid);
    return t && t->CWCall == 1;
}

// An inactive or unknown type never works. On a holiday the holiday flag alone decides; otherwise
// the weekday flag does.
bool RandomGroup::works(int ctid, const Ymd& date) const {
    const CallTypeRow* t = callType(ctid);
    if (!t || t->CWActive != 1) return false;
    if (std::find(holidays.begin(), holidays.end(), date) != holidays.end()) return t->AcHol == 1;
    return t->field(5 + Weekday(date.year, date.month, date.day)) == 1;
}

// A fixed assignment cell has a blank first character, so it gives 0. The `used` set in
// MakeRandomGroup leaves at most one request per person and day.
int RandomGroup::requestKind(int personId, const Ymd& date) const {
    for (const auto& r : requests)
        if (r.personId == personId && r.date == date) return r.cell[0] == ' ' ? 0 : r.cell[0] - '0';
    return 0;
}

bool RandomGroup::blocked(int personId, int ctid, const Ymd& date) const {
    const int kind = requestKind(personId, date);
    if (kind == 2 || kind == 3 || kind == 4) return true;
    // Without separate day and night assignments, kind 5 blocks every type. Kind 6 is never drawn
    // then.
    if (!dayAndNight) return kind == 5;
    return (kind == 5 && isNight(ctid)) || (kind == 6 && !isNight(ctid));
}

// A kind cell has both slots blank and gives nothing. For a code, "1002" gives CTID 2.
std::vector<std::array<int, 5>> RandomGroup::fixedAssignments() const {
    std::vector<std::array<int, 5>> out;
    for (const auto& r : requests) {
        for (int part : {4, 8}) {
            const std::string code = r.cell.substr(static_cast<std::size_t>(part), 4);
            if (code == "    ") continue;
            out.push_back({r.date.year, r.date.month, r.date.day, r.personId, std::stoi(code) - 1000});
        }
    }
    return out;
}

}  // namespace veltrano::test
