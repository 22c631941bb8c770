#pragma once
// Turning each active call type's link fields into the per-day link slots of the model (forward
// NP+5, back NP+6), settling two call types that claim the same slot of the next day.

#include <string>

#include "engine/MonthSession.h"

namespace veltrano {

// Fills NP+5/NP+6 of every call type on the model window from the link fields of
// sActiveCallTypeGrid, looked up through model.nCallTypeIndexById (which must be filled). A
// conflict keeps the link of the type that works on the day (the lower index among equals);
// in interactive runs each conflict goes to the progress list with its days, and a duplicate
// between two days of the month is recorded once per pair of weekdays in sSetupMessages and
// sLinkSetupMessages. Never fails.
void ResolveCallTypeLinks(MonthSession& session);

// The texts of the four conflicts: A and D (duplicates, the claimer working or not), B (the
// claimer does not work, the holder does), C (the link moves to the working claimer). E holds
// the link, T is its target, C the claimer.
std::string DuplicateLinkMessage(const std::string& e, const std::string& t, const std::string& c,
                                 bool bothWork);
std::string InactiveLinkOmittedMessage(const std::string& e, const std::string& t, const std::string& c);
std::string LinkReplacedMessage(const std::string& e, const std::string& t, const std::string& c);

}  // namespace veltrano
