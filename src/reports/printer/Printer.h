#pragma once
// The one printer of the program, as the reports see it: points measured from the top-left corner
// of the printable area, y growing downwards, text placed by its top edge.
//
// Error model: every operation can fail with a number and a description. The first failure is
// remembered (error()) until clearError(), and while it is remembered every further operation does
// nothing and fails again, so that a report can test the printer at its guarded steps and nothing
// is printed past a failure that went unnoticed. Commands return true when they were carried out;
// readings return a Result, or 0 when they fail.
//
// Back ends implement the protected device hooks; the layout rules (line endings, print zones,
// overflow onto a new page, page numbers, the monochrome refusal) live here once for all of them.

#include <string>
#include <string_view>
#include <utility>

#include "common/Result.h"

namespace veltrano {

// How a printed text ends: on a new line, on the same line after the text, or at the next print
// zone (zones every 14 average character widths of the current font, from the left edge).
enum class PrintEnd { NewLine, StayOnLine, NextZone };

// Fixed values, as the report layouts name them: 1 portrait, 2 landscape.
enum class PageOrientation { Portrait = 1, Landscape = 2 };

// Fixed values, as the report layouts name them: 1 monochrome, 2 colour.
enum class ColorMode { Monochrome = 1, Color = 2 };

// Every operation of the printer, for the error hooks and the recording back end's trace.
enum class PrinterOp {
    DeviceCount,
    DeviceName,
    DeviceOrientation,
    DeviceFontName,
    SelectDevice,
    FontName,
    FontCount,
    FontNameAt,
    SetFontName,
    SetFontSize,
    SetFontBold,
    SetScaleToPoints,
    PageWidth,
    PageHeight,
    SetX,
    SetY,
    Measure,
    Print,
    Line,
    NewPage,
    EndDocument,
    SetOrientation,
    SetColorMode,
    OverflowPage,
};

// The font in force: name, size in points, bold.
struct PrinterFont {
    std::string name;
    double size = 10;
    bool bold = false;
    friend bool operator==(const PrinterFont&, const PrinterFont&) = default;
};

class Printer {
public:
    // Refusal to change a property on a page that already has output: a fixed number, since the
    // monochrome switch at the start of every report expects this one failure and ignores it.
    static constexpr int kPageBegunError = 396;
    static_assert(kPageBegunError == 396, "the number the printer routines let pass");
    // Any other failure of the printer or of the file written in its place.
    static constexpr int kPrinterError = 482;

    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    virtual ~Printer() = default;

    // --- error state ---
    // The failure remembered since the last clearError(); number 0 when there is none.
    const Error& error() const { return m_error; }
    bool failed() const { return m_error.number != 0; }
    // Forgets the remembered failure; the next operation runs again.
    void clearError() { m_error = {}; }

    // --- devices (the installed printers, indexed from 0; the first is current until another is chosen) ---
    // How many devices there are.
    Result<int> deviceCount();
    // Device `index`'s name, its own orientation and its own font name; fail for an index out of range.
    Result<std::string> deviceName(int index);
    Result<PageOrientation> deviceOrientation(int index);
    Result<std::string> deviceFontName(int index);
    // The device that prints the next document.
    std::string currentDeviceName() const { return deviceCurrentName(); }
    // Makes the device of that name the current one; fails inside a document or for an unknown name.
    bool selectDevice(std::string_view name);

    // --- fonts ---
    // The current font's name; the number of fonts the current device offers and their names by
    // index from 0 (an index out of range fails).
    Result<std::string> fontName();
    Result<int> fontCount();
    Result<std::string> fontNameAt(int index);
    // Change the current font for the texts printed and measured from now on (a size must be above 0).
    bool setFontName(std::string_view name);
    bool setFontSize(double points);
    bool setFontBold(bool bold);
    const PrinterFont& font() const { return m_font; }

    // --- page ---
    // Units are always points; kept as an operation because the reports guard it.
    bool setScaleToPoints();
    // The printable area of the current orientation, in points.
    Result<double> printableWidth();
    Result<double> printableHeight();
    // The print position: where the next text's top-left corner goes.
    double x() const { return m_x; }
    double y() const { return m_y; }
    bool setX(double x);
    bool setY(double y);
    // The page number within the whole document, from 1 (1 also before the document begins).
    int pageNumber() const { return m_documentOpen ? m_page : 1; }
    // Documents ended so far, plus one while a document is open: the number of the current document.
    int documentNumber() const { return m_documentsEnded + (m_documentOpen ? 1 : 0); }
    bool documentOpen() const { return m_documentOpen; }
    PageOrientation orientation() const { return m_orientation; }
    ColorMode colorMode() const { return m_colorMode; }

    // --- measuring, in the current font (0 when the printer fails) ---
    double textWidth(std::string_view text);
    // The height of a line of the current font (the text does not change it).
    double textHeight(std::string_view text = {});
    double averageCharWidth();

