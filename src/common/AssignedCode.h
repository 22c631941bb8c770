#pragma once
// How an assignment is written where a cell can hold other codes too: a cell of the schedule
// model and a part of a request cell hold call type `ctid` assigned as 1000 + ctid. Every value
// above the base is an assignment; the codes below it are requests, marks and penalties.

namespace veltrano {

inline constexpr int kAssignedBase = 1000;

constexpr int AssignedCode(int ctid) { return kAssignedBase + ctid; }
constexpr int CtidOfAssigned(int value) { return value - kAssignedBase; }
constexpr bool IsAssignedCode(int value) { return value > kAssignedBase; }

}  // namespace veltrano
