#pragma once
// What the subset editor shows and stores: the assignment option of a subset type (its priority
// choice, plus 10 for an office call) and the call types offered as its set, with their ticks.

#include <QString>
#include <vector>

namespace veltrano {

// The three option buttons: 1 highest priority, 2 lowest priority, 3 by statistics.
enum class SubsetPriority { Highest = 1, Lowest = 2, Statistics = 3 };

// A stored option as the window shows it.
struct SubsetChoice {
    SubsetPriority priority = SubsetPriority::Highest;
    bool office = false;        // "Office call": the option is above 10
    bool defaultTicks = false;  // no stored row (option 0): the set list takes its default ticks
};

// Reads an option: above 10 is an office call with the option less 10; then 1, 2, 3 choose their
// button, 0 (no stored row) chooses the lowest priority with default ticks, anything else the highest.
SubsetChoice DecodeSubsetOption(int option);

// The option OK stores: the button's number, plus 10 for an office call.
int EncodeSubsetOption(SubsetPriority priority, bool office);

// One active call type as the window reads it, in CTID order.
struct SetCandidateSource {
    int ctid = 0;
    QString name;
    bool isSubset = false;  // a subset type is never part of a set
    int nightFlag = 0;      // 1 night call, 0 day work
    bool stored = false;    // a Subsets row of (subset, this type) exists
};

// One row of the set list.
struct SetCandidate {
    int ctid = 0;
    QString name;
    bool checked = false;
};

// The rows of the set list for subset type `subsetId` of kind `subsetNightFlag`: every active type
// but the subset itself and other subset types, in the order given. With default ticks a row is
// checked when its kind equals the subset's; otherwise when its pair is stored.
std::vector<SetCandidate> SubsetSetCandidates(const std::vector<SetCandidateSource>& active, int subsetId,
                                              int subsetNightFlag, bool defaultTicks);

}  // namespace veltrano
