#include "platform/QtPrinter.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <system_error>

#include "platform/DataFolder.h"
#include "store/db/FileOps.h"

namespace veltrano {

namespace {

// Output resolution: ten device units per point keeps every conversion exact.
constexpr int kDpi = 720;
constexpr double kUnitsPerPoint = kDpi / 72.0;
constexpr double kMarginPoints = 18;  // 0.25 in
constexpr double kLineWidthPoints = 0.5;

// Fonts the printouts name, and the installed fonts drawn with the same metrics.
struct FontAlias {
    const char* name;
    const char* family;
};
constexpr FontAlias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

QPageLayout LetterLayout(PageOrientation orientation) {
    return QPageLayout(QPageSize(QPageSize::Letter),
                       orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints), QPageLayout::Point);
}

Error PrinterFailure(const std::string& text) {
    return {Printer::kPrinterError, text};
}

// The longest stem of a file name in bytes: room is left for " (n).pdf" under the usual limit of
// 255 bytes.
constexpr qsizetype kLongestStem = 200;

// Whether `c` may stand in a file name as it is. A path separator, a control or format character
// (which could hide or reorder what the name shows), the characters other systems refuse in names
// and the replacement character of a broken UTF-8 byte may not.
bool NameCharacter(char32_t c) {
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
        return false;
    if (c == 0xFFFD) return false;
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            return true;
    }
}

// Writes `bytes` as the new file `path`, whole or not at all (FileOps::writeWhole); a file that took
// the name meanwhile is never written over.
Status WriteWholeFile(const std::filesystem::path& path, const QByteArray& bytes) {
    const Status written =
        SystemFileOps().writeWhole(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                   /*replace=*/false, WrittenFileMode::Private);
    if (!written) return PrinterFailure(written.error().text);
    return Ok();
}

}  // namespace

std::string PdfFileStem(std::string_view documentName) {
    const QString name = QString::fromUtf8(documentName.data(), static_cast<qsizetype>(documentName.size()));
    QString out;
    for (char32_t c : name.toUcs4()) {
        const QString kept = NameCharacter(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("_");
        // A run of dots is one dot: no name holds "..".
        if (kept == "." && out.endsWith('.')) continue;
        if (out.toUtf8().size() + kept.toUtf8().size() > kLongestStem) break;
        out += kept;
    }
    // No hidden file, no name that is all dots or blanks, no trailing dot or blank.
    while (!out.isEmpty() && (out.front() == '.' || out.front() == ' ')) out.remove(0, 1);
    while (!out.isEmpty() && (out.back() == '.' || out.back() == ' ')) out.chop(1);
    if (out.isEmpty() || out.count('_') == out.size()) return "Report";
    return out.toStdString();
}

QtPrinter::QtPrinter(std::filesystem::path dataFolder, const Clock& /*clock*/, Questions* tellUser)
    : m_dataFolder(std::move(dataFolder)),
      m_tellUser(tellUser),
      m_measure(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    const int dotsPerMeter = static_cast<int>(kDpi / 0.0254 + 0.5);
    m_measure->setDotsPerMeterX(dotsPerMeter);
    m_measure->setDotsPerMeterY(dotsPerMeter);
    setInitialFont({"Arial", 10, false});
}

QtPrinter::~QtPrinter() {
    closeDevice();
}

void QtPrinter::closeDevice() {
    if (m_painter && m_painter->isActive()) m_painter->end();
    m_painter.reset();
    m_output.reset();
    m_file.reset();  // a document never ended leaves no file
}

// --- devices ---

std::vector<std::string> QtPrinter::devices() const {
    std::vector<std::string> out{kPdfDevice};
    for (const QString& name : QPrinterInfo::availablePrinterNames()) out.push_back(name.toStdString());
    return out;
}

Result<int> QtPrinter::deviceListCount() {
    return static_cast<int>(devices().size());
}

Result<std::string> QtPrinter::deviceListName(int index) {
    const auto list = devices();
    if (index < 0 || index >= static_cast<int>(list.size())) return PrinterFailure("Subscript out of range");
    return list[static_cast<std::size_t>(index)];
}

Result<PageOrientation> QtPrinter::deviceListOrientation(int index) {
    VELTRANO_TRY(deviceListName(index));
    return PageOrientation::Portrait;
}

Result<std::string> QtPrinter::deviceListFontName(int index) {
    VELTRANO_TRY(deviceListName(index));
    return std::string("Arial");
}

Status QtPrinter::deviceSelect(std::string_view name) {
    const auto list = devices();
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        return PrinterFailure("The printer '" + std::string(name) + "' is not installed");
    }
    m_device = name;
    return Ok();
}

