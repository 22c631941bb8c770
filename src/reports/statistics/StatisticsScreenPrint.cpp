#include "reports/statistics/StatisticsScreenPrint.h"

#include <cstdint>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "reports/printer/PrintRoutines.h"
#include "reports/printer/TextFit.h"

namespace veltrano {
namespace {

constexpr const char* kHeads[5] = {"Person", "ID #", "Taken", "Eligible", "T/E"};
// The columns' left edges in column units (a sixth of the page width).
constexpr double kColumnUnits[5] = {0.5, 2, 2.5, 3.2, 3.9};

double Measured(Result<double> r) {
    return r ? *r : 0;
}

class Sheet {
public:
    Sheet(PrintContext& pc) : m_pc(pc), m_p(pc.printer) {}

    void font(double size, bool bold) {
        m_p.setFontName(m_pc.sPrinterFontName);
        m_p.setFontSize(size);
        m_p.setFontBold(bold);
    }
    void at(double x, const std::string& text, PrintEnd end = PrintEnd::StayOnLine) {
        m_p.setX(x);
        m_p.print(text, end);
    }
    void line(double x, const std::string& text) { at(x, text, PrintEnd::NewLine); }
    void blank() { m_p.print(""); }
    // A text wider than the page is cut at its end first: it never starts left of the margin.
    void centred(double width, const std::string& whole) {
        const std::string text = FitToWidth(m_p, whole, width);
        line((width - RoundHalfEven(m_p.textWidth(text))) / 2, text);
    }
    // A row of the five columns; the first (a name) is cut to its column, as the statistics
    // reports cut theirs, so that it never runs over the figures.
    void columns(double unit, const std::array<std::string, 5>& texts) {
        at(kColumnUnits[0] * unit, FitToColumn(m_p, texts[0], (kColumnUnits[1] - kColumnUnits[0]) * unit));
        for (std::size_t c = 1; c < 5; ++c) at(kColumnUnits[c] * unit, texts[c]);
        blank();
    }
    // The footer, centred with its top at H - L - 1.
    void footer(double W, double H, double L, const std::string& text) {
        m_p.setY(H - L - 1);
        centred(W, text);
    }
    // True (with the failure shown and the flag set) when the printer holds a failure.
    bool failed() { return PrinterStepFailed(m_pc); }
    double y() const { return m_p.y(); }
    Printer& printer() { return m_p; }

private:
    PrintContext& m_pc;
    Printer& m_p;
};

}  // namespace

std::string StatisticsBasisLine(const StatisticsScreenContent& content) {
    if (content.groups) {
        std::string names;
        for (std::size_t i = 0; i < content.groupMemberNames.size(); ++i) {
            if (i) names += ", ";
            names += "'" + content.groupMemberNames[i] + "'";
        }
        return content.callTypeText + " " + "  Call Types - " + names;
    }
    if (content.callTypeIndex == 0) return "All night call (excluding subset call types)";
    return "Call type '" + content.callTypeText + "' ";
}

void PrintStatisticsScreen(PrintContext& pc, const StatisticsScreenContent& content) {
    Printer& p = pc.printer;
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return;
    const std::string& D = content.dateText;
    GetPrinterFont(pc);
    if (pc.bPrintAborted) return;
    int page = 1;
    if (!p.documentOpen()) p.setDocumentName("Statistics");

    Sheet s(pc);
    const double H = RoundHalfEven(Measured(p.printableHeight()));
    const double W = RoundHalfEven(Measured(p.printableWidth()));
    const double U = RoundHalfEven(W / 6);
    const double left = U / 2;

    s.font(12, true);
    s.centred(W, FitTitle(p, "", content.sGroupName, " Call/Work Type Statistics", W));
    if (s.failed()) return;
    s.blank();
    s.blank();

    s.font(10, false);
    if (content.cumulative) {
        s.line(left, content.oldEraCaption);
    } else if (content.monthVisible) {
        s.line(left, "Statistics for " + content.monthText + ", " + content.yearText);
        if (!content.oldEraCaption.empty()) s.line(left, content.oldEraCaption);
    } else {
        s.line(left, content.oldEraCaption);
    }
    // The lists (the group's call types, the days) wrap rather than run off the sheet.
    PrintWrapped(p, left, StatisticsBasisLine(content), W - left);
    s.line(left, content.allPeople ? "All People" : "Active People ");
    s.line(left, "Days included in statistics:  ");
    std::string days;
    for (std::size_t i = 0; i < content.checkedDays.size(); ++i) days += (i ? ", " : "") + content.checkedDays[i];
    PrintWrapped(p, left, days, W - left);
    s.blank();
    s.blank();
    const double L = RoundHalfEven(p.textHeight("W"));
    const std::array<std::string, 5> heads{kHeads[0], kHeads[1], kHeads[2], kHeads[3], kHeads[4]};
    s.columns(U, heads);
    s.blank();
    if (s.failed()) return;

    // A row at y stays clear of the footer when it ends above the footer's top.
    const double footerTop = H - L - 1;
    auto fits = [&](double top) { return top + L < footerTop; };
    const int rowCount = static_cast<int>(content.rows.size());
    for (int i = 1; i <= rowCount; ++i) {
        s.columns(U, content.rows[static_cast<std::size_t>(i - 1)]);
        s.blank();
        if (s.failed()) return;
        if (i >= rowCount) break;
        const int remaining = rowCount - i;
        const bool breakHere = (i < rowCount - 2 && s.y() + 5 * L > H) ||
                               // The last rows never run into the footer: they start the next page.
                               (remaining <= 2 && !fits(s.y() + 2 * L * (remaining - 1)));
        if (!breakHere) continue;
        s.footer(W, H, L, "Statistics " + D + " Page " + PlainNum(std::int64_t{page}));
        if (s.failed()) return;
        ++page;
        PrinterNewPage(pc);
        if (pc.bPrintAborted) return;
        s.blank();
        s.blank();
        s.columns(U, heads);
        s.blank();
        if (s.failed()) return;
    }
    s.footer(W, H, L, "Statistics " + D + (page > 1 ? " Page " + PlainNum(std::int64_t{page}) + " " : std::string()));
    s.failed();
}

}  // namespace veltrano
