#include "reports/export/ExportText.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/NumberText.h"
#include "reports/export/TextEncoding.h"

namespace veltrano {

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPrintZone = 14;

// A spreadsheet program takes a cell that begins with one of these for a formula (or, for a tab
// or a carriage return, drops the character and looks again), quoted or not.
bool StartsLikeFormula(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// One cell of the spreadsheet file. A user's name that a spreadsheet would run as a formula gets
// a leading "'", so that it is read as text.
std::string CsvCell(const std::string& text, bool userText) {
    std::string quoted = "\"";
    if (userText && StartsLikeFormula(text)) quoted += '\'';
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// An inserted text as written to the page.
std::string HtmlText(const std::string& text) {
    return ToWindows1252(HtmlEscaped(text), Unmappable::CharacterReference);
}

std::string Plain(int n) {
    return PlainNum(std::int64_t{n});
}

// One cell as written: its text and whether it holds a user's text (a cell of the body).
struct LineCell {
    const std::string* text;
    bool userText;
};

// Calls `line(cells)` once per written line, with that line's cells in order.
template <typename F>
void ForEachLine(const ExportGrid& grid, ExportAxis axis, F&& line) {
    std::vector<LineCell> cells;
    const auto at = [&](int c, int r) { return LineCell{&grid.cell(c, r), r >= grid.nFirstBodyRow}; };
    if (axis == ExportAxis::Y) {
        for (int c = 1; c <= grid.lastColumn(); ++c) {
            cells.clear();
            for (int r = 1; r <= grid.lastRow(); ++r) cells.push_back(at(c, r));
            line(cells);
        }
    } else {
        for (int r = 1; r <= grid.lastRow(); ++r) {
            cells.clear();
            for (int c = 1; c <= grid.lastColumn(); ++c) cells.push_back(at(c, r));
            line(cells);
        }
    }
}

}  // namespace

ExportAxis ExportAxisOf(const std::string& axis) {
    return axis == "y" ? ExportAxis::Y : ExportAxis::X;
}

std::string CsvBytes(const ExportGrid& grid, ExportAxis axis) {
    std::string out;
    ForEachLine(grid, axis, [&](const std::vector<LineCell>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += ',';
            out += CsvCell(*cells[i].text, cells[i].userText);
        }
        out += kEol;
    });
    // Windows-1252 as long as it loses no name; else the whole file is UTF-8, which the byte-order
    // mark tells spreadsheet programs, so that names in other scripts come through whole.
    if (FitsWindows1252(out)) return ToWindows1252(out, Unmappable::QuestionMark);
    return kUtf8ByteOrderMark + CleanUtf8(out);
}

HtmlRole HtmlRoleOf(int month, int year, int firstMonth, int firstYear, int count) {
    if (count <= 1) return HtmlRole::Single;
    if (month == firstMonth && year == firstYear) return HtmlRole::First;
    int lastMonth = firstMonth - 1 + count;
    int lastYear = firstYear;
    while (lastMonth > 12) {
        lastMonth -= 12;
        ++lastYear;
    }
    return month == lastMonth && year == lastYear ? HtmlRole::Last : HtmlRole::Middle;
}

std::string HtmlBytes(const ExportGrid& grid, const HtmlSection& s) {
    const std::string group = HtmlText(s.groupName);
    std::string out;
    if (s.role == HtmlRole::Single || s.role == HtmlRole::First) {
        out += "<HTML>";
        out += kEol;
        out += "<HEAD>";
        out += kEol;
        out += "<meta http-equiv=\"Content-Type\"content=\"text/html; charset=windows-1252\">";
        out += kEol;
        if (s.role == HtmlRole::Single)
            out += "<TITLE>" + group + " " + HtmlText(s.monthName) + " " + Plain(s.year) +
                   (s.bMonthScheduled ? " schedule" : " pre-schedule") + "</TITLE>";
        else
            out += "<TITLE>" + group + " Schedules starting " + HtmlText(s.firstMonthName) + " " + Plain(s.firstYear) +
                   "</TITLE>";
        out += kEol;
        out += "</HEAD>";
        out += kEol;
    }
    out += "<BODY>";
    out += kEol;
    out += "<H1><CENTER><FONT SIZE=+1>" + group + "&nbsp&nbsp&nbsp&nbsp" + HtmlText(s.monthName) + "&nbsp&nbsp" +
           Plain(s.year) + "<FONT SIZE=+0><FONT SIZE=-1>" +
           (s.bMonthScheduled ? "&nbsp&nbsp&nbsp schedule" : "&nbsp&nbsp&nbsp pre-schedule") +
           "<FONT SIZE=+0></CENTER></H1>";
    out += kEol;
    out += "<Table border>";
    out += kEol;
    out += "<TR VALIGN=\"bottom\">";
    out += kEol;
    out += kEol;  // the empty line that ends the opening text

    ForEachLine(grid, s.axis, [&](const std::vector<LineCell>& cells) {
        out += "<TR VALIGN=\"; bottom; \" > ";
        out += kEol;
        for (const LineCell& line : cells) {
            const std::string* cell = line.text;
            out += "<TD ALIGN=\"left\"";
            out += kEol;
            out += "><FONT FACE=\"Arial\">";
            out += kEol;
            const std::string text = cell->empty() ? std::string("&nbsp") : HtmlText(*cell);
            out += text;
            out += std::string(kPrintZone - text.size() % kPrintZone, ' ');
            out += "</FONT></TD>";
            out += kEol;
        }
        out += "</TR>";
        out += kEol;
    });

    out += "</TR></Table><FONT SIZE=-1><I><BR>Last Updated on " + s.footerDate + "<FONT SIZE=+0></I></BODY></HTML>";
    out += kEol;
    return out;
}

}  // namespace veltrano
