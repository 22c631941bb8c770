#include "common/Utf8Text.h"

namespace veltrano {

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
    const auto whole = [&] { return head + name + std::string(tail); };
    while (!name.empty() && tooWide(whole())) DropLastCharacter(name);
    while (!head.empty() && tooWide(whole())) DropLastCharacter(head);
    return whole();
}

int FittingLength(int length, const std::function<bool(int)>& fits, const std::function<bool(int)>& startsCharacter) {
    int n = length;
    while (n > 0 && !fits(n)) {
        --n;
        while (n > 0 && !startsCharacter(n)) --n;
    }
    return n;
}

std::string FitHead(std::string head, std::string_view tail, std::size_t least, const TooWide& tooWide) {
    const auto whole = [&] { return head + std::string(tail); };
    while (CharacterCount(head) > least && tooWide(whole())) DropLastCharacter(head);
    return whole();
}

}  // namespace veltrano
