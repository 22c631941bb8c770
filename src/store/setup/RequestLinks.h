#pragma once
// Request links: when a person takes the reference call type on a given weekday, the same person
// also takes the linked call type some days later or earlier. Links live in SpecialLinks and their
// people in SpecialLinks_People; in memory in DataStore's nSpecialLinks (as stored),
// nSpecialLinksBoth (two-way links doubled) and nSpecialLinkPeople.

#include "common/Result.h"

namespace veltrano {

struct DataStore;

// The fields of one link record, the first index of nSpecialLinks and nSpecialLinksBoth.
namespace LinkField {
inline constexpr int kLinkID = 0;
inline constexpr int kReferenceCallID = 1;
inline constexpr int kLinkedCallID = 2;
inline constexpr int kReferenceCallDayOfWeek = 3;  // 1..7, 1 = Sunday
inline constexpr int kLinkVector = 4;              // -6..6 days from the reference day
inline constexpr int kBidirectional = 5;
inline constexpr int kDefault = 6;  // 1: people created later join the link
inline constexpr int kDoNotViolateSpacing = 7;
inline constexpr int kLinkWithManualAssignment = 8;
inline constexpr int kSourceLinkHoliday = 9;  // -1 not a holiday, 0 always, 1 only a holiday
inline constexpr int kDestinationLinkHoliday = 10;
}  // namespace LinkField

// Mode 0 fills nSpecialLinks with the stored links; any other mode fills nSpecialLinksBoth, each
// two-way link followed by its reverse. Links touching a subset type (or a missing type) are left
// out, and for the generator (any mode but 0) also links touching a type that is not active. Both modes rebuild nSpecialLinkPeople; the other link table is left as it was.
Status LoadSpecialLinks(DataStore& store, int mode);

// Writes record `record` of nSpecialLinks with its people from nSpecialLinkPeople: mode 1 adds it,
// 2 replaces every stored row of its LinkID, 3 deletes them; other modes change nothing. Mode 1
// first gives the record (and its people entries) a LinkID above every stored one, so it never
// joins a stored link that is not loaded. Fails when record is not in nSpecialLinks.
// Memory before commit: mode 1 renumbers the record's LinkID and its people entries in memory
// before the rows are written; the renumbering stays when the write fails or a caller's
// transaction around it rolls back. The caller reloads with LoadSpecialLinks(store, 0) after a
// failure or a rollback of its own; the window that edits links does so when it is reopened.
Status SaveSpecialLink(DataStore& store, int record, int mode);

// The LinkID a new link gets: one more than the highest stored LinkID (1 for none).
Result<int> NextSpecialLinkID(DataStore& store);

// Adds the person to every stored link whose Default is 1 (links on subset types included) that
// does not have the person yet.
Status AddPersonToDefaultLinks(DataStore& store, int personId);

}  // namespace veltrano