// --- fonts ---

const std::vector<std::string>& QtPrinter::fonts() {
    if (!m_fonts.empty()) return m_fonts;
    const QStringList families = QFontDatabase::families();
    for (const FontAlias& a : kAliases) {
        if (families.contains(a.family)) m_fonts.emplace_back(a.name);
    }
    for (const QString& f : families) m_fonts.push_back(f.toStdString());
    std::sort(m_fonts.begin(), m_fonts.end());
    m_fonts.erase(std::unique(m_fonts.begin(), m_fonts.end()), m_fonts.end());
    return m_fonts;
}

Result<int> QtPrinter::deviceFontCount() {
    return static_cast<int>(fonts().size());
}

Result<std::string> QtPrinter::deviceFontNameAt(int index) {
    const auto& list = fonts();
    if (index < 0 || index >= static_cast<int>(list.size())) return PrinterFailure("Subscript out of range");
    return list[static_cast<std::size_t>(index)];
}

QFont QtPrinter::toQFont(const PrinterFont& font) const {
    QString family = QString::fromStdString(font.name);
    for (const FontAlias& a : kAliases) {
        if (font.name == a.name) family = a.family;
    }
    QFont f(family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    // Design metrics, so that what is measured is what the page shows.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

// --- metrics ---

Printer::Size QtPrinter::devicePageSize(PageOrientation orientation) {
    const QRectF r = LetterLayout(orientation).paintRect(QPageLayout::Point);
    return {r.width(), r.height()};
}

double QtPrinter::deviceTextWidth(const PrinterFont& font, std::string_view text) {
    QFontMetricsF fm(toQFont(font), m_measure.get());
    return fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) / kUnitsPerPoint;
}

double QtPrinter::deviceLineHeight(const PrinterFont& font) {
    return QFontMetricsF(toQFont(font), m_measure.get()).lineSpacing() / kUnitsPerPoint;
}

double QtPrinter::deviceAverageCharWidth(const PrinterFont& font) {
    // The classic average of a font: lower-case letters and the space weighted by their frequency
    // in English text (weights add up to 1000). Newer fonts store an average over all their glyphs,
    // which for the Arial-compatible faces is a third wider and would stretch every print zone.
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    QFontMetricsF fm(toQFont(font), m_measure.get());
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        const QChar c = i < 26 ? QChar(u'a' + i) : QChar(u' ');
        sum += fm.horizontalAdvance(c) * kWeights[i];
    }
    return sum / 1000.0 / kUnitsPerPoint;
}

// --- documents ---

