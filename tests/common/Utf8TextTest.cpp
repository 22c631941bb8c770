#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
        {"מחלקה", "", 1, 7, "מחל"},            // two bytes a letter
        {"𠀋𠀋𠀋", "", 0, 9, "𠀋𠀋"},        // four bytes a letter, outside the basic plane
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
