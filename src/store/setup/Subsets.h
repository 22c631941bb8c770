#pragma once
// Subset call types: types handed to a person who is assigned one of their set types. The
// Subsets table keeps, per subset type, its own row (SetCallID 0, holding the type's Option) and
// one row per ticked set type; these procedures answer and write it and build the generator's
// subset table (nSubsetTable) and set table (nSetSubsets), held in DataStore.

#include "common/Result.h"

namespace veltrano {

struct DataStore;

// True when CallTypeData holds a row with this CTID marked as subset (Subset = 1).
Result<bool> IsSubsetCallType(DataStore& store, int ctid);

// The Option of the subset type's row for this set type, or, when setCallId is 0, of its own row
// (of another of its rows when it has no own row); 0 when there is no such row.
Result<int> GetSubsetOption(DataStore& store, int subsetCallId, int setCallId = 0);

// Stores option on the (subset, set) row, adding the row; option 0 deletes the row instead.
Status SaveSubsetOption(DataStore& store, int subsetCallId, int setCallId, int option);

// Writes the subset type's own row with option (adding it), then gives every row of the type
// that option.
Status SaveSubsetDefaultOption(DataStore& store, int subsetCallId, int option);

// Fills store.sSubsetCallTypes with the active subset call types by name (ties by CTID).
Status LoadSubsetCallTypes(DataStore& store);

// Reloads the call-type list (LoadCallTypeList, which sets nCallTypeCount), then deletes every
// Subsets row whose subset type lies beyond that count (identifiers run from 1 without gaps).
// For the call-type window and the tools only. The generator needs no read-only form: it does not
// call this, and LoadSubsetStructure already leaves out the rows of call types that do not exist.
Status DeleteExtraSubsets(DataStore& store);

// Builds nSubsetCount, nSubsetTable and nSetSubsets from the Subsets rows of active subset
// types and active non-subset set types. Reads the active call-type list (nActiveCallTypeIDs) as
// last loaded, which gives the call-type indexes: a row whose type is not on it, or whose subset
// type has no own row, is left out.
Status LoadSubsetStructure(DataStore& store);

}  // namespace veltrano
