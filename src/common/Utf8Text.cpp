/*
 * Reads UTF-8 code points by hand and finds character boundaries through ICU's character break
 * iterator, which each thread opens once and each Characters object points at its own text. The
 * counting and cutting functions build a Characters for each call and step through it. The fitting
 * functions drop one character at a time from the end and ask the caller's tooWide again after
 * every drop, so a text shrinks until it fits or is empty.
 */
#include "common/Utf8Text.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/TextColumns.h"

namespace veltrano {

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // Lead bytes C0, C1 and F5..FF cannot start a sequence and fall through to the invalid result,
    // as do the continuation bytes 80..BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return {};
        c = (c << 6) | (byte(at + i) & 0x3Fu);
    }
    // The least value rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800, so it
    // is read as one invalid byte.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, length, true};
}

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* letters) const { ubrk_close(letters); }
};

// ICU's character break iterator, opened once for each thread (opening one reads its rules).
UBreakIterator* CharacterBreaks() {
    // Two Characters alive at once on one thread share this iterator, and the later one's text
    // replaces the earlier one's; the callers here hold only one at a time.
    thread_local const std::unique_ptr<UBreakIterator, BreakIteratorCloser> letters = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            if (opened) ubrk_close(opened);
            opened = nullptr;
        }
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(opened);
    }();
    return letters.get();
}

// The boundaries between the characters of one UTF-8 text, as byte offsets. Without ICU's data
// (which the system's ICU library installs with it, so only in a broken installation) it steps by
// code points.
class Characters {
public:
    explicit Characters(std::string_view text) : m_text(text) {
        UErrorCode status = U_ZERO_ERROR;
        // Break offsets are int32_t, so a text longer than INT32_MAX bytes takes the code-point
        // stepping, as an empty text or a missing iterator does.
        if (text.empty() || text.size() > static_cast<std::size_t>(INT32_MAX) || !(m_breaks = CharacterBreaks())) {
            m_breaks = nullptr;
            return;
        }
        utext_openUTF8(&m_utext, text.data(), static_cast<int64_t>(text.size()), &status);
        if (U_SUCCESS(status)) ubrk_setUText(m_breaks, &m_utext, &status);
        if (U_FAILURE(status)) m_breaks = nullptr;
    }
    ~Characters() { utext_close(&m_utext); }
    Characters(const Characters&) = delete;
    Characters& operator=(const Characters&) = delete;

    // The boundary after `at` (the text's size at its end).
    std::size_t following(std::size_t at) const {
        if (at >= m_text.size()) return m_text.size();
        if (!m_breaks) {
            // Without ICU, this steps past continuation bytes to the next lead byte, so a letter
            // with a combining mark counts as two characters here.
            std::size_t next = at + 1;
            while (next < m_text.size() && !StartsCharacter(m_text[next])) ++next;
            return next;
        }
        const int32_t next = ubrk_following(m_breaks, static_cast<int32_t>(at));
        return next == UBRK_DONE ? m_text.size() : static_cast<std::size_t>(next);
    }
    // The boundary before `at` (0 at the text's start).
    std::size_t preceding(std::size_t at) const {
        if (at == 0) return 0;
        if (!m_breaks) {
            std::size_t previous = at - 1;
            while (previous > 0 && !StartsCharacter(m_text[previous])) --previous;
            return previous;
        }
        const int32_t previous = ubrk_preceding(m_breaks, static_cast<int32_t>(at));
        return previous == UBRK_DONE ? 0 : static_cast<std::size_t>(previous);
    }

private:
    std::string_view m_text;
    UText m_utext = UTEXT_INITIALIZER;
    UBreakIterator* m_breaks = nullptr;
};

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    const Characters characters(text);
    std::size_t n = 0;
    // An empty text counts 0, since the loop body never runs.
    for (std::size_t at = 0; at < text.size(); at = characters.following(at)) ++n;
    return n;
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 1;
    return Characters(text).following(at) - at;
}

std::size_t BytesOfCharacters(std::string_view text, std::size_t count) {
    const Characters characters(text);
    std::size_t at = 0;
    // Stops at the text's end when the text has fewer characters: BytesOfCharacters("ab", 5) is 2.
    for (std::size_t seen = 0; seen < count && at < text.size(); ++seen) at = characters.following(at);
    return at;
}

std::size_t PreviousCharacterStart(std::string_view text, std::size_t end) {
    // The text ends at `end`: what follows it cannot join its last character.
    text = text.substr(0, std::min(end, text.size()));
    return Characters(text).preceding(text.size());
}

void DropLastCharacter(std::string& text) {
    text.resize(PreviousCharacterStart(text, text.size()));
}

std::string CutToFit(std::string text, const TooWide& tooWide) {
    while (!text.empty() && tooWide(text)) DropLastCharacter(text);
    return text;
}

std::string FitTitle(std::string head, std::string name, std::string_view tail, const TooWide& tooWide) {
    // Rebuilt for each test, so the isolation marks added to the name are measured with it; an
    // emptied name adds no marks.
    const auto whole = [&] { return head + IsolatedNameUtf8(name) + std::string(tail); };
    while (!name.empty() && tooWide(whole())) DropLastCharacter(name);
    while (!head.empty() && tooWide(whole())) DropLastCharacter(head);
    return whole();
}

std::string FitHead(std::string head, std::string_view tail, std::size_t least, const TooWide& tooWide) {
    const auto whole = [&] { return head + std::string(tail); };
    while (CharacterCount(head) > least && tooWide(whole())) DropLastCharacter(head);
    return whole();
}

}  // namespace veltrano
