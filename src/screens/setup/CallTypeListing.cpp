/*
 * Builds the call type listing as fixed-width text from a table of 36 lines. Each line pairs a
 * label with a cell maker over a CallTypeRow. Cell makers come from small factories over member
 * pointers, which turn a field into a Y/N flag, a number, a linked type's name or a people count.
 * Each output line is the label fitted to 35 columns, then one fitted cell per column first..last.
 */
#include "screens/setup/CallTypeListing.h"

#include <array>
#include <functional>

#include "common/NumberText.h"
#include "common/TextColumns.h"

namespace veltrano {
namespace {

constexpr int kLabelWidth = 35;
constexpr int kCellWidth = 30;
// The header name gets 25 columns and then 5 blanks, so it lines up with the 30-column cells
// below.
constexpr int kNameWidth = 25;

// Cut or filled with blanks to exactly `width` columns (a wide character takes two), a name written
// right to left isolated so that the row's columns keep their places around it.
QString Fit(const QString& text, int width) {
    return QString::fromStdU32String(PadIsolatedName(text.toStdU32String(), width));
}

// Only leading spaces are removed, so each value starts at its cell's left edge before Fit pads it
// on the right.
QString LeftTrimmed(QString text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.mid(i);
}

QString YesNo(int flag) {
    // Any value other than 1, including 0 and -1, lists as "N".
    return flag == 1 ? "Y" : "N";
}

QString Number(int n) {
    return QString::fromStdString(PlainNum(n));
}

QString EqualCodeText(int code) {
    static const std::array<const char*, 8> texts = {
        "each day separately",      "Combine Mon-Fri",          "Combine Mon-Thu",          "Combine Mon-Wed",
        "Combine Sat-Sun",          "Combine Mon-Fri, Sat-Sun", "Combine Mon-Thu, Sat-Sun", "Combine Mon-Wed, Sat-Sun"};
    if (code < 0 || code > 7) return Number(code);
    return texts[static_cast<std::size_t>(code)];
}

struct Line {
    const char* label;
    std::function<QString(const CallTypeRow&)> cell;
};

}  // namespace

QString BuildCallTypeListing(const Array1<CallTypeRow>& grid, int count, int nEqualizeByGroups, int first, int last) {
    // An id of 0, or one past count or the grid, gives an empty cell rather than a name.
    auto linkName = [&grid, count](int ctid) -> QString {
        if (ctid < 1 || ctid > count || !grid.inBounds(ctid)) return {};
        return QString::fromStdString(grid[ctid].CTName);
    };
    // The cell lambdas hold linkName by reference; this holds because both live only inside this
    // call, with linkName declared before the lines table.
    auto link = [&linkName](int CallTypeRow::*field) {
        return [&linkName, field](const CallTypeRow& r) { return linkName(r.*field); };
    };
    auto flag = [](int CallTypeRow::*field) { return [field](const CallTypeRow& r) { return YesNo(r.*field); }; };
    auto number = [](int CallTypeRow::*field) { return [field](const CallTypeRow& r) { return Number(r.*field); }; };
    // Subset is tested first, so a type that is both a subset and manual lists "1", not "N.A.".
    auto peopleCell = [](int CallTypeRow::*field) {
        return [field](const CallTypeRow& r) -> QString {
            if (r.Subset == 1) return "1";
            if (r.ByAssignmentOnly == 1) return "N.A.";
            return Number(r.*field);
        };
    };

    const std::array<Line, 36> lines = {{
        {"Call Type", {}},
        {"ID", number(&CallTypeRow::CTID)},
        {"Priority", number(&CallTypeRow::Priority)},
        {"Active", flag(&CallTypeRow::CWActive)},
        {"Night", flag(&CallTypeRow::CWCall)},
        {"Group", [nEqualizeByGroups](const CallTypeRow& r) { return nEqualizeByGroups != 0 ? Number(r.Group) : QString("N.A."); }},
        {"Subset", flag(&CallTypeRow::Subset)},
        {"Temporary", flag(&CallTypeRow::TimeLimited)},
        {"Manual", flag(&CallTypeRow::ByAssignmentOnly)},
        {"Min", peopleCell(&CallTypeRow::CWMinNumP)},
        {"Max", peopleCell(&CallTypeRow::CWNumP)},
        {"Combine statistically", [](const CallTypeRow& r) { return EqualCodeText(r.EqualCode); }},
        {"A-Hol", flag(&CallTypeRow::AcHol)},
        {"A-Sun", flag(&CallTypeRow::AcSun)},
        {"A-Mon", flag(&CallTypeRow::AcMon)},
        {"A-Tue", flag(&CallTypeRow::AcTue)},
        {"A-Wed", flag(&CallTypeRow::AcWed)},
        {"A-Thu", flag(&CallTypeRow::AcThu)},
        {"A-Fri", flag(&CallTypeRow::AcFri)},
        {"A-Sat", flag(&CallTypeRow::AcSat)},
        {"Link to Sun", link(&CallTypeRow::LSun)},
        {"Link to Mon", link(&CallTypeRow::LMon)},
        {"Link to Tue", link(&CallTypeRow::LTue)},
        {"Link to Wed", link(&CallTypeRow::LWed)},
        {"Link to Thu", link(&CallTypeRow::LThu)},
        {"Link to Fri", link(&CallTypeRow::LFri)},
        {"Link to Sat", link(&CallTypeRow::LSat)},
        {"Link to Sun Hol", link(&CallTypeRow::LSunHol)},
        {"Link to Mon Hol", link(&CallTypeRow::LMonHol)},
        {"Link to Tue Hol", link(&CallTypeRow::LTueHol)},
        {"Link to Wed Hol", link(&CallTypeRow::LWedHol)},
        {"Link to Thu Hol (Fri -not)", link(&CallTypeRow::LThuHol)},
        {"Link to Thu Hol (Fri -Hol)", link(&CallTypeRow::LThuAndFriHol)},
        {"Link to Fri Hol", link(&CallTypeRow::LFriHol)},
        {"Link to Sat Hol", link(&CallTypeRow::LSatHol)},
        {"Link to Tue after Mon Hol", link(&CallTypeRow::LTueMonHol)},
    }};

    QString text;
    // Each line is 35 + 30 per column wide before its CR LF: columns 3..5 give 35 + 90 = 125.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        QString line = Fit(lines[n].label, kLabelWidth);
        for (int i = first; i <= last; ++i) {
            const CallTypeRow& row = grid.at(i);
            if (n == 0)
                line += Fit(QString::fromStdString(row.CTName), kNameWidth) + QString(kCellWidth - kNameWidth, ' ');
            else
                line += Fit(LeftTrimmed(lines[n].cell(row)), kCellWidth);
        }
        text += line + "\r\n";
        // Only the header line is followed by an empty line.
        if (n == 0) text += "\r\n";
    }
    return text;
}

}  // namespace veltrano
