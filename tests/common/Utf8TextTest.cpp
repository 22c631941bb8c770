#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/Utf8Text.h"

namespace veltrano {
namespace {

// A width of one unit a byte, as a fixed-metrics printer measures: a CJK letter (three bytes) is
// three units wide, so a cut at a byte count would fall inside it.
double ByteWidth(std::string_view text) {
    return static_cast<double>(text.size());
}

TEST(Utf8TextTest, CountsAndCutsByWholeCharacters) {
    const std::string name = "李小龍 & Zoë";  // 9 characters: 3 CJK letters, blanks, '&', a two-byte letter
    EXPECT_EQ(CharacterCount(name), 9u);
    EXPECT_EQ(CharacterLength(name, 0), 3u);
    EXPECT_EQ(BytesOfCharacters(name, 2), 6u);
    EXPECT_EQ(BytesOfCharacters(name, 50), name.size());
    EXPECT_EQ(PreviousCharacterStart(name, name.size()), name.size() - 2);

    std::string text = name;
    DropLastCharacter(text);
    EXPECT_EQ(text, "李小龍 & Zo");
    std::string empty;
    DropLastCharacter(empty);
    EXPECT_EQ(empty, "");
}

// A character is a whole letter as a reader sees it: a letter with its marks, an emoji sequence with
// its joiners, modifiers and variation selectors, a flag's two indicators. A cut never splits one.
TEST(Utf8TextTest, ACharacterIsAWholeGraphemeCluster) {
    struct Case {
        std::string text;
        std::size_t count;     // characters
        std::string dropped;   // the text less its last character
        std::string firstTwo;  // its first two characters
    };
    const std::string doctor = "\U0001F469\U0001F3FD\u200D\u2695\uFE0F";  // woman, skin tone, ZWJ, staff, VS16
    const std::string wave = "\U0001F44B\U0001F3FD";                      // waving hand, skin tone
    const std::string france = "\U0001F1EB\U0001F1F7";
    const std::string germany = "\U0001F1E9\U0001F1EA";
    const Case cases[] = {
        {"Rene\u0301", 4, "Ren", "Re"},                   // "e" + combining acute stays one letter
        {"Ann" + wave, 4, "Ann", "An"},                   // the skin tone stays with its hand
        {france + germany, 2, france, france + germany},  // a flag is two indicators, never one
        {"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", 4, "\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9",
         "\u05E9\u05C1\u05B8\u05DC"},             // pointed Hebrew: letters with their points
        {"李" + doctor, 2, "李", "李" + doctor},  // a joined emoji sequence is one letter
        {"Zoë", 3, "Zo", "Zo"},                   // Latin: a character is a code point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CharacterCount(c.text), c.count);
        std::string text = c.text;
        DropLastCharacter(text);
        EXPECT_EQ(text, c.dropped);
        EXPECT_EQ(PreviousCharacterStart(c.text, c.text.size()), c.dropped.size());
        EXPECT_EQ(BytesOfCharacters(c.text, 2), c.firstTwo.size());
        EXPECT_EQ(CharacterLength(c.text, 0), BytesOfCharacters(c.text, 1));
    }
    // What follows the cut does not join the letter before it.
    EXPECT_EQ(PreviousCharacterStart("Ann" + wave, 3), 2u);
    // A malformed byte is a character of its own.
    EXPECT_EQ(CharacterCount("a\x90"
                             "b"),
              3u);
}

// Every fitting cuts between whole letters, whatever the room: a 100-letter name of CJK letters and
// joined emoji never ends after a joiner, a flag never loses half of itself.
TEST(Utf8TextTest, FittingsCutBetweenWholeLetters) {
    const std::string doctor = "\U0001F469\U0001F3FD\u200D\u2695\uFE0F";
    std::vector<std::string> name;  // 100 letters
    for (int i = 0; i < 50; ++i) name.insert(name.end(), {i % 2 ? doctor : "李", "\u5F20"});
    const std::vector<std::vector<std::string>> texts = {
        name,
        {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA", "\U0001F1EF\U0001F1F5"},
        {"R", "e", "n", "e\u0301", " ", "A", "n", "n", "\U0001F44B\U0001F3FD"},
    };
    for (const auto& letters : texts) {
        std::string text;
        std::vector<std::size_t> ends{0};  // where a cut may fall: between two whole letters
        for (const std::string& letter : letters) ends.push_back((text += letter).size());
        const auto onABoundary = [&](std::size_t n) { return std::find(ends.begin(), ends.end(), n) != ends.end(); };
        // Every room for the short texts; for the long name a step prime to its 40-byte period, so
        // that the rooms still end at every offset inside its sequences.
        const std::size_t step = text.size() > 100 ? 11 : 1;
        for (std::size_t room = 0; room <= text.size(); room += step) {
            const auto tooWide = [&](std::string_view t) { return ByteWidth(t) > static_cast<double>(room); };
            SCOPED_TRACE(room);
            const std::string cut = CutToFit(text, tooWide);
            EXPECT_TRUE(onABoundary(cut.size())) << cut;
            EXPECT_TRUE(onABoundary(FitHead(text, "", 0, tooWide).size()));
            const std::string title = FitTitle("", text, "", tooWide);
            EXPECT_TRUE(onABoundary(title.size())) << title;
        }
    }
}

TEST(Utf8TextTest, CutsToTheRoomNeverInsideALetter) {
    struct Case {
        const char* text;
        double room;
        const char* fitted;
    };
    const Case cases[] = {
        {"李小龍", 9, "李小龍"},  // fits whole
        {"李小龍", 8, "李小"},    // 8 bytes would end inside 龍
        {"李小龍", 2, ""},        // not even one letter
        {"Zoë", 3, "Zo"},         // ë is two bytes
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutToFit(c.text, [&](std::string_view t) { return ByteWidth(t) > c.room; }), c.fitted);
    }
}

TEST(Utf8TextTest, ATitleCutsTheNameFirstThenTheHeadAndKeepsTheTail) {
    struct Case {
        double room;
        const char* title;
    };
    const std::string head = "Daily ";
    const std::string name = "北京&上海";  // 13 bytes
    const Case cases[] = {
        {40, "Daily 北京&上海 Page 2"},
        {20, "Daily 北京& Page 2"},  // the name loses letters, never half of one
        {13, "Daily  Page 2"},
        {10, "Dai Page 2"},  // then the head
        {2, " Page 2"},      // the tail stays whole even past the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(FitTitle(head, name, " Page 2", [&](std::string_view t) { return ByteWidth(t) > c.room; }), c.title);
    }
    // A name written right to left is cut first, then isolated, so its marks always pair up.
    const auto marksFree = [](double room) {
        return [room](std::string_view t) {
            std::string bare(t);
            for (const char* mark : {"\u2068", "\u2069"})
                for (std::size_t at; (at = bare.find(mark)) != std::string::npos;) bare.erase(at, 3);
            return ByteWidth(bare) > room;
        };
    };
    EXPECT_EQ(FitTitle("", "שרה כהן", " VELTRANO", marksFree(40)), "\u2068שרה כהן\u2069 VELTRANO");
    EXPECT_EQ(FitTitle("", "שרה כהן", " VELTRANO", marksFree(15)), "\u2068שרה\u2069 VELTRANO");
}

// A head cut before a tail that stays whole, by whole characters whatever the script, down to the
// least number of characters asked for.
TEST(Utf8TextTest, FitHeadCutsTheHeadByWholeCharacters) {
    struct Case {
        std::string head;
        std::string tail;
        std::size_t least;
        double room;  // in bytes
        std::string fitted;
    };
    const Case cases[] = {
        {"山田太郎", "/鈴木", 1, 13, "山田/鈴木"},  // 13 bytes: two letters of 3 and the tail of 7
        {"山田太郎", "/鈴木", 1, 12, "山/鈴木"},
        {"山田太郎", "/鈴木", 1, 0, "山/鈴木"},  // the least is kept past the room
        {"מחלקה", "", 1, 7, "מחל"},              // two bytes a letter
        {"𠀋𠀋𠀋", "", 0, 9, "𠀋𠀋"},            // four bytes a letter, outside the basic plane
        {"𠀋𠀋𠀋", "", 0, 3, ""},
        {"abc", "", 2, 0, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitted);
        EXPECT_EQ(FitHead(c.head, c.tail, c.least, [&](std::string_view t) { return ByteWidth(t) > c.room; }),
                  c.fitted);
    }
}

}  // namespace
}  // namespace veltrano
