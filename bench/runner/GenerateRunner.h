#pragma once
// veltrano_generate: runs the generator by hand on a real database file, opened read only.
//   veltrano_generate --db FILE [--password P] --month YYYY-MM --today YYYY-MM-DD
//                     [--start-person N | --fewest [--threads N]] [--answer yes|no]
// --fewest: the search for the fewest violations, on N worker threads (default one per hardware
// thread; 1 runs one after another).
// Standard output: a CSV "date,CTID,PersonID" with one row per new assignment (ISO dates).
// Standard error: the violations, the progress log and the elapsed time.

#include <ostream>
#include <string>
#include <vector>

namespace veltrano {

// Runs the command line `args` (without the program name). Returns 0 when a schedule was made,
// 1 when the run found none, 2 for a bad argument, a missing file, a wrong password or a file
// the program must upgrade first (with a message on `err`). Never writes the file.
int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace veltrano
