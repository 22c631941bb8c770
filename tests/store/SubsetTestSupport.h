#pragma once
// A fresh database for the tests of subsets, options, request links, pair rules and date ranges,
// with small builders for the call types and people they need (the columns they leave out stay
// empty).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "store/DataStore.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

class SetupTablesTest : public ::testing::Test {
protected:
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
        ASSERT_TRUE(
            store.dbMain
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

    StoreFixture fixture;
    DataStore& store = fixture.store();
};

}  // namespace veltrano::test
