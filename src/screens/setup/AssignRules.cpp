/*
 * Texts of the always/never window. The occurrence words are written and read through one shared
 * word table, whose index is the box index. A stored rule is split into its action and its words.
 * Alongside these, a person's name is looked up by id, and the partner question is built.
 */
#include "screens/setup/AssignRules.h"

#include "common/TextColumns.h"

namespace veltrano {

const std::array<std::string_view, kOccurrenceCount>& OccurrenceWords() {
    static const std::array<std::string_view, kOccurrenceCount> words = {"First", "Second",     "Third", "Fourth",
                                                                         "Fifth", "NextToLast", "Last"};
    return words;
}

std::string WriteOccurrenceWords(const OccurrenceTicks& ticked) {
    std::string text;
    for (int i = 0; i < kOccurrenceCount; ++i) {
        if (!ticked[std::size_t(i)]) continue;
        text += OccurrenceWords()[std::size_t(i)];
        // Each word is followed by a blank, so a non-empty result always ends in one, e.g. "First
        // Last ".
        text += ' ';
    }
    return text;
}

OccurrenceTicks ReadOccurrenceWords(std::string_view words) {
    OccurrenceTicks ticked{};
    std::size_t start = 0;
    // Running while start <= size checks the word after the last blank too, and an empty text
    // once. Doubled or trailing blanks yield empty words, which match no box.
    while (start <= words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(start, end - start);
        for (int i = 0; i < kOccurrenceCount; ++i)
            if (word == OccurrenceWords()[std::size_t(i)]) ticked[std::size_t(i)] = true;
        start = end + 1;
    }
    return ticked;
}

AssignRuleText SplitAssignRule(std::string_view text) {
    AssignRuleText rule;
    if (text.empty()) return rule;
    // The first character is always dropped from the words, digit or not: "12x" gives action 1 and
    // words "2x", and "First" gives action 0 and words "irst".
    if (text.front() >= '0' && text.front() <= '9') rule.action = text.front() - '0';
    rule.words = std::string(text.substr(1));
    return rule;
}

QString PersonNameOrId(const Array1<int>& ids, const Array1<std::string>& names, int count, int personId) {
    for (int k = 1; k <= count; ++k) {
        // The search stops at the first row outside either list; rows after it are never searched,
        // and the id is then shown as a number.
        if (!ids.inBounds(k) || !names.inBounds(k)) break;
        // With duplicate ids, the lowest row wins.
        if (ids[k] == personId) return QString::fromStdString(names[k]);
    }
    return QString::number(personId);
}

QString PartnerQuestionText(const std::vector<PartnerAssociation>& associations) {
    QString text;
    // Each name isolated: the question reads left to right whatever the script of a name.
    const auto isolated = [](const QString& name) {
        return QString::fromStdString(IsolatedNameUtf8(name.toStdString()));
    };
    for (const PartnerAssociation& a : associations)
        text += isolated(a.person) + " and " + isolated(a.partner) + " aleady can't be assigned together.  ";
    text += "Only one such association can be computed per person.  ";
    // The plural is chosen only by the count of associations: two or more take "associations".
    text += associations.size() > 1 ? "Do you wish to remove the previous associations?"
                                    : "Do you wish to remove the previous association?";
    return text;
}

}  // namespace veltrano
