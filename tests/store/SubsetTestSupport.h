#pragma once
// A fresh database for the tests of subsets, options, request links, pair rules and date ranges,
// with small builders for the call types and people they need.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "support/TempDir.h"

namespace veltrano::test {

class SetupTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = Db::open(dir.file("VDb.mdb"), "", OpenMode::Create);
        ASSERT_TRUE(db) << db.error().text;
        store.dbMain = std::move(*db);
        ASSERT_TRUE(store.dbMain.exec(
            "CREATE TABLE CallTypeData (CTID INTEGER, CTName STRING, CWActive INTEGER, CWCall Integer, "
            "Priority Integer, Subset integer, TimeLimited integer);"
            "CREATE TABLE PeopleData (PersonID INTEGER, Person STRING, PActive INTEGER, \"Temporary\" String);"
            "CREATE TABLE GeneralData (LocationID Integer, ItemID Integer, NumericData Double, StringData String, "
            "DateData Date, Comment String);"
            "CREATE TABLE Subsets (SubsetCallID INTEGER, SetCallID INTEGER, \"Option\" Integer);"
            "CREATE TABLE SpecialLinks (LinkID Integer, ReferenceCallID Integer, LinkedCallID Integer, "
            "ReferenceCallDayOfWeek Integer, LinkVector Integer, Bidirectional Integer, \"Default\" Integer, "
            "DoNotViolateSpacing Integer, LinkWithManualAssignment Integer, SourceLinkHoliday Integer, "
            "DestinationLinkHoliday Integer);"
            "CREATE TABLE SpecialLinks_People (LinkID Integer, PersonID Integer);"
            "CREATE TABLE AlwaysOrNeverAssign (PersonID Integer, CTID Integer, Holiday0_Day1to7 Integer, "
            "Always1_Never2_NeverNotEligible3 Integer, Occurrence_of_Day String);"
            "CREATE TABLE NotSameNight (PersonID_One Integer, PersonID_Two Integer);"
            "CREATE TABLE NotSameDayOrNight (PersonID_One Integer, PersonID_Two Integer);"
            "CREATE TABLE CompatibleCallTypes (DAYCTID INTEGER, NIGHTCTID INTEGER, COMPATIBLE INTEGER);"
            "CREATE TABLE TemporaryPeopleDates (PersonID Integer, StartDate Date, EndDate Date, EntryDate DateTime);"
            "CREATE TABLE CallTypeDates (CTID Integer, StartDate Date, EndDate Date, EntryDate DateTime);"));
    }

    struct CallType {
        int ctid;
        std::string name;
        int active = 1;
        int night = 1;
        int subset = 0;
        int priority = 1;
        int timeLimited = 0;
    };
    void addCallType(const CallType& c) {
        ASSERT_TRUE(store.dbMain
                        .prepare("INSERT INTO CallTypeData (CTID, CTName, CWActive, CWCall, Priority, Subset, "
                                 "TimeLimited) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                        .bind(1, c.ctid)
                        .bind(2, c.name)
                        .bind(3, c.active)
                        .bind(4, c.night)
                        .bind(5, c.priority)
                        .bind(6, c.subset)
                        .bind(7, c.timeLimited)
                        .run());
    }
    void addPerson(int id, const std::string& name, const std::string& temporary = "N") {
        ASSERT_TRUE(store.dbMain
                        .prepare("INSERT INTO PeopleData (PersonID, Person, PActive, \"Temporary\") VALUES (?1, ?2, 1, ?3)")
                        .bind(1, id)
                        .bind(2, name)
                        .bind(3, temporary)
                        .run());
    }
    void exec(const std::string& sql) { ASSERT_TRUE(store.dbMain.exec(sql)) << sql; }
    std::int64_t count(const std::string& sql) {
        auto r = QueryInt(store.dbMain, sql);
        EXPECT_TRUE(r);
        return r && *r ? **r : -1;
    }

    TempDir dir;
    DataStore store;
};

}  // namespace veltrano::test
