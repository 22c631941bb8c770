/*
 * Converts between the request link editor's controls and a stored LinkRecord, and describes links
 * for the list. It also maintains the link-to-person table, which holds its row count at (0, 0)
 * and (LinkID, PersonID) pairs in rows 1..count. The destination list's entry index and the stored
 * day offset are tied together by LinkVectorOfEntry and EntryOfLinkVector, which must match the
 * order DestinationDayEntries builds. LinkPeopleDiffer and LinkNeedsSaving decide whether to ask
 * before leaving, and LinkPeopleAfterSave produces the table to store.
 */
#include "screens/setup/RequestLinkEditing.h"

#include <algorithm>

#include "screens/widgets/TextFit.h"
#include "store/setup/RequestLinks.h"

namespace veltrano {
namespace {

QString DayName(const WeekdayNames& names, int weekday) {
    if (weekday < 1 || weekday > 7) return {};
    return QString::fromStdString(names[std::size_t(weekday - 1)]);
}

// The name and CTID of an active call type; an inactive one gives "" and 0.
std::pair<QString, int> ActiveType(const Array1<int>& ids, const Array1<std::string>& names, int count, int ctid) {
    for (int k = 1; k <= count; ++k) {
        // Stops at the first index either array lacks, so a CTID listed beyond it reads as
        // inactive.
        if (!ids.inBounds(k) || !names.inBounds(k)) break;
        if (ids[k] == ctid) return {QString::fromStdString(names[k]), ctid};
    }
    return {QString(), 0};
}

bool IsMember(const Array2<int>& people, int linkId, int personId) {
    for (long j = 1; j <= people(0, 0) && people.inBounds(1, j); ++j)
        if (people(0, j) == linkId && people(1, j) == personId) return true;
    return false;
}

}  // namespace

QStringList DestinationDayEntries(int sourceWeekday, bool dayAndNight, const WeekdayNames& dayNames) {
    QStringList entries;
    // For s = 1 the days are 2..7: entry 0 is "preceding Monday", six days before, and entry 5 is
    // "preceding Saturday", the day before.
    auto weekday = [sourceWeekday](int k) { return (sourceWeekday + k - 1) % 7 + 1; };  // s + k, within 1..7
    for (int k = 1; k <= 6; ++k) entries << "preceding " + DayName(dayNames, weekday(k));
    if (dayAndNight) entries << "Same day";
    for (int k = 1; k <= 6; ++k) entries << "following " + DayName(dayNames, weekday(k));
    return entries;
}

int LinkVectorOfEntry(int entry, bool dayAndNight) {
    // With "Same day", entries 0..12 give -6..+6. Without it, entries 0..5 give -6..-1 and entries
    // 6..11 give +1..+6, skipping 0.
    if (dayAndNight || entry <= 5) return entry - 6;
    return entry - 5;
}

int EntryOfLinkVector(int vector, bool dayAndNight) {
    if (dayAndNight || vector <= 0) return vector + 6;
    return vector + 5;
}

QString DescribeLink(const LinkRecord& link, const Array1<int>& activeIds, const Array1<std::string>& activeNames,
                     int activeCount, const WeekdayNames& dayNames) {
    using namespace LinkField;
    const auto [sourceName, sourceId] = ActiveType(activeIds, activeNames, activeCount, link[kReferenceCallID]);
    const auto [destName, destId] = ActiveType(activeIds, activeNames, activeCount, link[kLinkedCallID]);
    const int source = link[kReferenceCallDayOfWeek];
    const int vector = link[kLinkVector];
    // Offsets lie within -6..6, so one correction brings a source of 1..7 back into 1..7: source 2
    // with offset -3 gives -1 + 7 = 6.
    int w = source + vector;
    if (w <= 0) w += 7;
    if (w >= 8) w -= 7;
    const QString direction = vector < 0 ? "preceding" : vector > 0 ? "following" : "the same";
    return "Link " + FirstLetters(sourceName, 12) + " (ID# " + QString::number(sourceId) + ")" + " on " +
           DayName(dayNames, source).left(3) + " to " + FirstLetters(destName, 12) + " (ID# " +
           QString::number(destId) + ")" + " on " + direction + " " + DayName(dayNames, w).left(3);
}

LinkRecord LinkFromEditor(int linkId, const LinkEditorValues& v, const LinkRecord& base, bool dayAndNight) {
    using namespace LinkField;
    LinkRecord r = base;
    r[kLinkID] = linkId;
    if (v.sourceCtid) r[kReferenceCallID] = *v.sourceCtid;
    if (v.destinationCtid) r[kLinkedCallID] = *v.destinationCtid;
    // Entry 0 of the source list is weekday 1.
    if (v.sourceEntry) r[kReferenceCallDayOfWeek] = *v.sourceEntry + 1;
    if (v.destinationEntry) r[kLinkVector] = LinkVectorOfEntry(*v.destinationEntry, dayAndNight);
    // The flags have no unselected state, so they always overwrite the base record.
    r[kBidirectional] = v.bidirectional;
    r[kDefault] = v.isDefault;
    r[kDoNotViolateSpacing] = v.doNotViolateSpacing;
    r[kLinkWithManualAssignment] = v.linkWithManualAssignment;
    r[kSourceLinkHoliday] = v.sourceHoliday;
    r[kDestinationLinkHoliday] = v.destinationHoliday;
    return r;
}

bool LinkPeopleDiffer(const Array2<int>& people, int linkId, const std::vector<int>& activeIds,
                      const std::vector<bool>& checked) {
    for (std::size_t i = 0; i < activeIds.size() && i < checked.size(); ++i)
        if (checked[i] != IsMember(people, linkId, activeIds[i])) return true;
    return false;
}

Array2<int> LinkPeopleAfterSave(const Array2<int>& people, int linkId, const std::vector<int>& activeIds,
                                const std::vector<bool>& checked) {
    std::vector<std::pair<int, int>> rows;
    // Rows of this link survive only for people outside activeIds, who have no box that could
    // change them; every checked box is appended afterwards.
    for (long j = 1; j <= people(0, 0) && people.inBounds(1, j); ++j) {
        const int id = people(0, j);
        const int person = people(1, j);
        const bool hasBox = std::find(activeIds.begin(), activeIds.end(), person) != activeIds.end();
        if (id == linkId && hasBox) continue;
        rows.emplace_back(id, person);
    }
    for (std::size_t i = 0; i < activeIds.size() && i < checked.size(); ++i)
        if (checked[i]) rows.emplace_back(linkId, activeIds[i]);
    // Row index 0 is the header: (0, 0) gets the new count, which is where IsMember and the loop
    // above read it.
    Array2<int> out({Bounds{0, 1}, Bounds{0, long(rows.size())}});
    out(0, 0) = int(rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
        out(0, long(j) + 1) = rows[j].first;
        out(1, long(j) + 1) = rows[j].second;
    }
    return out;
}

bool LinkNeedsSaving(int selRow, int storedCount, const LinkRecord& stored, const LinkRecord& shown,
                     bool peopleChanged) {
    if (selRow <= 0) return false;
    if (selRow > storedCount) return true;
    return stored != shown || peopleChanged;
}

}  // namespace veltrano
