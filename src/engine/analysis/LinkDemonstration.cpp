/*
 * Builds one month's model in a session of its own, reports its link problems and marks call-type
 * link chains on a six-week calendar. Build points the store at the requested month under a local
 * KeptStoreTables, loads an empty request grid and prepares the model without assignments. It then
 * gathers the report and the type names. The store's tables go back when Build returns, but the
 * demo's session keeps its model. Each later ShowLinkChainOnCalendar walks the chain on that
 * model. ClearLinkChainMarks removes the captions and ticks an earlier walk added.
 */
#include "engine/analysis/LinkDemonstration.h"

#include "common/NumberText.h"
#include "engine/analysis/AnalysisModel.h"
#include "engine/assign/LinkChain.h"
#include "engine/checks/LinkCheck.h"
#include "engine/checks/LinkCompatibility.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"

namespace veltrano {

namespace {

constexpr const char* kCrLf = "\r\n";

// count must not exceed lines.size(). Each line is preceded by CR LF, so the text never ends with
// a line break.
void AppendLines(std::string& text, const std::vector<std::string>& lines, int count) {
    for (int i = 0; i < count; ++i) text += kCrLf + lines[static_cast<std::size_t>(i)];
}

}  // namespace

LinkSetupReport BuildLinkSetupReport(const std::vector<std::string>& linkSetup,
                                     const std::vector<std::string>& violations,
                                     const std::vector<std::string>& compat) {
    LinkSetupReport r;
    int l = static_cast<int>(linkSetup.size());
    int v = static_cast<int>(violations.size());
    int c = static_cast<int>(compat.size());
    // Summed as long so three large list sizes cannot overflow int.
    const long total = long{l} + v + c;
    if (total == 0) {
        r.text = "No link setup errors";
        return r;
    }
    r.text = "Link setup errors:";
    // Lists are cut in order, so earlier lists are kept whole first. For example, with l=300,
    // v=900 and c=50 the total is 1250; l+v is 1200, so v becomes 700 and c becomes 0. With l=300,
    // v=500 and c=400, c becomes 200.
    if (total > kLinkReportLineLimit) {
        r.text += kCrLf + std::string("Errors truncated at 1000 of ") + PlainNum(total);
        if (l >= kLinkReportLineLimit) {
            l = kLinkReportLineLimit;
            v = c = 0;
        } else if (l + v > kLinkReportLineLimit) {
            v = kLinkReportLineLimit - l;
            c = 0;
        } else {
            c = kLinkReportLineLimit - l - v;
        }
    }
    AppendLines(r.text, linkSetup, l);
    AppendLines(r.text, violations, v);
    AppendLines(r.text, compat, c);
    r.text += kCrLf + std::string("End link setup errors");
    // Records what was actually printed, which BuildLinkSetupErrors uses to cut its lists.
    r.linkSetupLines = l;
    r.violationLines = v;
    r.compatLines = c;
    return r;
}

LinkSetupReport BuildLinkSetupErrors(MonthSession& s) {
    // Only these two lists are emptied. The link set-up messages are reported as the model holds
    // them.
    s.run.sViolations.clear();
    s.checks.sLinkCompatMessages.clear();
    (void)CheckLinks(s, kLinksReport);
    if (s.store.generalSettings.nDayAndNight == 1) CheckLinkCompatibility(s);
    LinkSetupReport r =
        BuildLinkSetupReport(s.model.sLinkSetupMessages, s.run.sViolations, s.checks.sLinkCompatMessages);
    // These resizes only shrink, because each count is at most its list's size.
    s.model.sLinkSetupMessages.resize(static_cast<std::size_t>(r.linkSetupLines));
    s.run.sViolations.resize(static_cast<std::size_t>(r.violationLines));
    s.checks.sLinkCompatMessages.resize(static_cast<std::size_t>(r.compatLines));
    return r;
}

void ClearLinkChainMarks(LinkDemoCalendar& boxes) {
    for (LinkDemoBox& box : boxes) {
        box.ticked = false;
        // Cutting at the first line feed drops every chain mark appended after the day text.
        const auto cut = box.caption.find('\n');
        if (cut != std::string::npos) box.caption.erase(cut);
    }
}

LinkDemonstration::LinkDemonstration(const MonthSession& month)
    : m_session(month.store, month.tables, month.clock, month.random) {}

Result<std::unique_ptr<LinkDemonstration>> LinkDemonstration::Build(const MonthSession& month, int year,
                                                                    int monthOfYear) {
    // Built with new because the constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<LinkDemonstration> demo(new LinkDemonstration(month));
    MonthSession& s = demo->m_session;
    DataStore& store = s.store;
    // Local to Build, so the store's month, calendar and tables are restored on both success and
    // failure.
    KeptStoreTables kept(store);
    store.nWorkYear = year;
    store.nWorkMonth = monthOfYear;
    MakeMonthCalendar(store);
    VELTRANO_TRY(LoadRequestGrid(store, kEmptyCheckEntryGrid, kNotReschedulingOrEditing));
    VELTRANO_TRY(PrepareAnalysisArrays(s, 0));
    // The grid is shrunk once the model is built; kept puts the original grid back when Build
    // returns.
    store.sCheckEntryGrid.redim({Bounds{0, 0}, Bounds{0, 0}});
    demo->m_report = BuildLinkSetupErrors(s);
    demo->m_firstWeekday = store.monthGeometry.nFirstWeekday;
    // Entry 0 stays empty so names are indexed by call type 1..NCT.
    demo->m_names.assign(static_cast<std::size_t>(s.model.NCT) + 1, std::string{});
    for (int c = 1; c <= s.model.NCT; ++c) demo->m_names[static_cast<std::size_t>(c)] = store.sActiveCallTypeNames(c);
    return demo;
}

void LinkDemonstration::ShowLinkChainOnCalendar(int callTypeId, int boxIndex, LinkDemoCalendar& boxes) {
    if (boxIndex < 0 || boxIndex >= kCalendarBoxes) return;
    auto& m = m_session.model;
    auto& run = m_session.run;
    // Inverse of PreScheduleDayBox. For example, with firstWeekday 4, box 3 maps to day 3-4+2 = 1.
    run.nCurDay = boxIndex - m_firstWeekday + 2;
    int type = 0;
    // Takes the first active type whose header identifier matches callTypeId.
    for (int c = 1; c <= m.NCT && type == 0; ++c)
        if (m.nScheduleCube(kHeaderIdDay, kSlotNeeded, c) == callTypeId) type = c;
    if (type == 0) return;
    run.nCurCallType = type;
    WalkLinkChain(m_session);
    // nLinkChain is indexed by offset from the clicked day. Chain days whose box falls outside
    // 0..41 are skipped.
    for (int j = -m.nChainBack; j <= m.nChainForward; ++j) {
        const int b = boxIndex + j;
        if (b < 0 || b >= kCalendarBoxes) continue;
        const int linked = m.nLinkChain[j];
        LinkDemoBox& box = boxes[static_cast<std::size_t>(b)];
        // The mark starts with a line feed, so ClearLinkChainMarks finds it.
        box.caption += "\n\r" + m_names[static_cast<std::size_t>(linked)];
        // The tick depends on the linked type's need on that chain day, not on the clicked day.
        if (m.nScheduleCube(run.nCurDay + j, kSlotNeeded, linked) > 0) box.ticked = true;
    }
}

}  // namespace veltrano
