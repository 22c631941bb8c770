#pragma once
// Reading back the PDF files the printer writes, with the poppler tools (pdftotext, pdfinfo,
// pdffonts), for tests that link Qt and make the Qt application before they print.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Installed.h"

namespace veltrano::test {

// What `program args` printed, or "!failed: " and its error output when it failed or hung.
inline std::string RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "!failed: " + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// What a test that reads a PDF back needs: the poppler tool, and the fonts the reports are
// printed in (Arial and Courier New are Liberation Sans and Mono here), whose metrics place the
// words the test reads. Throws NotInstalled, naming the package, when either is missing.
inline void RequirePdfReading(const char* tool) {
    Require(MissingProgram(tool, kPopplerPackage));
    Require(MissingFontFamily("Liberation Sans", kLiberationPackage));
}

// `tool` run on `file` with `args` before it; pdftotext writes to standard output. Throws
// NotInstalled as RequirePdfReading does.
inline std::string PdfTool(const char* tool, const std::filesystem::path& file, QStringList args = {}) {
    RequirePdfReading(tool);
    args << QString::fromStdString(file.string());
    if (QString(tool) == "pdftotext") args << "-";
    return RunTool(tool, args);
}

// Whether the regular expression `pattern` matches somewhere in `text`.
inline bool Matches(const std::string& text, const char* pattern) {
    return QRegularExpression(pattern).match(QString::fromStdString(text)).hasMatch();
}

// A word of a PDF page as pdftotext places it, in points from the page's top-left corner, its
// text in UTF-8 (a right-to-left word may come one letter a word).
struct PlacedWord {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    std::string text;
};

inline std::vector<PlacedWord> PlacedWords(const std::filesystem::path& file) {
    const QString html = QString::fromStdString(PdfTool("pdftotext", file, {"-bbox"}));
    std::vector<PlacedWord> words;
    auto it =
        QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re")
            .globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toStdString()});
    }
    return words;
}

// Whether every letter of `word` (UTF-8) is one of `name`'s.
inline bool WordOfLetters(const std::string& word, const std::u32string& name) {
    const std::u32string letters = QString::fromStdString(word).toStdU32String();
    for (char32_t c : letters)
        if (name.find(c) == std::u32string::npos) return false;
    return !letters.empty();
}

// On every line of `file` that shows letters of both names, all of `first`'s lie left of all of
// `second`'s. The names must not share a letter.
inline ::testing::AssertionResult NamesDrawnInOrder(const std::filesystem::path& file, const std::u32string& first,
                                                    const std::u32string& second) {
    const std::vector<PlacedWord> words = PlacedWords(file);
    int lines = 0;
    for (const PlacedWord& a : words) {
        if (!WordOfLetters(a.text, first)) continue;
        double firstRight = -1;
        double secondLeft = 1e9;
        for (const PlacedWord& w : words) {
            if (std::abs(w.yMin - a.yMin) > 2) continue;
            if (WordOfLetters(w.text, first)) firstRight = std::max(firstRight, w.xMax);
            if (WordOfLetters(w.text, second)) secondLeft = std::min(secondLeft, w.xMin);
        }
        if (secondLeft == 1e9) continue;
        ++lines;
        if (firstRight > secondLeft + 0.5)
            return ::testing::AssertionFailure() << "on the line at y " << a.yMin << " the first name ends at x "
                                                 << firstRight << ", right of the second's start at " << secondLeft;
    }
    if (lines == 0) return ::testing::AssertionFailure() << "no line shows both names";
    return ::testing::AssertionSuccess();
}

}  // namespace veltrano::test
