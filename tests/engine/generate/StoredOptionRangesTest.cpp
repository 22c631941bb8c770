// Options as a restored or older file may hold them: every numeric option the scheduling load
// reads, stored far below, just outside and far above what the windows offer, and a small month
// run from the loaded options without an exception.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>

#include "engine/ModelTestSupport.h"
#include "engine/generate/GenerationRun.h"
#include "engine/run/RunRig.h"
#include "store/setup/SchedulingOptions.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {
namespace {

struct StoredOption {
    const char* name;
    int location;
    int item;
    int justAbove;  // the first value above what the windows offer
};

// Location 1 items 2 and 11 are general settings the scheduling load reads as well.
constexpr StoredOption kStoredOptions[] = {
    {"nDaysOffNightCall", 1, 2, 5}, {"nOnlyOneSubsetPerDay", 1, 11, 2},
    {"nAutoSpaceLevel", 9, 4, 3},   {"nSpaceWeekends", 9, 5, 3},
    {"nIncreaseMaxDays", 9, 6, 5},  {"nMaxNCMonth", 9, 7, 32},
    {"nWESpacingOffset", 9, 12, 5}, {"nBiasAgainstMultipleSubsets", 9, 13, 2},
};

// A month with weekend night calls, day work with a subset type handed to its holder, and a
// person whose night maximum the increase of maximum days raises.
void OptionRangeMonth(GroupBuilder& b) {
    auto office = DayWorkType(3, "OFFICE");
    office.Subset = 1;
    b.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "CLINIC")).callType(office);
    b.subset(3, 0, 1).subset(3, 2, 1);
    for (int p = 1; p <= 5; ++p) {
        auto person = NamedPerson(p, "P" + std::to_string(p));
        if (p == 1) person.settings[1] = PersonCallTypeSetting{1, 1, 4, 100};
        b.person(person);
    }
}

void StoreOptionRow(DataStore& ds, int location, int item, std::int64_t value) {
    const std::string where = "LocationID = " + std::to_string(location) + " AND ItemID = " + std::to_string(item);
    ASSERT_TRUE(ds.dbMain.exec("DELETE FROM GeneralData WHERE " + where));
    ASSERT_TRUE(ds.dbMain.exec("INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (" +
                               std::to_string(location) + ", " + std::to_string(item) + ", " + std::to_string(value) +
                               ")"));
}

TEST(StoredOptionRanges, NoStoredOptionValueMakesARunThrow) {
    GroupBuilder b{2024, 9};
    OptionRangeMonth(b);
    b.load();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    DataStore& ds = b.store();
    // The weekend options that widen the spacing: Fridays in it, weekend day work spaced as nights.
    StoreOptionRow(ds, 9, 9, 1);
    StoreOptionRow(ds, 9, 11, 1);
    for (const StoredOption& option : kStoredOptions) {
        for (const std::int64_t value :
             {std::int64_t{-32768}, std::int64_t{-1}, std::int64_t{option.justAbove}, std::int64_t{2147483647}}) {
            SCOPED_TRACE(std::string(option.name) + " = " + std::to_string(value));
            StoreOptionRow(ds, option.location, option.item, value);
            ASSERT_TRUE(LoadSchedulingOptions(ds));
            ASSERT_TRUE(ds.options.bIncludeFridays && ds.options.bSpaceWEDay);
            SessionRig run(ds);
            ScriptedQuestions questions;
            try {
                auto made = StartScheduling(run.session, questions);
                ASSERT_TRUE(made) << made.error().text;
                EXPECT_TRUE(*made);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the run threw: " << e.what();
            }
        }
        // The next option starts from this one's default again.
        ASSERT_TRUE(ds.dbMain.exec("DELETE FROM GeneralData WHERE LocationID = " + std::to_string(option.location) +
                                   " AND ItemID = " + std::to_string(option.item)));
    }
}

}  // namespace
}  // namespace veltrano::test
