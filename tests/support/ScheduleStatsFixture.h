#pragma once
// Small builders over a fresh database for the schedule and statistics tests: people, call types,
// Call rows and statistics rows put in directly, and read back by plain queries.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/Clock.h"
#include "store/db/SqlDates.h"
#include "store/statistics/StatisticsArray.h"
#include "support/StoreBuilders.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

// A statistics column and its value, for the rows the tests put in.
using StatValue = std::pair<const char*, double>;

class ScheduleStatsTest : public ::testing::Test {
protected:
    StoreFixture fx;
    Db& db = fx.db();
    DataStore& ds = fx.store();
    FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};

    void exec(const std::string& sql) { ExecSql(db, sql); }

    void person(int id, const std::string& name, int active = 1) {
        InsertPersonRow(db, {.id = id, .name = name, .active = active});
    }
    void callType(int id, int active = 1, int night = 1, int subset = 0, int group = 0) {
        InsertCallTypeRow(db, {.ctid = id,
                               .name = "TYPE " + std::to_string(id),
                               .active = active,
                               .night = night,
                               .group = group,
                               .subset = subset});
    }
    void call(Ymd date, int ctid, int personId, int valid = 1, int holiday = 0) {
        ASSERT_TRUE(db.prepare("INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid, EntryDate)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, '2009-01-01 00:00:00')")
                        .bind(1, FormatSqlDate(date))
                        .bind(2, ctid)
                        .bind(3, personId)
                        .bind(4, holiday)
                        .bind(5, valid)
                        .run());
    }
    // A row of a cumulative table (CallStat / GroupCallStat, key CTID / GroupID).
    void cumRow(const char* table, int key, int personId, std::initializer_list<StatValue> values, int valid = 1) {
        row(table, key, personId, values, valid, 0, 0);
    }
    // A row of a monthly table (MonthStat / GroupMonthStat).
    void monthRow(const char* table, int key, int personId, int year, int month,
                  std::initializer_list<StatValue> values, int valid = 1) {
        row(table, key, personId, values, valid, year, month);
    }

    std::int64_t count(const std::string& sql) { return QueryCount(db, sql); }
    double real(const std::string& sql) {
        auto st = db.prepare(sql);
        auto r = st.step();
        EXPECT_TRUE(r && *r == Step::Row) << sql;
        return r && *r == Step::Row ? st.dbl(0) : -1;
    }
    // Every row of a table as text, in rowid order: the whole state a fault test compares.
    std::string dump(const std::string& table) {
        auto st = db.prepare("SELECT * FROM " + table + " ORDER BY rowid");
        std::string out;
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) out += st.text(c) + "|";
            out += "\n";
        }
        return out;
    }

private:
    void row(const char* table, int key, int personId, std::initializer_list<StatValue> values, int valid, int year,
             int month) {
        const bool monthly = year != 0;
        const std::string keyCol = std::string(table).find("Group") == 0 ? "GroupID" : "CTID";
        std::string cols = keyCol + ", PersonID, DataValid", params = "?1, ?2, ?3";
        if (monthly) {
            cols += ", Year, Month, EntryDate";
            params += ", ?4, ?5, '2009-01-01 00:00:00'";
        }
        int n = 6;
        for (const auto& v : values) {
            cols += std::string(", ") + v.first;
            params += ", ?" + std::to_string(n++);
        }
        auto st = db.prepare(std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + params + ")");
        st.bind(1, key).bind(2, personId).bind(3, valid);
        if (monthly) st.bind(4, year).bind(5, month);
        n = 6;
        for (const auto& v : values) st.bind(n++, v.second);
        ASSERT_TRUE(st.run()) << table;
    }
};

}  // namespace veltrano::test
