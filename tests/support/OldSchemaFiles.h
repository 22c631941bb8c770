#pragma once
// Database files as older versions of the program left them, built in code: the current layout
// with every table and column that came after `version` taken away, and a little data.

#include <filesystem>
#include <string>

namespace veltrano::test {

// Writes `folder`/VDb.mdb laid out as schema `version` (210: no version row; above 570: the
// current layout with that version row), keyed with `password` when one is given. Its data:
// people 1 "Ann" (FTE 100, temporary, not active on Sundays nor on holidays on inactive days),
// 2 "Bob" (FTE 50) and 3 "007" (FTE 80); call types 1 "Night" (manual only, priority 9) and
// 2 "Day" (subset, priority 8), both with LTueMonHol 5; every person takes every type at 55 %;
// from 220 one always rule for "First" occurrences; one CallStat and one GroupCallStat row with
// no DataValid. Throws std::runtime_error when it cannot.
void MakeOldVersionFile(const std::filesystem::path& folder, int version, const std::string& password = {});

}  // namespace veltrano::test
