#pragma once
// The texts of the always/never window: the occurrence words of a rule, written and read, the
// rule text the store answers with, and the question asked before a person's partner of the
// same-day-or-night kind is replaced.

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/BoundedArray.h"

namespace veltrano {

// The seven occurrence boxes in their order: First .. Fifth, Second to Last, Last.
inline constexpr int kOccurrenceCount = 7;
using OccurrenceTicks = std::array<bool, kOccurrenceCount>;

// The word each box stands for in the stored text: "First" .. "Fifth", "NextToLast", "Last".
const std::array<std::string_view, kOccurrenceCount>& OccurrenceWords();

// The stored text of the ticked boxes: their words in box order, each followed by one blank;
// "" when none is ticked.
std::string WriteOccurrenceWords(const OccurrenceTicks& ticked);

// The boxes ticked by a stored text: a box is ticked when its word stands in the text as a word of
// its own, between blanks or the ends of the text, letters compared case-sensitively. Both the
// window's own texts and the older "First Second Third Fourth Fifth" read.
OccurrenceTicks ReadOccurrenceWords(std::string_view words);

// A rule as the store answers it ("2First Third ", "0"): the action is the value of the first
// character (a digit, else 0) and the words are the rest.
struct AssignRuleText {
    int action = 0;
    std::string words;
};
AssignRuleText SplitAssignRule(std::string_view text);

// The name of `personId` in an all-people list (rows 1..count); a PersonID that the list does not
// hold is named by its number.
QString PersonNameOrId(const Array1<int>& ids, const Array1<std::string>& names, int count, int personId);

// One existing association that the partner question names: a person and that person's partner.
struct PartnerAssociation {
    QString person;
    QString partner;
};

// The question asked before the same-day-or-night pair is stored while one or both of its people
// already have such a partner: one sentence per association (person 1's first), then the rule and
// "Do you wish to remove the previous association?" ("associations" for two).
QString PartnerQuestionText(const std::vector<PartnerAssociation>& associations);

}  // namespace veltrano
