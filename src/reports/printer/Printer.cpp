/*
 * Wraps a print device behind one sticky error. Every public operation first passes enter, which
 * refuses it once an error is held and otherwise runs the per-operation deviceCheck hook. The
 * first failure stays in m_error until cleared, so later calls do nothing and the caller sees the
 * original cause. Output calls open the document lazily and track the pen position, the page
 * number and whether the page has output, breaking to a new page when a line would not fit.
 * endDocument resets that state.
 */
#include "reports/printer/Printer.h"

#include <cmath>

namespace veltrano {

namespace {
// Columns per print zone, counted in average character widths of the current font.
constexpr double kZoneColumns = 14;
}  // namespace

// Hook that accepts every operation; enter routes each operation through it.
Status Printer::deviceCheck(PrinterOp /*op*/) {
    return Ok();
}

bool Printer::fail(const Error& e) {
    // Only the first error is kept, and a zero number is replaced by kPrinterError so a held error
    // always carries a number. Returning false lets callers write return fail(...).
    if (!failed()) m_error = e.number != 0 ? e : Error{kPrinterError, e.text};
    return false;
}

bool Printer::enter(PrinterOp op) {
    // Once failed, every guarded call returns the held error or false without reaching the device.
    if (failed()) return false;
    if (auto s = deviceCheck(op); !s) return fail(s.error());
    return true;
}

// --- devices ---

Result<int> Printer::deviceCount() {
    if (!enter(PrinterOp::DeviceCount)) return m_error;
    auto r = deviceListCount();
    if (!r) fail(r.error());
    return r;
}

Result<std::string> Printer::deviceName(int index) {
    if (!enter(PrinterOp::DeviceName)) return m_error;
    auto r = deviceListName(index);
    if (!r) fail(r.error());
    return r;
}

Result<PageOrientation> Printer::deviceOrientation(int index) {
    if (!enter(PrinterOp::DeviceOrientation)) return m_error;
    auto r = deviceListOrientation(index);
    if (!r) fail(r.error());
    return r;
}

Result<std::string> Printer::deviceFontName(int index) {
    if (!enter(PrinterOp::DeviceFontName)) return m_error;
    auto r = deviceListFontName(index);
    if (!r) fail(r.error());
    return r;
}

bool Printer::selectDevice(std::string_view name) {
    if (!enter(PrinterOp::SelectDevice)) return false;
    // Refused while a document is open, before the device is asked.
    if (m_documentOpen) return fail({kPrinterError, "The printer cannot be changed while a document is printing"});
    if (auto s = deviceSelect(name); !s) return fail(s.error());
    return true;
}

// --- fonts ---

Result<std::string> Printer::fontName() {
    if (!enter(PrinterOp::FontName)) return m_error;
    // The held font's name, not a device query.
    return m_font.name;
}

Result<int> Printer::fontCount() {
    if (!enter(PrinterOp::FontCount)) return m_error;
    auto r = deviceFontCount();
    if (!r) fail(r.error());
    return r;
}

Result<std::string> Printer::fontNameAt(int index) {
    if (!enter(PrinterOp::FontNameAt)) return m_error;
    auto r = deviceFontNameAt(index);
    if (!r) fail(r.error());
    return r;
}

bool Printer::setFontName(std::string_view name) {
    if (!enter(PrinterOp::SetFontName)) return false;
    m_font.name = name;
    return true;
}

bool Printer::setFontSize(double points) {
    if (!enter(PrinterOp::SetFontSize)) return false;
    // !(points > 0) also rejects NaN, which a points <= 0 test would let through.
    if (!(points > 0)) return fail({kPrinterError, "Invalid font size"});
    m_font.size = points;
    return true;
}

bool Printer::setFontBold(bool bold) {
    if (!enter(PrinterOp::SetFontBold)) return false;
    m_font.bold = bold;
    return true;
}

// --- page ---

bool Printer::setScaleToPoints() {
    return enter(PrinterOp::SetScaleToPoints);
}

Result<double> Printer::printableWidth() {
    if (!enter(PrinterOp::PageWidth)) return m_error;
    return devicePageSize(m_orientation).width;
}

Result<double> Printer::printableHeight() {
    if (!enter(PrinterOp::PageHeight)) return m_error;
    return devicePageSize(m_orientation).height;
}

bool Printer::setX(double x) {
    if (!enter(PrinterOp::SetX)) return false;
    m_x = x;
    return true;
}

bool Printer::setY(double y) {
    if (!enter(PrinterOp::SetY)) return false;
    m_y = y;
    return true;
}

// --- measuring ---

double Printer::textWidth(std::string_view text) {
    // A failed printer measures 0, so layouts computed after a failure come out as zeros.
    return enter(PrinterOp::Measure) ? deviceTextWidth(m_font, text) : 0;
}

double Printer::textHeight(std::string_view /*text*/) {
    return enter(PrinterOp::Measure) ? deviceLineHeight(m_font) : 0;
}

double Printer::averageCharWidth() {
    return enter(PrinterOp::Measure) ? deviceAverageCharWidth(m_font) : 0;
}

// --- output ---

bool Printer::openDocument() {
    // Opened on the first print, line or newPage; page numbering restarts at 1.
    if (m_documentOpen) return true;
    if (auto s = deviceBeginDocument(m_orientation, m_colorMode); !s) return fail(s.error());
    m_documentOpen = true;
    m_page = 1;
    m_pageHasOutput = false;
    return true;
}

bool Printer::startPage(bool overflow) {
    if (auto s = deviceNewPage(overflow); !s) return fail(s.error());
    ++m_page;
    m_pageHasOutput = false;
    m_y = 0;
    // An overflow page keeps x, so text continuing the line stays in its column; an explicit new
    // page starts at the left margin.
    if (!overflow) m_x = 0;
    return true;
}

bool Printer::print(std::string_view text, PrintEnd end) {
    if (!enter(PrinterOp::Print) || !openDocument()) return false;
    const double lineHeight = deviceLineHeight(m_font);
    // A line that does not fit goes whole to the next page; a line taller than the page is printed
    // at the top of its page rather than pushed on forever.
    if (m_y > 0 && m_y + lineHeight > devicePageSize(m_orientation).height) {
        // The overflow page passes its own entry check before the page is started.
        if (!enter(PrinterOp::OverflowPage) || !startPage(true)) return false;
    }
    if (auto s = deviceDrawText(m_x, m_y, m_font, text); !s) return fail(s.error());
    m_pageHasOutput = true;
    switch (end) {
        case PrintEnd::NewLine:
            m_x = 0;
            m_y += lineHeight;
            break;
        case PrintEnd::StayOnLine:
            m_x += deviceTextWidth(m_font, text);
            break;
        case PrintEnd::NextZone: {
            const double zone = kZoneColumns * deviceAverageCharWidth(m_font);
            const double after = m_x + deviceTextWidth(m_font, text);
            // Moves to the next 14-column zone strictly after the text. With an average width of
            // 5, zones are 70 wide: text ending at 100 moves x to 140, and text ending at 140
            // moves it to 210. A zero zone leaves x just after the text.
            m_x = zone > 0 ? (std::floor(after / zone) + 1) * zone : after;
            break;
        }
    }
    return true;
}

bool Printer::line(double x1, double y1, double x2, double y2) {
    if (!enter(PrinterOp::Line) || !openDocument()) return false;
    if (auto s = deviceDrawLine(x1, y1, x2, y2); !s) return fail(s.error());
    m_pageHasOutput = true;
    m_x = x2;
    m_y = y2;
    return true;
}

bool Printer::newPage() {
    // On a document not yet open, this opens it first, so that newPage takes the page from 1 to 2.
    if (!enter(PrinterOp::NewPage) || !openDocument()) return false;
    return startPage(false);
}

bool Printer::endDocument() {
    if (!enter(PrinterOp::EndDocument)) return false;
    // Ending with no document open succeeds and counts nothing.
    if (!m_documentOpen) return true;
    // The document is over whether or not handing it on worked: a failure must not leave the next
    // report writing into a half-closed document.
    m_documentOpen = false;
    ++m_documentsEnded;
    m_page = 1;
    m_pageHasOutput = false;
    m_x = 0;
    m_y = 0;
    if (auto s = deviceEndDocument(); !s) return fail(s.error());
    return true;
}

void Printer::endRequest() {
    // Nested requests are counted; only the outermost end clears the held name and tells the
    // device. An end without a matching begin does nothing.
    if (m_requestDepth == 0 || --m_requestDepth > 0) return;
    m_heldName.clear();
    deviceRequestEnded();
}

bool Printer::setOrientation(PageOrientation orientation) {
    if (!enter(PrinterOp::SetOrientation)) return false;
    if (m_documentOpen && orientation != m_orientation) {
        // Reported as kPageBegunError; setting the same orientation is allowed while printing.
        return fail({kPageBegunError, "The orientation cannot be changed while a document is printing"});
    }
    m_orientation = orientation;
    return true;
}

bool Printer::setColorMode(ColorMode mode) {
    if (!enter(PrinterOp::SetColorMode)) return false;
    // This kPageBegunError is the refusal SetPrinterMonochrome ignores; m_colorMode keeps its
    // value.
    if (m_pageHasOutput) return fail({kPageBegunError, "'ColorMode' cannot be set within a page"});
    if (auto s = deviceSetColorMode(mode); !s) return fail(s.error());
    m_colorMode = mode;
    return true;
}

}  // namespace veltrano
