#include "reports/printer/TextFit.h"

namespace veltrano {

namespace {

// What a wrapped line's later lines begin with.
constexpr std::string_view kContinuationIndent = "      ";

// The isolate marks as UTF-8: U+2066..U+2068 open an isolate, U+2069 closes one.
bool OpensIsolate(std::string_view text, std::size_t at) {
    return text.substr(at, 2) == "\xE2\x81" && at + 2 < text.size() &&
           (static_cast<unsigned char>(text[at + 2]) >= 0xA6 && static_cast<unsigned char>(text[at + 2]) <= 0xA8);
}
bool ClosesIsolate(std::string_view text, std::size_t at) {
    return text.substr(at, 3) == "\xE2\x81\xA9";
}

// The end of the word that starts at `at`: the next blank outside an isolate, or the text's end.
std::size_t WordEnd(std::string_view text, std::size_t at) {
    int depth = 0;
    for (; at < text.size(); ++at) {
        if (OpensIsolate(text, at)) ++depth;
        if (ClosesIsolate(text, at) && depth > 0) --depth;
        if (text[at] == ' ' && depth == 0) break;
    }
    return at;
}

}  // namespace

std::vector<std::string> WrapToWidth(Printer& p, std::string_view text, double room, std::string_view indent) {
    const auto tooWide = [&](std::string_view t) { return p.textWidth(t) > room; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineStart = 0;  // where the line's own text begins, after an indent
    for (std::size_t at = 0; at < text.size();) {
        std::size_t wordStart = at;
        while (wordStart < text.size() && text[wordStart] == ' ') ++wordStart;
        const std::size_t end = WordEnd(text, wordStart);
        const std::string_view piece = text.substr(at, end - at);
        at = end;
        if (line.size() > lineStart && tooWide(line + std::string(piece))) {
            lines.push_back(std::move(line));
            line = std::string(indent);
            lineStart = line.size();
            line += text.substr(wordStart, end - wordStart);
        } else {
            line += piece;
        }
        // A word too wide for a line of its own goes on by characters.
        while (line.size() > lineStart && tooWide(line)) {
            std::string head = CutToFit(line, tooWide);
            if (head.size() <= lineStart) head = line.substr(0, lineStart + CharacterLength(line, lineStart));
            std::string rest = std::string(indent) + line.substr(head.size());
            lines.push_back(std::move(head));
            line = std::move(rest);
            lineStart = indent.size();
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

void PrintWrapped(Printer& p, double x, std::string_view text, double room) {
    for (const std::string& line :
         room > 0 ? WrapToWidth(p, text, room, kContinuationIndent) : std::vector<std::string>{std::string(text)}) {
        p.setX(x);
        p.print(line, PrintEnd::NewLine);
    }
}

}  // namespace veltrano
