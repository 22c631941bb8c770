/*
 * Tests the text forms of an export: conversion to Windows-1252, the spreadsheet file's choice of
 * encoding and its quoting, HTML escaping and cell padding, the role each month plays in a
 * multi-month HTML request, and the guard that keeps user text from starting a spreadsheet
 * formula. ReadCsv and ReadBack turn written bytes back into UTF-8 cells, so the checks can
 * compare stored names with what a reader of the file would get. The unit checks call
 * ToWindows1252, CsvBytes, HtmlRoleOf and HtmlBytes directly on one-cell or one-row grids. The
 * other tests write whole months through ExportMonthFixture and read the files back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/export/ExportFixture.h"
#include "reports/export/ExportText.h"
#include "reports/export/TextEncoding.h"

namespace veltrano {
namespace {

using Grid = std::vector<std::vector<std::string>>;

// A strict RFC 4180 reader: quoted or bare fields, "" inside quotes, CRLF after every record.
Grid ReadCsv(const std::string& bytes) {
    Grid records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Inside quotes, a doubled quote yields one quote and a lone quote ends the field; commas
        // and CR bytes there stay in the field.
        if (bytes[i] == '"') {
            ++i;
            while (i < bytes.size()) {
                if (bytes[i] == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (bytes[i] == '"') {
                    ++i;
                    break;
                } else {
                    field += bytes[i++];
                }
            }
        } else {
            while (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\r') field += bytes[i++];
        }
        record.push_back(field);
        field.clear();
        // After each field, a comma continues the record and anything else must be CRLF. Text
        // after a closing quote, or a last record with no CRLF, fails the expectation, and the two
        // bytes are skipped anyway so that parsing goes on.
        if (i < bytes.size() && bytes[i] == ',') {
            ++i;
        } else {
            EXPECT_EQ(bytes.substr(i, 2), "\r\n") << "at byte " << i;
            i += 2;
            records.push_back(record);
            record.clear();
        }
    }
    return records;
}

// A spreadsheet file's text as UTF-8, read through the file's own encoding: UTF-8 after a
// byte-order mark, else Windows-1252 (the test's names use only its Latin-1 range there).
std::string ReadBack(const std::string& bytes) {
    const std::string bom = "\xEF\xBB\xBF";
    // After the mark the bytes are already UTF-8 and come back unchanged.
    if (bytes.rfind(bom, 0) == 0) return bytes.substr(bom.size());
    std::string out;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Windows-1252 differs from Latin-1 only in bytes 0x80 to 0x9F, which this reader does not
        // map.
        EXPECT_FALSE(b >= 0x80 && b < 0xA0) << "byte " << int{b} << " outside the test's range";
        if (b < 0x80) {
            out += ch;
        } else {
            // Maps a Latin-1 byte to two UTF-8 bytes; for example 0xE9 gives 0xC0 | 3 = 0xC3 and
            // 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// The single-byte forms, and the spreadsheet file of a one-cell grid: Windows-1252 while every
// character fits it, else UTF-8 after a byte-order mark, so that no name is lost to "?".
TEST(ExportText, Windows1252Conversion) {
    struct Case {
        std::string utf8;
        std::string singleByte;
        std::string html;
        std::string csvFile;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // Each case gives the UTF-8 input, the "?" form, the HTML form and the one-cell spreadsheet
    // file. A valid character outside Windows-1252 becomes one "?" or one decimal reference and
    // pushes the file to UTF-8. A C1 control or a broken sequence becomes one "?" per bad byte in
    // every form (three for the surrogate) and does not by itself switch the file.
    const Case cases[] = {
        {"Plain, ASCII ~", "Plain, ASCII ~", "Plain, ASCII ~", "\"Plain, ASCII ~\"\r\n"},
        {"\xC3\xA9t\xC3\xA9 \xC2\xA0\xC3\xBF", "\xE9t\xE9 \xA0\xFF", "\xE9t\xE9 \xA0\xFF",
         "\"\xE9t\xE9 \xA0\xFF\"\r\n"},
        {"\xE2\x82\xAC \xE2\x80\x94 \xC5\xB8", "\x80 \x97 \x9F", "\x80 \x97 \x9F", "\"\x80 \x97 \x9F\"\r\n"},
        {"Jovanovi\xC4\x87", "Jovanovi?", "Jovanovi&#263;", bom + "\"Jovanovi\xC4\x87\"\r\n"},
        {"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D", "???", "&#26446;&#23567;&#40845;",
         bom + "\"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D\"\r\n"},
        {"\xF0\x9F\x98\x80!", "?!", "&#128512;!", bom + "\"\xF0\x9F\x98\x80!\"\r\n"},
        {"\xC2\x85", "?", "?", "\"?\"\r\n"},  // a C1 control
        {"a\xC3"
         "b",
         "a?b", "a?b", "\"a?b\"\r\n"},                  // a cut sequence
        {"\xE9\xA0", "??", "??", "\"??\"\r\n"},         // Latin-1 bytes, not UTF-8
        {"\xED\xA0\x80", "???", "???", "\"???\"\r\n"},  // a surrogate
        {"\xC0\xAF", "??", "??", "\"??\"\r\n"},         // an overlong "/"
        // In a UTF-8 file the C1 control and the broken byte stay "?" as in the single-byte form.
        {"\xC4\x87\xC2\x85\xE9", "???", "&#263;??", bom + "\"\xC4\x87??\"\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToWindows1252(c.utf8, Unmappable::QuestionMark), c.singleByte) << c.utf8;
        EXPECT_EQ(ToWindows1252(c.utf8, Unmappable::CharacterReference), c.html) << c.utf8;
        ExportGrid grid;
        // Bounds run from 0 to 1 on both axes, but only cell (1, 1) is set, and the expected file
        // holds just that one cell.
        grid.sExportGrid.redim({Bounds{0, 1}, Bounds{0, 1}});
        grid.sExportGrid(1, 1) = c.utf8;
        EXPECT_EQ(CsvBytes(grid, ExportAxis::X), c.csvFile) << c.utf8;
    }
}

TEST(ExportText, HtmlRoleOfEachMonthOfARequest) {
    struct Case {
        int month, year, firstMonth, firstYear, count;
        HtmlRole role;
    };
    // A month's offset is (year - firstYear) × 12 + (month - firstMonth). January 2010 from
    // November 2009 is 2, the last of three, but with a count of two it is still expected as
    // Middle. December 2011 from January 2010 is 23, the last of 24.
    const Case cases[] = {
        {9, 2009, 9, 2009, 1, HtmlRole::Single},   {11, 2009, 11, 2009, 3, HtmlRole::First},
        {12, 2009, 11, 2009, 3, HtmlRole::Middle}, {1, 2010, 11, 2009, 3, HtmlRole::Last},
        {1, 2010, 11, 2009, 2, HtmlRole::Middle},  {12, 2011, 1, 2010, 24, HtmlRole::Last},
        {12, 2010, 1, 2010, 24, HtmlRole::Middle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlRoleOf(c.month, c.year, c.firstMonth, c.firstYear, c.count), c.role) << c.month << "/" << c.year;
}

// A name holding every character that needs care goes through both files whole.
TEST(ExportText, AwkwardNameSurvivesBothFiles) {
    // The group name carries an ampersand and angle brackets, so the escaping of the title and
    // heading is checked too.
    test::ExportMonthFixture fx("Tom & <Jerry>");
    const std::string name = "Ann \"Q\", &<b>\xC3\xA9";
    fx.type(1, "Night", true, 1);
    fx.month.person(1, name);
    fx.month.logRow(3, 1, "4           ");

    fx.setMonth(2009, 9);
    fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    const Grid csv = ReadCsv(fx.file("2009_9_People.csv"));
    // Five header rows plus one person row; each record has 31 fields, the label plus 30 days.
    ASSERT_EQ(csv.size(), 6u);
    for (const auto& record : csv) EXPECT_EQ(record.size(), 31u);
    // The quotes and the comma come back through the quoted field, and é comes back as one byte
    // because the name fits Windows-1252.
    EXPECT_EQ(csv[5][0], "Ann \"Q\", &<b>\xE9");
    EXPECT_EQ(csv[5][3], "Vacation");
    EXPECT_EQ(csv[3][1], "Tue");

    fx.write(ExportKind::CallTypes, ExportOutput::HTML, "y");
    const std::string page = fx.file("2009_9_CallTypes.html");
    const std::string shown = "Ann &quot;Q&quot;, &amp;&lt;b&gt;\xE9";  // 34 bytes: eight blanks follow
    // The 34 escaped bytes are padded to 42, the next multiple of 14.
    EXPECT_NE(page.find("\r\n" + shown + std::string(8, ' ') + "</FONT></TD>\r\n"), std::string::npos);
    // The raw tag never appears, so the name was escaped everywhere on the page.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>Tom &amp; &lt;Jerry&gt; September 2009 pre-schedule</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("<FONT SIZE=+1>Tom &amp; &lt;Jerry&gt;&nbsp&nbsp&nbsp&nbspSeptember"), std::string::npos);
}

TEST(ExportText, HtmlCellsPadToTheNextFourteenBytes) {
    ExportGrid grid;
    // One row of four cells, at columns 1 to 4.
    grid.sExportGrid.redim({Bounds{0, 4}, Bounds{0, 1}});
    grid.sExportGrid(1, 1) = "";
    grid.sExportGrid(2, 1) = "Fourteen Chars";
    grid.sExportGrid(3, 1) = "Jovanovi\xC4\x87";  // written as 14 bytes
    grid.sExportGrid(4, 1) = "Thirteen char";
    HtmlSection s;
    s.axis = ExportAxis::X;
    s.role = HtmlRole::Middle;
    const std::string page = HtmlBytes(grid, s);
    // Padding always adds at least one blank, up to the next multiple of 14: 13 bytes get 1 blank
    // and 14 bytes get 14 more. An empty cell becomes &nbsp, 5 bytes, plus 9 blanks.
    for (const std::string& cell : {std::string("&nbsp") + std::string(9, ' '), "Fourteen Chars" + std::string(14, ' '),
                                    "Jovanovi&#263;" + std::string(14, ' '), std::string("Thirteen char ")})
        EXPECT_NE(page.find("\r\n" + cell + "</FONT></TD>\r\n"), std::string::npos) << cell;
    // A Middle page starts directly with its body and has no head.
    EXPECT_EQ(page.rfind("<BODY>\r\n", 0), 0u);
}

// A month whose people and day-work type carry names a spreadsheet would run as formulas.
class FormulaNames : public ::testing::Test {
protected:
    struct Name {
        std::string stored;
        std::string read;  // what the spreadsheet file holds
    };
    // A leading =, +, @, - or tab gains an apostrophe, while an = later in the name is left alone.
    // The last name is read back as its single Windows-1252 byte because the file stays
    // single-byte.
    const std::vector<Name> names{
        {"=5*5", "'=5*5"},
        {"+1", "'+1"},
        {"@x", "'@x"},
        {"-y", "'-y"},
        {"\tTab", "'\tTab"},
        {"Ann \"Q\", =B", "Ann \"Q\", =B"},
        {"Zo\xC3\xAB", "Zo\xEB"},
    };
    test::ExportMonthFixture fx;

    void SetUp() override {
        fx.type(1, "Night", true, 1);
        // A day-work type whose name a spreadsheet would run as a formula.
        fx.type(2, "=HYPERLINK(\"x\")", false, 2);
        // Person i + 1 gets names[i] and a monthly statistic row; the reload comes after all of
        // them and before the calls.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int id = static_cast<int>(i) + 1;
            fx.month.person(id, names[i].stored);
            fx.month.monthStat(id);
        }
        fx.month.reload();
        // Person i + 1 takes Night on day i + 1, so by person the Night cell sits in column i + 1,
        // and by call type day i + 1 shows that person.
        for (std::size_t i = 0; i < names.size(); ++i)
            fx.month.call(static_cast<int>(i) + 1, 1, static_cast<int>(i) + 1);
        // The formula-named type goes on day 20 to person 1, whose stored name is also
        // formula-like.
        fx.month.call(20, 2, 1);
        fx.setMonth(2009, 9);
    }
};

TEST_F(FormulaNames, UserTextNeverStartsAFormulaInTheSpreadsheetFile) {
    fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    const Grid people = ReadCsv(fx.file("2009_9_People.csv"));
    // Five header rows plus one row per name.
    ASSERT_EQ(people.size(), 5 + names.size());
    // The header rows stand as the program writes them.
    EXPECT_EQ(people[0][0], "Year");
    EXPECT_EQ(people[2][1], "1");
    EXPECT_EQ(people[3][1], "Tue");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // People sort by name; find each person's row by its first day's call.
        bool found = false;
        for (std::size_t r = 5; r < people.size(); ++r) {
            if (people[r][0] != names[i].read) continue;
            found = true;
            EXPECT_EQ(people[r][i + 1], "Night") << names[i].stored;
        }
        EXPECT_TRUE(found) << names[i].stored;
    }
    bool typeSeen = false;
    for (const auto& record : people)
        for (const std::string& cell : record) typeSeen |= cell == "'=HYPERLINK(\"x\")";
    EXPECT_TRUE(typeSeen);

    // By call type the names stand in the day cells, the type in the row labels.
    fx.write(ExportKind::CallTypes, ExportOutput::Spreadsheet, "y");
    const Grid types = ReadCsv(fx.file("2009_9_CallTypes.csv"));
    // On the Y axis the file holds a header record plus one record per day.
    ASSERT_EQ(types.size(), 31u);
    EXPECT_EQ(types[0], (std::vector<std::string>{"Year", "Month", "Day", "Day of week", "Holiday", "Night",
                                                  "'=HYPERLINK(\"x\")"}));
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(types[i + 1][5], names[i].read) << names[i].stored;
    // Record 20 is day 20, and column 6 holds the day-work type, filled with person 1's guarded
    // name.
    EXPECT_EQ(types[20][6], "'=5*5");
    for (const auto& record : types)
        for (const std::string& cell : record)
            EXPECT_TRUE(cell.empty() || std::string("=+-@\t\r").find(cell.front()) == std::string::npos) << cell;

    // The HTML page is no spreadsheet: its names stand as stored.
    fx.write(ExportKind::CallTypes, ExportOutput::HTML, "y");
    const std::string page = fx.file("2009_9_CallTypes.html");
    // On the page the name stands unguarded, followed by its first padding blank.
    EXPECT_NE(page.find("\r\n=5*5 "), std::string::npos);
    EXPECT_EQ(page.find("'=5*5"), std::string::npos);
}

// Every name comes back whole through the file's own encoding, and the "'" stands only before the
// names a spreadsheet would run; files whose names all fit Windows-1252 stay single-byte.
TEST(ExportText, NamesComeBackWholeInEitherEncoding) {
    struct Name {
        std::string stored;
        std::string read;
    };
    // The read forms are UTF-8, because ReadBack turns either encoding into UTF-8, so the Latin
    // name comes back exactly as stored.
    const std::vector<Name> latin{
        {"=5*5", "'=5*5"},           {"+1", "'+1"}, {"@x", "'@x"}, {"-y", "'-y"}, {"Ann \"Q\", B", "Ann \"Q\", B"},
        {"Zo\xC3\xAB", "Zo\xC3\xAB"}};
    std::vector<Name> wide = latin;
    wide.push_back({"\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D", "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D"});
    wide.push_back({"Jovanovi\xC4\x87", "Jovanovi\xC4\x87"});
    // The first pass has only names that fit Windows-1252 and expects no byte-order mark; the
    // second adds two names outside it and expects one.
    for (const auto& [names, utf8] : {std::pair{latin, false}, std::pair{wide, true}}) {
        test::ExportMonthFixture fx;
        fx.type(1, "Night", true, 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            fx.month.person(static_cast<int>(i) + 1, names[i].stored);
            fx.month.monthStat(static_cast<int>(i) + 1);
        }
        fx.month.reload();
        for (std::size_t i = 0; i < names.size(); ++i)
            fx.month.call(static_cast<int>(i) + 1, 1, static_cast<int>(i) + 1);
        fx.setMonth(2009, 9);

        fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
        const std::string peopleBytes = fx.file("2009_9_People.csv");
        EXPECT_EQ(peopleBytes.rfind("\xEF\xBB\xBF", 0) == 0, utf8);
        const Grid people = ReadCsv(ReadBack(peopleBytes));
        fx.write(ExportKind::CallTypes, ExportOutput::Spreadsheet, "y");
        const std::string typeBytes = fx.file("2009_9_CallTypes.csv");
        EXPECT_EQ(typeBytes.rfind("\xEF\xBB\xBF", 0) == 0, utf8);
        const Grid types = ReadCsv(ReadBack(typeBytes));

        ASSERT_EQ(people.size(), 5 + names.size());
        ASSERT_EQ(types.size(), 31u);
        EXPECT_EQ(types[0][5], "Night");
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto row =
                std::find_if(people.begin() + 5, people.end(), [&](const auto& r) { return r[0] == names[i].read; });
            ASSERT_NE(row, people.end()) << names[i].stored;
            EXPECT_EQ((*row)[i + 1], "Night") << names[i].stored;
            EXPECT_EQ(types[i + 1][5], names[i].read) << names[i].stored;
        }
    }
}

}  // namespace
}  // namespace veltrano
