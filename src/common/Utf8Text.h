#pragma once
// UTF-8 text counted and cut by whole characters: names are stored as UTF-8, and a cut that fell
// inside a character would print or show a broken letter. A character here is what a reader takes
// for one letter (an extended grapheme cluster, as ICU's character break iterator finds it): a
// letter with its marks ("e" + U+0301, pointed Hebrew), an emoji with its joiners, modifiers and
// variation selectors, a flag's two regional indicators; a Latin name's letters are its code points.
// Also the fitting of a text to a width measured by the caller (a printer, a font), so that every
// report and window cuts the same way.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace veltrano {

// Whether `byte` begins a UTF-8 code point (it is no continuation byte).
constexpr bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

// One code point read from UTF-8 text: its value and its length in bytes. A byte that does not
// begin a well-formed sequence (a stray continuation byte, a lead byte without its continuations,
// an overlong form, a surrogate, a value past U+10FFFF) is read alone, as U+FFFD and not valid, so
// that it never passes for a letter (nor sets a direction).
struct Utf8Char {
    char32_t code = 0xFFFD;
    std::size_t length = 1;
    bool valid = false;
};

// The code point that starts at byte `at` of `text` (`at` must lie inside the text).
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// The number of UTF-8 characters in `text`.
std::size_t CharacterCount(std::string_view text);

// The length in bytes of the character that starts at `at` (1 at the end of the text).
std::size_t CharacterLength(std::string_view text, std::size_t at);

// The bytes of the first `count` characters of `text` (all of it when it has fewer).
std::size_t BytesOfCharacters(std::string_view text, std::size_t count);

// Where the last character of the text's first `end` bytes starts (0 when `end` is 0). Every cut
// of a name steps back through here, a whole character at a time.
std::size_t PreviousCharacterStart(std::string_view text, std::size_t end);

// Removes the last character of `text` with all of its bytes; nothing on an empty text.
void DropLastCharacter(std::string& text);

// Whether a text is too wide for its room, as the caller measures it.
using TooWide = std::function<bool(std::string_view)>;

// `text` with characters dropped from its end while `tooWide` says so; the empty text at the least.
std::string CutToFit(std::string text, const TooWide& tooWide);

// A title `head` + `name` + `tail` cut until `tooWide` no longer says so: the name (the group's,
// a person's) loses characters from its end first, then the head; the tail (a page number, say)
// always stays whole. What is left of the name is isolated as IsolatedNameUtf8 does
// (common/TextColumns), so that a name written right to left keeps its place in the title.
std::string FitTitle(std::string head, std::string name, std::string_view tail, const TooWide& tooWide);

// `head` + `tail` with characters dropped from the end of `head` while `tooWide` says so, down to
// its first `least` characters; the tail always stays whole.
std::string FitHead(std::string head, std::string_view tail, std::size_t least, const TooWide& tooWide);

}  // namespace veltrano
