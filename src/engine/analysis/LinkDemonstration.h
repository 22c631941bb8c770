#pragma once
// The link demonstration: the link problems of a month in one report, and, per click on the
// month calendar, the chain of call-type links from the clicked day shown on the calendar. The
// window owns the calendar; this fills in its report text, captions and ticks.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

inline constexpr int kLinkReportLineLimit = 1000;
inline constexpr int kCalendarBoxes = 42;  // six weeks of seven days, Sunday first

// The report of the link set-up messages, the violations and the link compatibility messages,
// and how many of each it lists.
struct LinkSetupReport {
    std::string text;
    int linkSetupLines = 0;
    int violationLines = 0;
    int compatLines = 0;
};

// "No link setup errors" when all three lists are empty; otherwise "Link setup errors:", above
// 1000 lines in all "Errors truncated at 1000 of " and the total, then the lines of the three
// lists in this order (cut to 1000 lines, the link set-up messages kept first, then the
// violations), and "End link setup errors"; lines joined by a carriage return and line feed.
LinkSetupReport BuildLinkSetupReport(const std::vector<std::string>& linkSetup,
                                     const std::vector<std::string>& violations,
                                     const std::vector<std::string>& compat);

// On the analysis model in `s`: empties the violation and compatibility lists, runs the link
// check in its reporting mode and, with separate day and night assignments, the link
// compatibility check, and reports the three lists; the lists are cut to what the report shows.
// The model keeps the links the check switched off.
LinkSetupReport BuildLinkSetupErrors(MonthSession& s);

// One calendar box: its caption (the day text first, each chain mark after a line feed) and tick.
struct LinkDemoBox {
    std::string caption;
    bool ticked = false;
};
using LinkDemoCalendar = std::array<LinkDemoBox, kCalendarBoxes>;

// Takes every earlier chain mark off: unticks every box and cuts each caption at its first line
// feed.
void ClearLinkChainMarks(LinkDemoCalendar& boxes);

// The model of one displayed month, built once when the month is shown, then read by each click.
class LinkDemonstration {
public:
    // Builds the month (year, month) without fixed assignments and always rules and reports its
    // link problems, in a session of its own; the store's working month, calendar and tables are
    // left as they were. Fails only when a loader fails.
    static Result<std::unique_ptr<LinkDemonstration>> Build(const MonthSession& month, int year, int monthOfYear);

    const LinkSetupReport& report() const { return m_report; }
    // The text of the window's comment box.
    const std::string& txtComment() const { return m_report.text; }
    int firstWeekday() const { return m_firstWeekday; }
    MonthSession& session() { return m_session; }

    // Follows the chain of the selected call type (by identifier) from the day that box
    // `boxIndex` shows: each box of the chain inside the calendar gets a line feed, a carriage
    // return and the linked type's name added to its caption, and is ticked where that type
    // still needs people that day. An identifier of no active type, or a box outside the
    // calendar, changes nothing.
    void ShowLinkChainOnCalendar(int callTypeId, int boxIndex, LinkDemoCalendar& boxes);

private:
    explicit LinkDemonstration(const MonthSession& month);

    MonthSession m_session;
    LinkSetupReport m_report;
    std::vector<std::string> m_names;  // active call-type names by index, as built
    int m_firstWeekday = 1;
};

}  // namespace veltrano
