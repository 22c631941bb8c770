#pragma once
// Names in the lines the generator writes: the progress log, the violation list, the run report's
// texts and the pre-schedule details. A line that names a person or a call type runs left to
// right; a name written right to left (שרה, محمد) would draw the blanks, numbers and words after
// it, or a second name, into its own run and change the line's order. So every name goes into a
// line through LogName, which isolates such a name and leaves any other byte for byte as it is.

#include <string>
#include <string_view>

#include "common/TextColumns.h"
#include "store/DataStore.h"

namespace veltrano {

// `name` as a line shows it: isolated when written right to left (IsolatedNameUtf8).
inline std::string LogName(std::string_view name) {
    return IsolatedNameUtf8(name);
}

// The name of active person `p`, as a line shows it.
inline std::string LogPersonName(const DataStore& store, int p) {
    return LogName(store.sActivePersonNames[p]);
}

// The name of active call type `c`, as a line shows it.
inline std::string LogCallTypeName(const DataStore& store, int c) {
    return LogName(store.sActiveCallTypeNames[c]);
}

}  // namespace veltrano
