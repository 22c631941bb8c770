#pragma once
// What the request link editor computes: a link's description in the list, the destination days
// offered for a source day and how an entry of that list converts to the stored day offset and
// back, the record the editor would save, the people of a link after a save, and whether the
// link in the editor differs from what is stored.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/BoundedArray.h"

namespace veltrano {

// One request link: the eleven fields of a row of nSpecialLinks, indexed by LinkField.
inline constexpr int kLinkFieldCount = 11;
using LinkRecord = std::array<int, kLinkFieldCount>;

// Weekday names, Sunday first.
using WeekdayNames = std::array<std::string, 7>;

// The destination entries for source weekday s (1 = Sunday): "preceding <day>" for the six days
// before it (six days before first), "Same day" only with separate day and night assignments, then
// "following <day>" for the six days after it.
QStringList DestinationDayEntries(int sourceWeekday, bool dayAndNight, const WeekdayNames& dayNames);

// The entry selected when a source day is chosen: "Same day" when offered, else the day after.
inline constexpr int kDefaultDestinationEntry = 6;

// Entry k of the destination list as the stored offset: k - 6, or without a "Same day" entry k - 5
// for the following days.
int LinkVectorOfEntry(int entry, bool dayAndNight);
// Offset v as an entry: v + 6, or without a "Same day" entry v + 5 for a positive offset; a
// same-day offset without that entry therefore shows as the day after.
int EntryOfLinkVector(int vector, bool dayAndNight);

// The list text of a link: "Link <source> (ID# <ctid>) on <Day> to <destination> (ID# <ctid>) on
// preceding|following|the same <Day>", names cut to 12 characters and days to 3 letters. A call
// type that is not active (not among ids 1..count) shows an empty name and ID# 0.
QString DescribeLink(const LinkRecord& link, const Array1<int>& activeIds, const Array1<std::string>& activeNames,
                     int activeCount, const WeekdayNames& dayNames);

// The editor's controls as values. A list without a selection is nullopt.
struct LinkEditorValues {
    std::optional<int> sourceCtid;
    std::optional<int> destinationCtid;
    std::optional<int> sourceEntry;       // weekday - 1
    std::optional<int> destinationEntry;  // an entry of DestinationDayEntries
    int bidirectional = 0;
    int isDefault = 0;
    int doNotViolateSpacing = 0;
    int linkWithManualAssignment = 0;
    int sourceHoliday = 0;  // -1 not a holiday, 0 always, 1 a holiday
    int destinationHoliday = 0;
};

// The record the editor stands for, with LinkID linkId. A field whose list has no selection (a
// stored call type that is not listed) keeps its value in `base`, the stored link.
LinkRecord LinkFromEditor(int linkId, const LinkEditorValues& values, const LinkRecord& base, bool dayAndNight);

// True when some person of `activeIds` has a box (`checked`, same order) that differs from that
// person's membership of link `linkId` in `people` ((LinkID, PersonID) rows 1..(0, 0)).
bool LinkPeopleDiffer(const Array2<int>& people, int linkId, const std::vector<int>& activeIds,
                      const std::vector<bool>& checked);

// `people` after a save of link `linkId`: its rows of people with a box are replaced by one row
// per checked box, in box order, after every other row; rows of other links and of people without
// a box (inactive people) stay.
Array2<int> LinkPeopleAfterSave(const Array2<int>& people, int linkId, const std::vector<int>& activeIds,
                                const std::vector<bool>& checked);

// Whether leaving the editor must ask: never with no link in it (row 0), always for a new link
// (row above storedCount), and for a stored link when the record shown or its people differ.
bool LinkNeedsSaving(int selRow, int storedCount, const LinkRecord& stored, const LinkRecord& shown,
                     bool peopleChanged);

}  // namespace veltrano
