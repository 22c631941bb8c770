/*
 * Keeps the call-type and people lists of a DataStore and puts them back. The constructor takes
 * each member from the store as it stands, and putBack moves the arrays back and assigns the
 * counts, so the store again holds the lists it held at construction. Store members outside these
 * lists are neither kept nor restored.
 */
#include "store/setup/ListsSnapshot.h"

#include <utility>

namespace veltrano {

// Takes every list from the store at construction. Reloads into ds made after this point do not
// reach the snapshot.
PeopleAndCallTypeLists::PeopleAndCallTypeLists(const DataStore& ds)
    : sCallTypeGrid(ds.sCallTypeGrid),
      nCallTypeCount(ds.nCallTypeCount),
      sActiveCallTypeGrid(ds.sActiveCallTypeGrid),
      nActiveCallTypeCount(ds.nActiveCallTypeCount),
      nCallTypeIDs(ds.nCallTypeIDs),
      sCallTypeNames(ds.sCallTypeNames),
      nActiveCallTypeIDs(ds.nActiveCallTypeIDs),
      sActiveCallTypeNames(ds.sActiveCallTypeNames),
      sLinkCallTypes(ds.sLinkCallTypes),
      nEqualCodes(ds.nEqualCodes),
      nNightFlags(ds.nNightFlags),
      bSubsetFlags(ds.bSubsetFlags),
      bActiveFlags(ds.bActiveFlags),
      sPeopleGrid(ds.sPeopleGrid),
      nPeopleCount(ds.nPeopleCount),
      sActivePeopleGrid(ds.sActivePeopleGrid),
      nActivePeopleCount(ds.nActivePeopleCount),
      nPersonIDs(ds.nPersonIDs),
      sPersonNames(ds.sPersonNames),
      nActivePersonIDs(ds.nActivePersonIDs),
      sActivePersonNames(ds.sActivePersonNames) {}

// Replaces the store's current lists outright instead of merging them. Each count goes back with
// its arrays, so every count again matches its grid and lists.
void PeopleAndCallTypeLists::putBack(DataStore& ds) {
    ds.sCallTypeGrid = std::move(sCallTypeGrid);
    ds.nCallTypeCount = nCallTypeCount;
    ds.sActiveCallTypeGrid = std::move(sActiveCallTypeGrid);
    ds.nActiveCallTypeCount = nActiveCallTypeCount;
    ds.nCallTypeIDs = std::move(nCallTypeIDs);
    ds.sCallTypeNames = std::move(sCallTypeNames);
    ds.nActiveCallTypeIDs = std::move(nActiveCallTypeIDs);
    ds.sActiveCallTypeNames = std::move(sActiveCallTypeNames);
    ds.sLinkCallTypes = std::move(sLinkCallTypes);
    ds.nEqualCodes = std::move(nEqualCodes);
    ds.nNightFlags = std::move(nNightFlags);
    ds.bSubsetFlags = std::move(bSubsetFlags);
    ds.bActiveFlags = std::move(bActiveFlags);
    ds.sPeopleGrid = std::move(sPeopleGrid);
    ds.nPeopleCount = nPeopleCount;
    ds.sActivePeopleGrid = std::move(sActivePeopleGrid);
    ds.nActivePeopleCount = nActivePeopleCount;
    ds.nPersonIDs = std::move(nPersonIDs);
    ds.sPersonNames = std::move(sPersonNames);
    ds.nActivePersonIDs = std::move(nActivePersonIDs);
    ds.sActivePersonNames = std::move(sActivePersonNames);
}

}  // namespace veltrano