Result<std::filesystem::path> QtPrinter::newPdfPath() const {
    const std::filesystem::path folder = ReportsFolder(m_dataFolder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return PrinterFailure("The folder " + folder.string() + " cannot be made: " + ec.message());
    const std::string stem = PdfFileStem(documentName());
    // A name that is taken (by any kind of entry, a dangling link too) is never written over.
    const auto taken = [](const std::filesystem::path& p) {
        std::error_code statError;
        return std::filesystem::exists(std::filesystem::symlink_status(p, statError));
    };
    std::filesystem::path path = folder / (stem + ".pdf");
    for (int n = 2; taken(path); ++n) path = folder / (stem + " (" + std::to_string(n) + ").pdf");
    return path;
}

void QtPrinter::tellWritten() {
    if (!m_tellUser || m_written.empty()) {
        m_written.clear();
        return;
    }
    std::string text;
    if (m_written.size() == 1) {
        text = "The report was saved as " + m_written.front().string();
    } else {
        text =
            std::to_string(m_written.size()) + " PDF files were saved in " + m_written.front().parent_path().string();
    }
    m_written.clear();
    m_tellUser->message(text, "Veltrano", Questions::OkOnly, Questions::Information);
}

void QtPrinter::deviceRequestEnded() {
    tellWritten();
}

Status QtPrinter::deviceBeginDocument(PageOrientation orientation, ColorMode mode) {
    closeDevice();
    const QString title = QString::fromStdString(documentName());
    if (m_device == kPdfDevice) {
        auto path = newPdfPath();
        if (!path) return path.error();
        // The document is made in memory and written out whole when it ends (WriteWholeFile).
        m_file = std::make_unique<QBuffer>();
        m_file->open(QIODevice::WriteOnly);
        auto writer = std::make_unique<QPdfWriter>(m_file.get());
        writer->setResolution(kDpi);
        writer->setTitle(title);
        writer->setCreator("Veltrano");
        writer->setPageLayout(LetterLayout(orientation));
        m_output = std::move(writer);
        m_pendingFile = *path;
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(QString::fromStdString(m_device));
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setResolution(kDpi);
        printer->setDocName(title);
        printer->setColorMode(mode == ColorMode::Monochrome ? QPrinter::GrayScale : QPrinter::Color);
        printer->setPageLayout(LetterLayout(orientation));
        m_output = std::move(printer);
        m_pendingFile.clear();
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_output.get())) {
        closeDevice();
        return PrinterFailure("The printer " + m_device + " cannot start a document");
    }
    m_painter->setPen(QPen(Qt::black, kLineWidthPoints * kUnitsPerPoint));
    m_painter->setBackgroundMode(Qt::TransparentMode);
    // Every line runs left to right: a line that starts with a name written right to left keeps
    // its parts in their order (the names in it are isolated by the reports).
    m_painter->setLayoutDirection(Qt::LeftToRight);
    return Ok();
}

Status QtPrinter::deviceDrawText(double x, double y, const PrinterFont& font, std::string_view text) {
    if (text.empty()) return Ok();
    const QFont f = toQFont(font);
    m_painter->setFont(f);
    const double ascent = QFontMetricsF(f, m_output.get()).ascent();
    m_painter->drawText(QPointF(x * kUnitsPerPoint, y * kUnitsPerPoint + ascent),
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return Ok();
}

Status QtPrinter::deviceDrawLine(double x1, double y1, double x2, double y2) {
    m_painter->drawLine(QPointF(x1 * kUnitsPerPoint, y1 * kUnitsPerPoint),
                        QPointF(x2 * kUnitsPerPoint, y2 * kUnitsPerPoint));
    return Ok();
}

Status QtPrinter::deviceNewPage(bool /*overflow*/) {
    if (!m_output->newPage()) return PrinterFailure("The printer " + m_device + " cannot start a new page");
    return Ok();
}

Status QtPrinter::deviceEndDocument() {
    const bool painted = m_painter->end();
    if (!m_pendingFile.empty()) {
        m_output.reset();  // the writer finishes the document before it is written out
        const std::filesystem::path path = m_pendingFile;
        m_pendingFile.clear();
        const Status written = painted ? WriteWholeFile(path, m_file->data())
                                       : Status(PrinterFailure("The document " + path.string() + " could not be made"));
        closeDevice();
        if (!written) return written;
        m_lastFile = path;
        m_written.push_back(path);
        // Inside a print request the user is told once, when the request ends.
        if (!inRequest()) tellWritten();
        return Ok();
    }
    const bool failed = !painted || static_cast<QPrinter*>(m_output.get())->printerState() == QPrinter::Error;
    closeDevice();
    if (failed) return PrinterFailure("The printer " + m_device + " did not accept the document");
    return Ok();
}

Status QtPrinter::deviceSetColorMode(ColorMode /*mode*/) {
    // The mode reaches a CUPS printer when its next document begins; a PDF is always drawn in black.
    return Ok();
}

}  // namespace veltrano
