#pragma once
// Reading back the PDF files the printer writes, with the poppler tools (pdftotext, pdfinfo,
// pdffonts), for tests that link Qt.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

namespace veltrano::test {

// What `program args` printed, or "!failed: " and its error output when it failed or hung.
inline std::string RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "!failed: " + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// `tool` run on `file` with `args` before it; pdftotext writes to standard output.
inline std::string PdfTool(const char* tool, const std::filesystem::path& file, QStringList args = {}) {
    args << QString::fromStdString(file.string());
    if (QString(tool) == "pdftotext") args << "-";
    return RunTool(tool, args);
}

// Whether the regular expression `pattern` matches somewhere in `text`.
inline bool Matches(const std::string& text, const char* pattern) {
    return QRegularExpression(pattern).match(QString::fromStdString(text)).hasMatch();
}

}  // namespace veltrano::test
