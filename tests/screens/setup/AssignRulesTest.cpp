/*
 * These tests exercise the text helpers of the assignment-rules window. Occurrence tick boxes are
 * written as words and read back, and a stored rule is split into its leading action digit and its
 * word list. The partner question is worded with a name or, failing that, an ID. Writing then
 * reading ticks must give the same ticks back.
 */
#include <gtest/gtest.h>

#include "screens/setup/AssignRules.h"

namespace veltrano {
namespace {

OccurrenceTicks Ticks(const char* pattern) {  // "1100011": First, Second, Second to Last, Last
    OccurrenceTicks t{};
    // Each '1' ticks the box at that position, First through Last.
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = pattern[i] == '1';
    return t;
}

TEST(AssignRules, OccurrenceWordsAreWrittenInBoxOrderWithATrailingBlank) {
    // Each word is followed by one blank, the last included. No ticks give an empty string.
    EXPECT_EQ(WriteOccurrenceWords(Ticks("1111111")), "First Second Third Fourth Fifth NextToLast Last ");
    EXPECT_EQ(WriteOccurrenceWords(Ticks("0100010")), "Second NextToLast ");
    EXPECT_EQ(WriteOccurrenceWords(Ticks("0000001")), "Last ");
    EXPECT_EQ(WriteOccurrenceWords(Ticks("0000000")), "");
}

TEST(AssignRules, OccurrenceWordsAreReadAsWholeCaseSensitiveWords) {
    const struct {
        const char* text;
        const char* ticks;
    } cases[] = {
        {"First Second Third Fourth Fifth NextToLast Last ", "1111111"},
        {"First Second Third Fourth Fifth", "1111100"},  // as the schema upgrade wrote it
        {"NextToLast ", "0000010"},                      // "Last" inside it is no word of its own
        {"NextToLast", "0000010"},
        {"Second ", "0100000"},
        {"Last", "0000001"},
        {"first last", "0000000"},   // letters compared case-sensitively
        {"FirstSecond", "0000000"},  // no blank between: no word
        {"  Third  ", "0010000"},
        {"", "0000000"},
    };
    // Only whole words, split on blanks and matched with case, tick a box. Extra blanks do no
    // harm.
    for (const auto& c : cases) {
        const OccurrenceTicks t = ReadOccurrenceWords(c.text);
        EXPECT_EQ(t, Ticks(c.ticks)) << '"' << c.text << '"';
    }
    // What the window writes reads back the same.
    for (const char* p : {"1010101", "0000011", "1111111"})
        EXPECT_EQ(ReadOccurrenceWords(WriteOccurrenceWords(Ticks(p))), Ticks(p)) << p;
}

TEST(AssignRules, RuleTextSplitsIntoActionAndWords) {
    // The first character, when it is a digit, is the action and the rest is the words. A leading
    // non-digit or empty text gives action 0.
    EXPECT_EQ(SplitAssignRule("0").action, 0);
    EXPECT_EQ(SplitAssignRule("0").words, "");
    EXPECT_EQ(SplitAssignRule("2First Third ").action, 2);
    EXPECT_EQ(SplitAssignRule("2First Third ").words, "First Third ");
    EXPECT_EQ(SplitAssignRule("3").action, 3);
    EXPECT_EQ(SplitAssignRule("x1").action, 0);
    EXPECT_EQ(SplitAssignRule("").action, 0);
}

TEST(AssignRules, PartnerQuestionNamesEachAssociation) {
    // One line per clashing pair, and the closing question turns plural once there is more than
    // one.
    EXPECT_EQ(PartnerQuestionText({{"Adams", "Xu"}}).toStdString(),
              "Adams and Xu aleady can't be assigned together.  "
              "Only one such association can be computed per person.  "
              "Do you wish to remove the previous association?");
    EXPECT_EQ(PartnerQuestionText({{"Adams", "Xu"}, {"Baker", "Cole"}}).toStdString(),
              "Adams and Xu aleady can't be assigned together.  "
              "Baker and Cole aleady can't be assigned together.  "
              "Only one such association can be computed per person.  "
              "Do you wish to remove the previous associations?");

    // Bounds 0 to 2 with entries 1 and 2 filled. The count 2 passed below covers those.
    Array1<int> ids({Bounds{0, 2}});
    Array1<std::string> names({Bounds{0, 2}});
    ids[1] = 7;
    names[1] = "Baker";
    ids[2] = 3;
    names[2] = "Adams";
    EXPECT_EQ(PersonNameOrId(ids, names, 2, 3), "Adams");
    EXPECT_EQ(PersonNameOrId(ids, names, 2, 7), "Baker");
    // An ID found among none of the entries is written as its number.
    EXPECT_EQ(PersonNameOrId(ids, names, 2, 99), "99");  // not among the stored people
}

}  // namespace
}  // namespace veltrano
