#include "common/Utf8Text.h"

#include "common/TextColumns.h"

namespace veltrano {

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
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
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, length, true};
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char ch : text) n += StartsCharacter(ch) ? 1 : 0;
    return n;
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t n = 1;
    while (at + n < text.size() && !StartsCharacter(text[at + n])) ++n;
    return n;
}

std::size_t BytesOfCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i])) continue;
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

std::size_t PreviousCharacterStart(std::string_view text, std::size_t end) {
    if (end > text.size()) end = text.size();
    while (end > 0) {
        --end;
        if (StartsCharacter(text[end])) return end;
    }
    return 0;
}

void DropLastCharacter(std::string& text) {
    text.resize(PreviousCharacterStart(text, text.size()));
}

std::string CutToFit(std::string text, const TooWide& tooWide) {
    while (!text.empty() && tooWide(text)) DropLastCharacter(text);
    return text;
}

std::string FitTitle(std::string head, std::string name, std::string_view tail, const TooWide& tooWide) {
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
