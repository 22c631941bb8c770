#include "common/TextColumns.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/Utf8Text.h"

namespace veltrano {
namespace {

// Ranges of the East Asian Width classes W and F.
constexpr std::array<std::pair<char32_t, char32_t>, 22> kWide = {{
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1B000, 0x1B2FF}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD}, {0x16FE0, 0x16FE4},
}};

// Combining marks that draw over the character before them, and the invisible direction marks
// (embeddings, overrides, isolates) that draw nothing at all.
constexpr std::array<std::pair<char32_t, char32_t>, 8> kCombining = {{
    {0x0300, 0x036F},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},
    {0x202A, 0x202E},
    {0x2066, 0x2069},
    {0x20D0, 0x20FF},
    {0xFE20, 0xFE2F},
}};

template <std::size_t N>
bool In(const std::array<std::pair<char32_t, char32_t>, N>& ranges, char32_t c) {
    for (const auto& [low, high] : ranges)
        if (c >= low && c <= high) return true;
    return false;
}

}  // namespace

int CharColumns(char32_t c) {
    if (In(kCombining, c)) return 0;
    if (In(kWide, c)) return 2;
    return 1;
}

int TextColumns(std::u32string_view text) {
    int columns = 0;
    for (char32_t c : text) columns += CharColumns(c);
    return columns;
}

namespace {

// `text` as UTF-8; a code point no UTF-8 can hold (a surrogate, past U+10FFFF) becomes U+FFFD.
std::string Utf8OfCodePoints(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const int tail = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        out += static_cast<char>(kLead[tail] | (c >> (6 * tail)));
        for (int i = tail - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
    }
    return out;
}

}  // namespace

std::u32string PadToColumns(std::u32string_view text, int width) {
    // Whole letters only (a letter with its marks, an emoji sequence): a name is never cut inside one.
    const std::string utf8 = Utf8OfCodePoints(text);
    std::u32string out;
    int used = 0;
    std::size_t taken = 0;  // code points of `text` taken so far
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = CharacterLength(utf8, at);
        const auto bytes = std::string_view(utf8).substr(at, length);
        const auto points = static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), StartsCharacter));
        const std::u32string_view letter = text.substr(taken, points);
        const int w = TextColumns(letter);
        if (used + w > width) break;
        out += letter;
        used += w;
        taken += points;
        at += length;
    }
    if (used < width) out.append(static_cast<std::size_t>(width - used), U' ');
    return out;
}

// ---- Names isolated in a row of columns ----------------------------------------------------------

namespace {

constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// Letters written right to left (Hebrew, Arabic, Syriac, Thaana, N'Ko and their presentation forms,
// the historic scripts of the SMP) and the marks that set a direction explicitly: either would
// reorder the columns that follow a name.
constexpr std::array<std::pair<char32_t, char32_t>, 8> kDirectionSetting = {{
    {0x0590, 0x08FF},
    {0x200F, 0x200F},
    {0x202A, 0x202E},
    {0x2066, 0x2069},
    {0xFB1D, 0xFDFF},
    {0xFE70, 0xFEFF},
    {0x10800, 0x10FFF},
    {0x1E800, 0x1EFFF},
}};

// The code points of UTF-8 text; a malformed byte is U+FFFD, which never sets a direction.
std::u32string CodePointsOfUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8(text, i);
        out += c.code;
        i += c.length;
    }
    return out;
}

// True when `text` holds a right-to-left letter or a mark that sets a direction explicitly.
bool NeedsIsolation(std::u32string_view text) {
    for (char32_t c : text)
        if (In(kDirectionSetting, c)) return true;
    return false;
}

// The direction marks a name holds, kept balanced while it is copied into its isolate. An unmatched
// POP DIRECTIONAL ISOLATE would close the isolate around the name early and leave the rest of the
// name outside it, and an isolate opener (U+2066..U+2068) left open would take the isolate's closing
// mark for its own, so the isolate would run on to the end of the line. Stray closers are dropped
// (a POP DIRECTIONAL FORMATTING with no embedding or override open in its isolate too) and isolates
// still open are closed at the end of the name. An embedding or override (U+202A, B, D, E) left
// open needs no mark: the closing mark of the isolate it stands in ends it. A name whose marks
// already pair up is copied as typed.
class MarkBalance {
public:
    // Whether `c` is copied.
    bool take(char32_t c) {
        if (IsIsolateOpener(c) || IsEmbeddingOpener(c)) {
            m_open.push_back(c);
        } else if (c == kPopDirectionalFormatting) {
            if (m_open.empty() || !IsEmbeddingOpener(m_open.back())) return false;
            m_open.pop_back();
        } else if (c == kPopDirectionalIsolate) {
            std::size_t isolate = m_open.size();
            while (isolate > 0 && !IsIsolateOpener(m_open[isolate - 1])) --isolate;
            if (isolate == 0) return false;
            m_open.resize(isolate - 1);  // with the embeddings it ends
        }
        return true;
    }
    // The isolates the name left open, each to be closed at its end.
    std::size_t openIsolates() const {
        std::size_t open = 0;
        for (char32_t c : m_open) open += IsIsolateOpener(c) ? 1 : 0;
        return open;
    }

private:
    static constexpr char32_t kPopDirectionalFormatting = 0x202C;

    static bool IsIsolateOpener(char32_t c) { return c >= 0x2066 && c <= 0x2068; }
    static bool IsEmbeddingOpener(char32_t c) { return c >= 0x202A && c <= 0x202E && c != kPopDirectionalFormatting; }

    std::vector<char32_t> m_open;
};

}  // namespace

std::u32string IsolatedName(std::u32string_view name) {
    if (!NeedsIsolation(name)) return std::u32string(name);
    std::u32string out;
    out += kFirstStrongIsolate;
    MarkBalance balance;
    for (char32_t c : name)
        if (balance.take(c)) out += c;
    out.append(balance.openIsolates() + 1, kPopDirectionalIsolate);
    return out;
}

std::u32string PadIsolatedName(std::u32string_view name, int width) {
    const std::u32string padded = PadToColumns(name, width);
    const std::size_t end = padded.find_last_not_of(U' ') + 1;  // npos + 1: all blanks
    return IsolatedName(std::u32string_view(padded).substr(0, end)) + padded.substr(end);
}

std::string IsolatedNameUtf8(std::string_view name) {
    if (!NeedsIsolation(CodePointsOfUtf8(name))) return std::string(name);
    // The name's own bytes are copied as they stand (a malformed byte too); only marks are added
    // or left out.
    std::string out = "\u2068";
    MarkBalance balance;
    for (std::size_t i = 0; i < name.size();) {
        const Utf8Char c = DecodeUtf8(name, i);
        if (balance.take(c.code)) out += name.substr(i, c.length);
        i += c.length;
    }
    for (std::size_t open = balance.openIsolates(); open > 0; --open) out += "\u2069";
    return out + "\u2069";
}

}  // namespace veltrano
