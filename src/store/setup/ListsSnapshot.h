#pragma once
// The people and call-type lists of the store as they stand: work that reloads them from the
// database (the statistics loaders, the active-flag switch of an edit, the analyses) keeps a copy
// first and puts it back when what it did must leave memory as it was.

#include <cstdint>
#include <string>

#include "store/DataStore.h"

namespace veltrano {

struct PeopleAndCallTypeLists {
    explicit PeopleAndCallTypeLists(const DataStore& ds);
    // Moves the kept lists back into `ds`; the copy is empty afterwards.
    void putBack(DataStore& ds);

    Array1<CallTypeRow> sCallTypeGrid;
    int nCallTypeCount;
    Array1<CallTypeRow> sActiveCallTypeGrid;
    int nActiveCallTypeCount;
    Array1<int> nCallTypeIDs;
    Array1<std::string> sCallTypeNames;
    Array1<int> nActiveCallTypeIDs;
    Array1<std::string> sActiveCallTypeNames;
    Array2<std::string> sLinkCallTypes;
    Array1<int> nEqualCodes;
    Array1<int> nNightFlags;
    Array1<std::uint8_t> bSubsetFlags;
    Array1<std::uint8_t> bActiveFlags;
    Array1<PersonRow> sPeopleGrid;
    int nPeopleCount;
    Array1<PersonRow> sActivePeopleGrid;
    int nActivePeopleCount;
    Array1<int> nPersonIDs;
    Array1<std::string> sPersonNames;
    Array1<int> nActivePersonIDs;
    Array1<std::string> sActivePersonNames;
};

}  // namespace veltrano