    // --- output ---
    // Prints `text` transparently with its top-left corner at (x, y), then ends as asked. A line
    // that would pass the bottom of the page goes to the top of a new page first (x kept). An empty
    // text with a new line is a blank line. Opens the document when none is open.
    bool print(std::string_view text, PrintEnd end = PrintEnd::NewLine);
    // A straight black line in the default width; the print position moves to its end.
    bool line(double x1, double y1, double x2, double y2);
    // Ends the page; output continues at the top-left of the next page of the same document.
    bool newPage();
    // Ends the document and hands it on (file written or job sent). Nothing happens when no
    // document is open. The next output opens a new document whose pages count from 1.
    bool endDocument();
    // Orientation of the next document; refused while a document is open.
    bool setOrientation(PageOrientation orientation);
    // Refused with kPageBegunError when the current page already has output.
    bool setColorMode(ColorMode mode);
    // The name that tells what the next document holds (used for its file name where there is one).
    // A name held for the current request (holdDocumentName) stands in its place.
    void setDocumentName(std::string_view name) { m_documentName = name; }
    const std::string& documentName() const { return m_heldName.empty() ? m_documentName : m_heldName; }

    // --- print requests ---
    // A print request is what one command of a window prints, one document or several. Requests
    // nest; when the outermost one ends, a back end that tells the user where its documents went
    // says so once for all of them, and a held name is let go.
    void beginRequest() { ++m_requestDepth; }
    void endRequest();
    bool inRequest() const { return m_requestDepth > 0; }
    // Names every document begun until the outermost request ends `name`, whatever the reports
    // name them: a request printed as one document of several reports is named as a whole.
    // Ignored outside a request, and inside one that already holds a name (the outermost wins).
    void holdDocumentName(std::string_view name) {
        if (inRequest() && m_heldName.empty()) m_heldName = name;
    }

protected:
    struct Size {
        double width = 0;
        double height = 0;
    };

    // Called before every operation; a failing status stops it (injected failures in tests).
    virtual Status deviceCheck(PrinterOp op);
    virtual Result<int> deviceListCount() = 0;
    virtual Result<std::string> deviceListName(int index) = 0;
    virtual Result<PageOrientation> deviceListOrientation(int index) = 0;
    virtual Result<std::string> deviceListFontName(int index) = 0;
    virtual std::string deviceCurrentName() const = 0;
    virtual Status deviceSelect(std::string_view name) = 0;
    virtual Result<int> deviceFontCount() = 0;
    virtual Result<std::string> deviceFontNameAt(int index) = 0;
    // Printable area in points for the orientation.
    virtual Size devicePageSize(PageOrientation orientation) = 0;
    virtual double deviceTextWidth(const PrinterFont& font, std::string_view text) = 0;
    virtual double deviceLineHeight(const PrinterFont& font) = 0;
    virtual double deviceAverageCharWidth(const PrinterFont& font) = 0;
    virtual Status deviceBeginDocument(PageOrientation orientation, ColorMode mode) = 0;
    // Also called for an empty text (a blank line), which a back end may skip.
    virtual Status deviceDrawText(double x, double y, const PrinterFont& font, std::string_view text) = 0;
    virtual Status deviceDrawLine(double x1, double y1, double x2, double y2) = 0;
    // `overflow` tells a page begun because a line did not fit from one the caller asked for.
    virtual Status deviceNewPage(bool overflow) = 0;
    virtual Status deviceEndDocument() = 0;
    virtual Status deviceSetColorMode(ColorMode mode) = 0;
    // Called when the outermost print request ends, after its last document.
    virtual void deviceRequestEnded() {}

    // Sets the font the printer starts with (a back end calls it from its constructor).
    void setInitialFont(PrinterFont font) { m_font = std::move(font); }

private:
    // Runs the gate of every operation: false, with the failure remembered, when one is pending
    // or the device refuses.
    bool enter(PrinterOp op);
    bool fail(const Error& e);
    bool openDocument();
    bool startPage(bool overflow);

    Error m_error;
    PrinterFont m_font{"Arial", 10, false};
    double m_x = 0;
    double m_y = 0;
    bool m_documentOpen = false;
    bool m_pageHasOutput = false;
    int m_page = 1;
    int m_documentsEnded = 0;
    PageOrientation m_orientation = PageOrientation::Portrait;
    ColorMode m_colorMode = ColorMode::Color;
    std::string m_documentName = "Report";
    std::string m_heldName;
    int m_requestDepth = 0;
};

// One print request for the time of a scope (see Printer::beginRequest).
class PrintRequestScope {
public:
    explicit PrintRequestScope(Printer& printer) : m_printer(printer) { m_printer.beginRequest(); }
    ~PrintRequestScope() { m_printer.endRequest(); }
    PrintRequestScope(const PrintRequestScope&) = delete;
    PrintRequestScope& operator=(const PrintRequestScope&) = delete;

private:
    Printer& m_printer;
};

}  // namespace veltrano
