#pragma once
// A printer for tests: fixed metrics, a page size and a font list of the test's choosing, failures
// injected at the k-th operation or at every (or the n-th) operation of one kind, and a trace of
// everything printed, with a per-page text dump for golden files.
//
// Metrics: a character (a byte of its UTF-8 text) is half the font size wide (so the average
// character width is size / 2), bold or not, a direction mark none; a line is as high as the font size.

#include <string>
#include <vector>

#include "reports/printer/Printer.h"

namespace veltrano::test {

class RecordingPrinter final : public Printer {
public:
    struct Entry {
        int document = 0;  // 1 for the first document
        int page = 0;      // page within the document
        PrinterOp op = PrinterOp::Print;
        double x = 0;
        double y = 0;
        std::string font;
        double size = 0;
        bool bold = false;
        std::string text;  // the printed text; for a line "x2,y2"; for a failure "!number description"
        bool failed = false;
    };

    // Letter paper in portrait with 0.25 in margins: 576 x 756 points (landscape swaps them).
    RecordingPrinter();

    void setPageSize(double width, double height) {
        m_width = width;
        m_height = height;
    }
    void setFonts(std::vector<std::string> fonts) { m_fonts = std::move(fonts); }
    void setDevices(std::vector<std::string> devices) { m_devices = std::move(devices); }

    // The k-th operation from now (1 = the next) fails with `error`.
    void failAt(int k, Error error);
    // Operations of kind `op` fail with `error`: every one when `occurrence` is 0, else only the
    // occurrence-th one from now.
    void failOn(PrinterOp op, Error error, int occurrence = 0);
    // Removes every injected failure.
    void clearFailures() { m_failures.clear(); }

    // Every operation that reached the device, in order, failed ones included.
    const std::vector<Entry>& trace() const { return m_trace; }
    // Operations asked of the printer so far, in all and of one kind (failed ones included).
    int operations() const { return m_operations; }
    int count(PrinterOp op) const { return m_opCounts[static_cast<std::size_t>(op)]; }
    // The documents handed on so far.
    int documentsEnded() const { return m_ended; }
    // The name of every document begun so far, in order.
    const std::vector<std::string>& documentNames() const { return m_documentNames; }
    // One block per page: "== document d page p" then one line per printed text,
    // "y x text" with numbers in their shortest form.
    std::string dump() const;

protected:
    Status deviceCheck(PrinterOp op) override;
    Result<int> deviceListCount() override { return static_cast<int>(m_devices.size()); }
    Result<std::string> deviceListName(int index) override;
    Result<PageOrientation> deviceListOrientation(int index) override;
    Result<std::string> deviceListFontName(int index) override;
    std::string deviceCurrentName() const override { return m_current; }
    Status deviceSelect(std::string_view name) override;
    Result<int> deviceFontCount() override { return static_cast<int>(m_fonts.size()); }
    Result<std::string> deviceFontNameAt(int index) override;
    Size devicePageSize(PageOrientation orientation) override;
    double deviceTextWidth(const PrinterFont& font, std::string_view text) override;
    double deviceLineHeight(const PrinterFont& font) override { return font.size; }
    double deviceAverageCharWidth(const PrinterFont& font) override { return font.size / 2; }
    Status deviceBeginDocument(PageOrientation orientation, ColorMode mode) override;
    Status deviceDrawText(double x, double y, const PrinterFont& font, std::string_view text) override;
    Status deviceDrawLine(double x1, double y1, double x2, double y2) override;
    Status deviceNewPage(bool overflow) override;
    Status deviceEndDocument() override;
    Status deviceSetColorMode(ColorMode mode) override;

private:
    struct Failure {
        int atOperation = 0;  // absolute operation number, or 0
        PrinterOp op = PrinterOp::Print;
        int occurrence = 0;  // absolute occurrence of `op`, or 0 for every one
        Error error;
    };

    void record(PrinterOp op, double x, double y, std::string text, bool failed = false);

    double m_width = 576;
    double m_height = 756;
    std::vector<std::string> m_fonts{"Arial", "Courier New", "Times New Roman"};
    std::vector<std::string> m_devices{"Recorder"};
    std::string m_current = "Recorder";
    std::vector<Failure> m_failures;
    std::vector<Entry> m_trace;
    std::vector<std::string> m_documentNames;
    std::vector<int> m_opCounts = std::vector<int>(32, 0);
    int m_operations = 0;
    int m_ended = 0;
    int m_document = 0;
    int m_page = 0;
};

}  // namespace veltrano::test
