/*
 * Tests of the Db wrapper: that it runs on SQLCipher, that values are bound and not spliced into
 * SQL, which error numbers failed opens carry, that key probing stays quiet, exclusive locking,
 * and Transaction rollback and savepoint nesting.
 */
#include "store/db/Db.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace veltrano {
namespace {

TEST(Db, RunsOnSqlCipher) {
    test::TempDir dir;
    auto db = Db::open(dir.file("a.db"), "", OpenMode::Create);
    ASSERT_TRUE(db) << db.error().text;
    EXPECT_FALSE(db->cipherVersion().empty());
}

TEST(Db, ValuesAreBoundNeverSpliced) {
    test::TempDir dir;
    auto db = Db::open(dir.file("a.db"), "", OpenMode::Create);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TABLE t (a TEXT, b INTEGER)"));
    // The quote would end a string literal if the value were spliced into the SQL; reading back
    // the exact text shows it was bound.
    const std::string evil = "x'); DROP TABLE t; --";
    ASSERT_TRUE(db->prepare("INSERT INTO t VALUES (?1, ?2)").bind(1, evil).bind(2, 7).run());
    auto st = db->prepare("SELECT a, b FROM t");
    ASSERT_EQ(*st.step(), Step::Row);
    EXPECT_EQ(st.text(0), evil);
    EXPECT_EQ(st.int32(1), 7);
}

TEST(Db, OpenErrorsCarryTheEngineNumbers) {
    test::TempDir dir;
    // ReadWrite does not create a missing file, so the open fails with kFileNotFound.
    auto missing = Db::open(dir.file("none.db"), "", OpenMode::ReadWrite);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().number, DbError::kFileNotFound);

    {
        auto db = Db::open(dir.file("k.db"), "secret", OpenMode::Create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE t (a)"));
    }
    auto wrong = Db::open(dir.file("k.db"), "other", OpenMode::ReadWrite);
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().number, DbError::kNotValidPassword);
    // An empty password on a keyed file counts as a wrong password.
    auto none = Db::open(dir.file("k.db"), "", OpenMode::ReadWrite);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().number, DbError::kNotValidPassword);
    EXPECT_TRUE(Db::open(dir.file("k.db"), "secret", OpenMode::ReadWrite));

    // A text file that is not a database reports the same number as a wrong key.
    std::ofstream(dir.file("junk.db")) << "this is not a database, only some text that is long enough";
    auto junk = Db::open(dir.file("junk.db"), "", OpenMode::ReadWrite);
    ASSERT_FALSE(junk);
    EXPECT_EQ(junk.error().number, DbError::kNotValidPassword);
}

TEST(Db, AKeyThatFailsLeavesNothingOnStandardErrorAndTheLogLevelAsItWas) {
    test::TempDir dir;
    {
        auto db = Db::open(dir.file("k.db"), "secret", OpenMode::Create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE t (a)"));
    }
    {
        auto db = Db::open(dir.file("plain.db"), "", OpenMode::Create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE t (a)"));
    }
    const struct {
        const char* name;
        const char* file;
        const char* password;
    } cases[] = {
        {"wrong password", "k.db", "other"},
        {"a password on a plain file", "plain.db", "other"},
        {"no password on a keyed file", "k.db", ""},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        auto opened = Db::open(dir.file(c.file), c.password, OpenMode::ReadWrite);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error().number, DbError::kNotValidPassword) << c.name;
        EXPECT_EQ(printed, "") << c.name;
    }
    // The library's own level is put back for everything after the probe.
    auto db = Db::open(dir.file("k.db"), "secret", OpenMode::ReadWrite);
    ASSERT_TRUE(db);
    // A level other than NONE after the probes shows that the level was not left off.
    auto level = db->prepare("PRAGMA cipher_log_level");
    ASSERT_EQ(*level.step(), Step::Row);
    EXPECT_NE(level.text(0), "NONE");
}

TEST(Db, ExclusiveOpenLocksOutASecondConnection) {
    test::TempDir dir;
    auto first = Db::open(dir.file("a.db"), "", OpenMode::Create);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->exec("CREATE TABLE t (a)"));
    // The second connection is refused with kLocked while the first is still open.
    auto second = Db::open(dir.file("a.db"), "", OpenMode::ReadWrite);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().number, DbError::kLocked);
}

TEST(Transaction, RollsBackUnlessCommittedAndNestsAsSavepoints) {
    test::TempDir dir;
    auto db = Db::open(dir.file("a.db"), "", OpenMode::Create);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TABLE t (a INTEGER)"));
    {
        Transaction tx(*db);
        ASSERT_TRUE(db->prepare("INSERT INTO t VALUES (1)").run());
    }  // no commit
    EXPECT_EQ(*QueryInt(*db, "SELECT count(*) FROM t").value(), 0);
    {
        Transaction outer(*db);
        ASSERT_TRUE(db->prepare("INSERT INTO t VALUES (1)").run());
        {
            Transaction inner(*db);
            ASSERT_TRUE(db->prepare("INSERT INTO t VALUES (2)").run());
        }  // inner rolled back alone
        {
            Transaction inner(*db);
            ASSERT_TRUE(db->prepare("INSERT INTO t VALUES (3)").run());
            ASSERT_TRUE(inner.commit());
        }
        ASSERT_TRUE(outer.commit());
    }
    // Only 1 and 3 remain, giving 4; the uncommitted inner savepoint discarded 2 without undoing
    // the outer insert.
    EXPECT_EQ(*QueryInt(*db, "SELECT sum(a) FROM t").value(), 4);
    // All Transactions ended, so none is left open on the connection.
    EXPECT_FALSE(db->inTransaction());
}

}  // namespace
}  // namespace veltrano
