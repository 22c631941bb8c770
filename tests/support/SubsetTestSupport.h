#pragma once
// A fresh database for the tests of subsets, options, request links, pair rules and date ranges,
// with small builders for the call types and people they need (the columns they leave out stay
// empty).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "store/DataStore.h"
#include "support/StoreBuilders.h"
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
        InsertCallTypeRow(store.dbMain, {.ctid = c.ctid,
                                         .name = c.name,
                                         .active = c.active,
                                         .night = c.night,
                                         .subset = c.subset,
                                         .timeLimited = c.timeLimited,
                                         .priority = c.priority});
    }
    void addPerson(int id, const std::string& name, const std::string& temporary = "N") {
        InsertPersonRow(store.dbMain, {.id = id, .name = name, .active = 1, .temporary = temporary});
    }
    void exec(const std::string& sql) { ExecSql(store.dbMain, sql); }
    std::int64_t count(const std::string& sql) { return QueryCount(store.dbMain, sql); }

    StoreFixture fixture;
    DataStore& store = fixture.store();
};

}  // namespace veltrano::test
