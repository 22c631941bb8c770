/*
 * Implements the device side of Printer for tests. Each text, line, page, color and
 * end-of-document call appends an Entry to a trace, tagged with the current document, page and
 * font. dump renders the successful text draws by document and page. Failures are planned ahead
 * with failAt or failOn. deviceCheck counts each operation overall and per kind, then returns the
 * first planned error that matches. Device names, fonts and page size come from member fields.
 */
#include "support/RecordingPrinter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace veltrano::test {

namespace {
// The shortest %g form, so 12.5 gives "12.5", 100 gives "100" and 1000000 gives "1e+06".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

Error OutOfRange() {
    return {Printer::kPrinterError, "Index out of range"};
}
}  // namespace

RecordingPrinter::RecordingPrinter() {
    setInitialFont({"Arial", 10, false});
}

void RecordingPrinter::failAt(int k, Error error) {
    // Counts from now over operations of every kind: with 5 done, k 2 fails the 7th. The op stored
    // is not used, since atOperation is non-zero.
    m_failures.push_back({m_operations + k, PrinterOp::Print, 0, std::move(error)});
}

void RecordingPrinter::failOn(PrinterOp op, Error error, int occurrence) {
    const int base = m_opCounts[static_cast<std::size_t>(op)];
    // Occurrence 0 fails every later call of `op`. Otherwise it fails that call of `op` counted
    // from now, with base being the calls of `op` already counted.
    m_failures.push_back({0, op, occurrence == 0 ? 0 : base + occurrence, std::move(error)});
}

Status RecordingPrinter::deviceCheck(PrinterOp op) {
    // Counters advance before matching, so n and k number this very call.
    const int n = ++m_operations;
    const int k = ++m_opCounts[static_cast<std::size_t>(op)];
    for (const Failure& f : m_failures) {
        const bool hit =
            f.atOperation != 0 ? f.atOperation == n : f.op == op && (f.occurrence == 0 || f.occurrence == k);
        // The first matching plan in the order planned wins. Plans stay in the list, so one with
        // occurrence 0 fails every call. The failure is traced with its number and text and marked
        // failed, which dump leaves out.
        if (hit) {
            record(op, x(), y(), "!" + std::to_string(f.error.number) + " " + f.error.text, true);
            return f.error;
        }
    }
    return Ok();
}

Result<std::string> RecordingPrinter::deviceListName(int index) {
    if (index < 0 || index >= static_cast<int>(m_devices.size())) return OutOfRange();
    return m_devices[static_cast<std::size_t>(index)];
}

Result<PageOrientation> RecordingPrinter::deviceListOrientation(int index) {
    if (index < 0 || index >= static_cast<int>(m_devices.size())) return OutOfRange();
    // Every listed device reports portrait.
    return PageOrientation::Portrait;
}

Result<std::string> RecordingPrinter::deviceListFontName(int index) {
    if (index < 0 || index >= static_cast<int>(m_devices.size())) return OutOfRange();
    return std::string("Arial");
}

Status RecordingPrinter::deviceSelect(std::string_view name) {
    // Only a listed name is accepted; on failure the current device stays as it was.
    if (std::find(m_devices.begin(), m_devices.end(), name) == m_devices.end()) {
        return Error{kPrinterError, "No printer of that name"};
    }
    m_current = name;
    return Ok();
}

Result<std::string> RecordingPrinter::deviceFontNameAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_fonts.size())) return OutOfRange();
    return m_fonts[static_cast<std::size_t>(index)];
}

Printer::Size RecordingPrinter::devicePageSize(PageOrientation orientation) {
    if (orientation == PageOrientation::Landscape) return {m_height, m_width};
    return {m_width, m_height};
}

double RecordingPrinter::deviceTextWidth(const PrinterFont& font, std::string_view text) {
    // The direction marks (U+200E/F, U+202A..E, U+2066..9: three bytes each) draw nothing.
    std::size_t marks = 0;
    // The bound i + 2 < size keeps b2 inside the text.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if (b0 == 0xE2 && ((b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) ||
                           (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9)))
            ++marks;
    }
    // Half the font size per byte, not per letter. "ab" at size 10 gives 10, and a three-byte CJK
    // letter alone gives 15.
    return static_cast<double>(text.size() - 3 * marks) * font.size / 2;
}

Status RecordingPrinter::deviceBeginDocument(PageOrientation, ColorMode) {
    // The page count restarts at 1, and the entries of this document carry documentNumber() + 1.
    m_document = documentNumber() + 1;
    m_page = 1;
    m_documentNames.push_back(documentName());
    return Ok();
}

Status RecordingPrinter::deviceDrawText(double x, double y, const PrinterFont&, std::string_view text) {
    record(PrinterOp::Print, x, y, std::string(text));
    return Ok();
}

Status RecordingPrinter::deviceDrawLine(double x1, double y1, double x2, double y2) {
    record(PrinterOp::Line, x1, y1, Num(x2) + "," + Num(y2));
    return Ok();
}

Status RecordingPrinter::deviceNewPage(bool overflow) {
    // The page is counted first, so the page entry belongs to the new page.
    ++m_page;
    record(overflow ? PrinterOp::OverflowPage : PrinterOp::NewPage, x(), y(), {});
    return Ok();
}

Status RecordingPrinter::deviceEndDocument() {
    ++m_ended;
    record(PrinterOp::EndDocument, 0, 0, {});
    return Ok();
}

Status RecordingPrinter::deviceSetColorMode(ColorMode mode) {
    record(PrinterOp::SetColorMode, x(), y(), mode == ColorMode::Monochrome ? "monochrome" : "color");
    return Ok();
}

void RecordingPrinter::record(PrinterOp op, double x, double y, std::string text, bool failed) {
    m_trace.push_back({m_document, m_page, op, x, y, font().name, font().size, font().bold, std::move(text), failed});
}

std::string RecordingPrinter::dump() const {
    // The map orders pages by document, then page, whatever the trace order. Entries keep their
    // trace order within a page, and each line is "y x text".
    std::map<std::tuple<int, int>, std::vector<const Entry*>> pages;
    for (const Entry& e : m_trace) {
        if (e.op == PrinterOp::Print && !e.failed) pages[{e.document, e.page}].push_back(&e);
    }
    std::string out;
    for (const auto& [key, entries] : pages) {
        out += "== document " + std::to_string(std::get<0>(key)) + " page " + std::to_string(std::get<1>(key)) + "\n";
        for (const Entry* e : entries) out += Num(e->y) + " " + Num(e->x) + " " + e->text + "\n";
    }
    return out;
}

}  // namespace veltrano::test
