#pragma once
// The program's printer on Qt: a CUPS printer once one is chosen, else a PDF file per document in
// the "Reports" folder of the data folder, named after what it holds.
// Letter paper with 0.25 in margins; points throughout. "Arial", "Times New Roman" and
// "Courier New" print in the metric-compatible Liberation fonts.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Clock.h"
#include "common/Questions.h"
#include "reports/printer/Printer.h"

class QPagedPaintDevice;
class QPainter;
class QBuffer;
class QFont;
class QImage;

namespace veltrano {

// The stem of the PDF file of a document named `documentName`: the name with every character that
// could change the path or hide what the name says (a path separator, a control or format
// character, a broken UTF-8 byte, one of :*?"<>|) as "_", a run of dots as one dot, no leading or
// trailing dot or blank, at most 200 bytes; "Report" when nothing else is left. Letters of every
// script stay.
std::string PdfFileStem(std::string_view documentName);

class QtPrinter final : public Printer {
public:
    // The device that writes PDF files; always offered, and the current one until a CUPS printer
    // is chosen.
    static constexpr const char* kPdfDevice = "PDF file";

    // `dataFolder` holds the "Reports" folder. When `tellUser` is given it is told where the PDF
    // files went: once at the end of each print request (the one file's path, or how many files
    // and their folder), or after a document printed outside any request. A CUPS printer tells
    // nothing. A file is named by PdfFileStem of its document's name and ".pdf", with " (2)",
    // " (3)" ... before ".pdf" while that name is taken; no file is ever written over. The clock is
    // not read (names carry no time); it stays in the signature the callers share. A file is
    // called saved only once all of it is written and flushed to disk under its name; a file that
    // failed (a full disk) is removed and the document's failure says why.
    QtPrinter(std::filesystem::path dataFolder, const Clock& clock, Questions* tellUser = nullptr);
    ~QtPrinter() override;

    // The PDF file of the last document ended on the PDF device (empty before the first).
    const std::filesystem::path& lastFile() const { return m_lastFile; }

protected:
    Result<int> deviceListCount() override;
    Result<std::string> deviceListName(int index) override;
    Result<PageOrientation> deviceListOrientation(int index) override;
    Result<std::string> deviceListFontName(int index) override;
    std::string deviceCurrentName() const override { return m_device; }
    Status deviceSelect(std::string_view name) override;
    Result<int> deviceFontCount() override;
    Result<std::string> deviceFontNameAt(int index) override;
    Size devicePageSize(PageOrientation orientation) override;
    double deviceTextWidth(const PrinterFont& font, std::string_view text) override;
    double deviceLineHeight(const PrinterFont& font) override;
    double deviceAverageCharWidth(const PrinterFont& font) override;
    Status deviceBeginDocument(PageOrientation orientation, ColorMode mode) override;
    Status deviceDrawText(double x, double y, const PrinterFont& font, std::string_view text) override;
    Status deviceDrawLine(double x1, double y1, double x2, double y2) override;
    Status deviceNewPage(bool overflow) override;
    Status deviceEndDocument() override;
    Status deviceSetColorMode(ColorMode mode) override;
    void deviceRequestEnded() override;

private:
    std::vector<std::string> devices() const;
    const std::vector<std::string>& fonts();
    QFont toQFont(const PrinterFont& font) const;
    Result<std::filesystem::path> newPdfPath() const;
    void closeDevice();
    void tellWritten();

    std::filesystem::path m_dataFolder;
    Questions* m_tellUser;
    std::string m_device = kPdfDevice;
    std::vector<std::string> m_fonts;
    std::unique_ptr<QImage> m_measure;  // a paint device at the output resolution, for metrics
    std::unique_ptr<QBuffer> m_file;    // the PDF document being made
    std::unique_ptr<QPagedPaintDevice> m_output;
    std::unique_ptr<QPainter> m_painter;
    std::filesystem::path m_pendingFile;
    std::filesystem::path m_lastFile;
    std::vector<std::filesystem::path> m_written;  // PDF files not yet told of
};

}  // namespace veltrano
