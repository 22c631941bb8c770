/*
 * Turns the box's text into the four stored pieces and back, and measures it as stored. Splitting
 * first normalises line breaks and drops trailing blanks. It then cuts the whole text between
 * letters, and only after that slices it by code points, so each piece ends between code points.
 */
#include "screens/setup/AppendedText.h"

#include <algorithm>

#include "screens/widgets/TextFit.h"

namespace veltrano {

std::array<std::string, 4> SplitAppendedText(const QString& boxText) {
    QString text = boxText;
    // Every break becomes exactly one CR LF: "a\r\nb\rc" goes to "a\nb\nc", then to "a\r\nb\r\nc";
    // replacing LF first would give "\r\r\n".
    text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QChar(' ')) --end;
    text.truncate(end);

    // The whole stored text ends between whole letters; the pieces are only ever shown joined.
    const std::u32string chars = LettersWithinCodePoints(text, kAppendTextLength).toStdU32String();
    std::array<std::string, 4> pieces;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const std::size_t first = k * std::size_t(kAppendPieceLength);
        // A short text leaves the later pieces empty: 600 code points give 255, 255 and 90, and
        // piece 3 stays "".
        if (first >= chars.size()) break;
        const std::size_t count = std::min(std::size_t(kAppendPieceLength), chars.size() - first);
        pieces[k] = QString::fromStdU32String(chars.substr(first, count)).toStdString();
    }
    return pieces;
}

QString JoinAppendedText(const std::array<std::string, 4>& pieces) {
    QString text;
    for (const std::string& piece : pieces) text += QString::fromStdString(piece);
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

int AppendedTextLength(const QString& boxText) {
    // Counts code points plus one per LF, so "a\nb" measures 4, the same as its stored "a\r\nb".
    return static_cast<int>(boxText.toStdU32String().size() + std::size_t(boxText.count('\n')));
}

}  // namespace veltrano
