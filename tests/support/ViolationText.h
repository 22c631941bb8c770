#pragma once
// Reading the violation lines of a run in tests.

#include <cctype>
#include <string>

namespace veltrano::test {

// Whether `text` names day `day` as a whole number (" 5" not followed or preceded by another digit).
inline bool NamesDay(const std::string& text, int day) {
    const std::string n = std::to_string(day);
    for (std::size_t at = text.find(n); at != std::string::npos; at = text.find(n, at + 1)) {
        const bool before = at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const bool after =
            at + n.size() == text.size() || !std::isdigit(static_cast<unsigned char>(text[at + n.size()]));
        if (before && after) return true;
    }
    return false;
}

}  // namespace veltrano::test
