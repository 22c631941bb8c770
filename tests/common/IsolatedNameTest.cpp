#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextColumns.h"

namespace veltrano {
namespace {

// UTF-8 of code points below U+10000, enough for the marks and letters of these tests.
std::string QuickUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A name is isolated when its own direction could reorder the columns after it: a right-to-left
// letter anywhere in it, or a mark that sets a direction. Any other name is left byte for byte.
TEST(IsolatedNameTest, OnlyNamesThatCouldMoveTheirRowAreWrapped) {
    const struct {
        const char* name;
        bool isolated;
    } cases[] = {
        {"Adams", false},
        {"", false},
        {"Jovanović", false},
        {"李小龍", false},
        {"O'Brien-Smith 2", false},
        {"שרה לוי", true},
        {"محمد علي", true},
        {"Dr. שרה כהן", true},
        {"ﭏ", true},              // a Hebrew presentation form
        {"\u202EAdams", true},    // an override would reverse the rest of the row
        {"Adams\u200F", true},    // a right-to-left mark
        {"\U00010900", true},     // Phoenician, beyond the basic plane
        {"\xD7", false},          // a stray lead byte is no letter
        {"\327A list", false},    // nor is a lead byte whose continuation is missing
        {"\xD7\x90\xD7", true},   // a whole Hebrew letter before a stray byte still counts
        {"\xE0\x98\x90", false},  // an overlong form of U+0610 (Arabic) is no letter
        {"\xED\xA0\x80", false},  // nor is a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = c.isolated ? "\u2068" + std::string(c.name) + "\u2069" : std::string(c.name);
        EXPECT_EQ(IsolatedNameUtf8(c.name), expected);
    }
    EXPECT_EQ(IsolatedName(U"שרה"), U"\u2068שרה\u2069");
    EXPECT_EQ(IsolatedName(U"Adams"), U"Adams");
}

// The marks draw nothing: a listing that counts columns must not give them one, or every column
// after an isolated name would start one place late.
TEST(IsolatedNameTest, DirectionMarksTakeNoColumn) {
    for (char32_t mark : {0x200E, 0x200F, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
        EXPECT_EQ(CharColumns(mark), 0) << std::hex << static_cast<unsigned>(mark);
    EXPECT_EQ(TextColumns(IsolatedName(U"שרה לוי")), 7);
    EXPECT_EQ(PadToColumns(IsolatedName(U"שרה לוי"), 9), U"\u2068שרה לוי\u2069  ");
}

// A name is cut and filled to its columns and only what is left of it isolated: the blanks after it
// stay outside the marks, where the row's next column expects them.
TEST(IsolatedNameTest, PaddedNameIsIsolatedWithoutItsBlanks) {
    EXPECT_EQ(PadIsolatedName(U"שרה לוי", 9), U"\u2068שרה לוי\u2069  ");
    EXPECT_EQ(PadIsolatedName(U"שרה לוי", 3), U"\u2068שרה\u2069");
    EXPECT_EQ(PadIsolatedName(U"Adams", 7), U"Adams  ");
    EXPECT_EQ(PadIsolatedName(U"", 2), U"  ");
}

// A listing's column cuts a name between whole letters: an emoji keeps its skin tone and its
// joined parts, a flag both its halves, a letter its accent; what does not fit goes whole.
TEST(IsolatedNameTest, PaddedNameIsCutBetweenWholeLetters) {
    const struct {
        std::u32string name;
        int width;
        std::u32string padded;
    } cases[] = {
        {U"Ann\U0001F469\U0001F3FD\u200D\u2695\uFE0F", 5, U"Ann  "},  // a health worker, medium skin tone
        {U"Ann\U0001F469\U0001F3FD\u200D\u2695\uFE0F", 9, U"Ann\U0001F469\U0001F3FD\u200D\u2695\uFE0F"},
        {U"A\U0001F1EE\U0001F1F1B", 2, U"A "},  // a flag is two indicators
        {U"A\U0001F1EE\U0001F1F1B", 3, U"A\U0001F1EE\U0001F1F1"},
        {U"Rene\u0301e", 4, U"Rene\u0301"},  // the accent draws over its letter
        {U"李小龍", 3, U"李 "},
        {U"Adams", 3, U"Ada"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(PadToColumns(cases[i].name, cases[i].width), cases[i].padded);
    }
}

// A name that holds direction marks of its own keeps them balanced inside its isolate: a stray
// closing mark is dropped (it would close the isolate early and leave the rest of the name outside
// it), and an isolate left open is closed before the isolate around the name ends (it would
// otherwise take the closing mark for its own and run on to the end of the line). An embedding left
// open is ended by the isolate's closing mark.
TEST(IsolatedNameTest, MarksInsideANameAreBalanced) {
    const struct {
        std::u32string name;
        std::u32string isolated;
    } cases[] = {
        {U"\u2069שרה 1", U"\u2068שרה 1\u2069"},
        {U"Adams\u2069", U"\u2068Adams\u2069"},
        {U"שרה\u202C", U"\u2068שרה\u2069"},
        {U"\u2067שרה", U"\u2068\u2067שרה\u2069\u2069"},
        {U"\u2066\u2067שרה", U"\u2068\u2066\u2067שרה\u2069\u2069\u2069"},
        {U"\u202Bשרה \u2066Adams", U"\u2068\u202Bשרה \u2066Adams\u2069\u2069"},
        {U"\u2066a\u202Ab\u2069c", U"\u2068\u2066a\u202Ab\u2069c\u2069"},  // the closer ends both
        {U"\u2066a\u202Ab\u2069\u202Cc", U"\u2068\u2066a\u202Ab\u2069c\u2069"},
        {U"\u2067שרה\u2069 Adams", U"\u2068\u2067שרה\u2069 Adams\u2069"},  // balanced: as typed
        {U"\u202Bשרה\u202C\u2069\u2069", U"\u2068\u202Bשרה\u202C\u2069"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsolatedName(c.name), c.isolated);
        const std::string utf8 = QuickUtf8(c.name);
        EXPECT_EQ(IsolatedNameUtf8(utf8), QuickUtf8(c.isolated)) << utf8;
    }
    // Cut to its columns, what is left of the name is balanced too.
    EXPECT_EQ(PadIsolatedName(U"\u2067שרה לוי\u2069", 4), U"\u2068\u2067שרה\u2069\u2069 ");
}

// Every name made of up to four direction marks and letters: the isolate around it closes at its
// very end (its matching closer, found by the depth of isolates, is the last mark), every closer
// inside it has an opener, and its letters are all kept in order.
TEST(IsolatedNameTest, EveryMixOfMarksStaysInsideItsIsolate) {
    const std::u32string alphabet = U"\u2066\u2067\u2068\u2069\u202A\u202B\u202C\u202D\u202Eשa";
    std::vector<std::u32string> names = {U""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::u32string> longer;
        for (const auto& name : names)
            if (int(name.size()) == length - 1)
                for (char32_t c : alphabet) longer.push_back(name + c);
        names.insert(names.end(), longer.begin(), longer.end());
    }
    const auto letters = [](std::u32string_view text) {
        std::u32string out;
        for (char32_t c : text)
            if (CharColumns(c) == 1) out += c;
        return out;
    };
    for (const auto& name : names) {
        const std::u32string isolated = IsolatedName(name);
        if (letters(name) == name && name.find(U'ש') == std::u32string::npos) continue;  // not isolated
        SCOPED_TRACE(QuickUtf8(name));
        ASSERT_GE(isolated.size(), 2u);
        EXPECT_EQ(isolated.front(), U'\u2068');
        // The isolates: depth counted from the first mark, reaching 0 only at the last one.
        // The embeddings open in each isolate: a closer ends one, the isolate's closer all.
        std::vector<int> embeddings = {0};
        for (std::size_t i = 0; i < isolated.size(); ++i) {
            const char32_t c = isolated[i];
            if (c >= 0x2066 && c <= 0x2068) embeddings.push_back(0);
            if (c >= 0x202A && c <= 0x202E && c != 0x202C) ++embeddings.back();
            if (c == 0x202C) {
                ASSERT_GT(embeddings.back(), 0) << "a closing embedding mark without its opener at " << i;
                --embeddings.back();
            }
            if (c == 0x2069) {
                ASSERT_GT(embeddings.size(), 1u) << "a closing isolate mark without its opener at " << i;
                embeddings.pop_back();
                ASSERT_EQ(embeddings.size() == 1, i + 1 == isolated.size()) << "the isolate closes at " << i;
            }
        }
        EXPECT_EQ(embeddings.size(), 1u);
        EXPECT_EQ(letters(isolated), letters(name));
    }
}

}  // namespace
}  // namespace veltrano
