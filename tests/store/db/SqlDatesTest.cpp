/*
 * Checks the fixed text forms that dates take in the store, "YYYY-MM-DD" and "YYYY-MM-DD
 * HH:MM:SS": how they are formatted and parsed, that the machine's locale has no effect, and which
 * texts parsing refuses. It also checks MonthHasSchedule and MonthHasExcludedSchedule against Call
 * rows, where DataValid 1 counts for the first, 2 for the second and 0 for neither.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <vector>

#include "store/db/Db.h"
#include "store/db/SqlDates.h"
#include "support/StoreFixture.h"

namespace veltrano {
namespace {

TEST(FormatSqlDate, Forms) {
    struct Case {
        DateTime value;
        const char* date;
        const char* dateTime;
    };
    // Year 987 shows that the year is padded to four digits as "0987".
    const Case cases[] = {
        {{{2009, 3, 7}, 8, 5, 9}, "2009-03-07", "2009-03-07 08:05:09"},
        {{{2009, 3, 7}, 17, 45, 0}, "2009-03-07", "2009-03-07 17:45:00"},
        {{{2010, 12, 25}, 0, 0, 0}, "2010-12-25", "2010-12-25 00:00:00"},
        {{{2009, 1, 31}, 23, 59, 59}, "2009-01-31", "2009-01-31 23:59:59"},
        {{{2012, 2, 29}, 20, 0, 0}, "2012-02-29", "2012-02-29 20:00:00"},
        {{{987, 6, 1}, 0, 0, 0}, "0987-06-01", "0987-06-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSqlDate(c.value.date), c.date);
        EXPECT_EQ(FormatSqlDate(c.value), c.date);  // the time of day is left out
        EXPECT_EQ(FormatSqlDateTime(c.value), c.dateTime);
        EXPECT_EQ(ParseSqlDate(c.date), c.value.date);
        // Each form must parse back to the value it came from.
        EXPECT_EQ(ParseSqlDateTime(c.dateTime), c.value);
    }
}

TEST(FormatSqlDate, IgnoresTheMachinesLocale) {
    // Copied into a string because the pointer setlocale returns may be overwritten by its next
    // call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "en_GB.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
        // Locales not installed on the machine are skipped rather than failed.
        if (!std::setlocale(LC_ALL, name)) continue;
        EXPECT_EQ(FormatSqlDateTime({{2009, 3, 7}, 17, 45, 0}), "2009-03-07 17:45:00") << name;
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ParseSqlDate, RefusesTextThatIsNoDate) {
    // Refused texts include 2009-02-29, since 2009 is not a leap year, single-digit fields, hour
    // 24, missing seconds and trailing characters.
    for (const char* text : {"", "2009-3-7", "03/07/2009", "2009-02-29", "2009-13-01", "2009-00-10", "2009-03-07x",
                             "2009-03-07 24:00:00", "2009-03-07 08:05", "abcd-ef-gh"}) {
        EXPECT_FALSE(ParseSqlDateTime(text)) << text;
    }
    // ParseSqlDate accepts a full date-time and keeps the date; ParseSqlDateTime accepts a bare
    // date as midnight.
    EXPECT_EQ(ParseSqlDate("2009-03-07 08:05:09"), (Ymd{2009, 3, 7}));
    EXPECT_EQ(ParseSqlDateTime("2009-03-07"), (DateTime{{2009, 3, 7}, 0, 0, 0}));
}

struct CallRow {
    const char* date;
    int dataValid;
};

struct MonthCase {
    const char* what;
    int year, month;
    std::vector<CallRow> rows;
    bool hasSchedule, hasExcluded;
};

TEST(MonthHasSchedule, LooksForCurrentRowsOfTheirVersionWithinTheMonth) {
    const MonthCase cases[] = {
        {"no rows", 2009, 3, {}, false, false},
        {"superseded rows only", 2009, 3, {{"2009-03-01", 0}, {"2009-03-31", 0}}, false, false},
        {"current row on the first day", 2009, 3, {{"2009-03-01", 1}}, true, false},
        {"current row on the last day", 2009, 3, {{"2009-03-31", 1}}, true, false},
        {"Old Era row on the first day", 2009, 3, {{"2009-03-01", 2}}, false, true},
        {"Old Era row on the last day", 2009, 3, {{"2009-03-31", 2}}, false, true},
        {"both versions", 2009, 3, {{"2009-03-15", 2}, {"2009-03-16", 1}}, true, true},
        {"rows of the neighbouring days", 2009, 3, {{"2009-02-28", 1}, {"2009-04-01", 2}}, false, false},
        {"a row with a time of day on the last day", 2009, 3, {{"2009-03-31 10:00:00", 1}}, true, false},
        {"February of a leap year to the 29th", 2012, 2, {{"2012-02-29", 1}}, true, false},
        {"February 2011 ends on the 28th", 2011, 2, {{"2011-03-01", 1}}, false, false},
        {"February 2011 holds the 28th", 2011, 2, {{"2011-02-28", 2}}, false, true},
        {"December reaches into the next year", 2009, 12, {{"2009-12-31", 2}, {"2010-01-01", 1}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case keeps one case's rows from reaching the next.
        test::StoreFixture f;
        for (const auto& r : c.rows)
            ASSERT_TRUE(
                f.db()
                    .prepare("INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid) VALUES (?1, 1, 1, 0, ?2)")
                    .bind(1, r.date)
                    .bind(2, r.dataValid)
                    .run());
        auto has = MonthHasSchedule(f.db(), c.year, c.month);
        auto excluded = MonthHasExcludedSchedule(f.db(), c.year, c.month);
        // Both queries must succeed before their values are read.
        ASSERT_TRUE(has && excluded);
        EXPECT_EQ(*has, c.hasSchedule);
        EXPECT_EQ(*excluded, c.hasExcluded);
    }
}

}  // namespace
}  // namespace veltrano
