#pragma once
// The export of the working month (store.nWorkMonth / nWorkYear) as a comma-separated spreadsheet
// file or as an HTML page, by people or by call type, into the data folder (DataStore::folder).
// Plain C++: the reports window only hands over the request and shows the outcome.

#include <map>
#include <string>

#include "common/Result.h"
#include "reports/export/ExportGrid.h"

namespace veltrano {

struct ReportContext;

enum class ExportOutput { Spreadsheet, HTML };

// What the reports window hands over with a call.
struct ExportRequest {
    std::string axis = "y";  // "y" days on the Y axis, any other text days on the X axis
    // The HTML range: its first month (1..12) and year and its number of months (1..24).
    int nFirstMonth = 1;
    int nFirstYear = 2000;
    int nMonthCount = 1;
};

// What a call leaves for the caller.
struct ExportOutcome {
    std::string sStatusText;     // the status line; each call appends its message (if any)
    bool bExportFailed = false;  // false at the start of each call, true when its file failed
    // Why the last failed file failed, as the user is told (a full disk says that there is not
    // enough room for it on the disk); set with bExportFailed, left as it is otherwise.
    std::string sFailureReason;
    // The months of each HTML range file gathered so far, by file name: a range file is written
    // once, whole, with its last month, so that a range that fails or stops at any month leaves an
    // earlier file of that name as it was. The caller hands the same outcome to every month.
    std::map<std::string, std::string> rangePages;
};

// The month's rows, loaded through the store and the calendar entry and listing queries as the
// grid of `kind` needs them; reloads the shared people, call type, flag, calendar order, month
// calendar and calendar entry lists on the way. A database error comes back.
Result<ExportMonth> LoadExportMonth(ReportContext& ctx, ExportKind kind);

// Writes one file (or one month of a range file) of `kind`: loads the month, builds its grid and
// writes it out. A range's first and middle months are gathered in outcome.rangePages (a range
// that starts after its first month has no page head) and its last month writes the file. On
// success appends "<folder>/<name>.csv created.     " (the spreadsheet) or "<folder>/<name>.html
// created.     " (an HTML page of one month or the last month of a range; the other months of a
// range report nothing); on any failure (loading, a name outside the folder, writing, flushing,
// taking the name) appends "Error creating <folder>/<name>     ", sets bExportFailed, says why in
// sFailureReason and drops what the range gathered. A file is written whole or not at all: a
// failure leaves no partial file, and a file of that name as it was.
void WriteScheduleExport(ReportContext& ctx, ExportKind kind, ExportOutput output, const ExportRequest& request,
                         ExportOutcome& outcome);

}  // namespace veltrano
