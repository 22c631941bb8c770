/*
 * Checks the creation and refusals done by OpenDatabaseFile. A missing file is created keyed with
 * the logon password, and a second opener of the same folder gets a lock error. Damaged, foreign
 * or unwritable cases are refused with messages that start "OPEN DATA BASE ERROR - ", leaving the
 * file byte for byte as it was and nothing new in the folder. AsOrdinaryUser lets the
 * unwritable-folder case hold even when the tests run as the superuser.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Schema.h"
#include "support/OldSchemaFiles.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& text, const std::string& start) {
    // rfind starting from position 0 can only match at the start, so this is a prefix test.
    return text.rfind(start, 0) == 0;
}

TEST(OpenDatabase, AMissingFileIsCreatedWithTheLogonPassword) {
    for (const char* logon : {"", "pw"}) {
        SCOPED_TRACE(std::string("logon '") + logon + "'");
        test::TempDir dir;
        DataStore store;
        store.folder = dir.path();
        // "stale" must be replaced: a new file takes the logon password as both the open password
        // and the prior one.
        store.sPriorPassword = "stale";
        store.sLogonPassword = logon;
        Status s = OpenDatabaseFile(store);
        ASSERT_TRUE(s) << s.error().text;
        EXPECT_EQ(store.sOpenPassword, logon);
        EXPECT_EQ(store.sPriorPassword, logon);
        EXPECT_EQ(*QueryInt(store.dbMain, "SELECT count(*) FROM sqlite_master WHERE type = 'table'").value(), 21);
        EXPECT_EQ(*ReadSchemaVersion(store.dbMain), 570);
        // One history row exists only when the logon password is not empty.
        EXPECT_EQ(*QueryInt(store.dbMain, "SELECT count(*) FROM GeneralData WHERE LocationID = 4").value(),
                  std::string(logon).empty() ? 0 : 1);
        // The folder afterwards holds the database file and nothing else.
        EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path()), {}),
                  std::vector<fs::path>{DatabasePath(store)});
    }
}

TEST(OpenDatabase, ASecondProgramGetsTheOpenError) {
    test::TempDir dir;
    DataStore first;
    first.folder = dir.path();
    ASSERT_TRUE(OpenDatabaseFile(first));
    // The second store uses the same folder in the same process. The first one's hold on it makes
    // this open fail with kLocked, while the first connection stays usable.
    DataStore second;
    second.folder = dir.path();
    Status s = OpenDatabaseFile(second);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, DbError::kLocked);
    EXPECT_TRUE(StartsWith(s.error().text, "OPEN DATA BASE ERROR - Could not use '")) << s.error().text;
    EXPECT_FALSE(second.dbMain.isOpen());
    EXPECT_EQ(*ReadSchemaVersion(first.dbMain), 570);
}

// Each file is refused with a clear text, left byte for byte as it was, and nothing is built beside it.
TEST(OpenDatabase, BadFilesAreRefusedAndKept) {
    static constexpr const char* kDamaged = "is damaged and cannot be used.";
    struct Case {
        const char* name;
        const char* password;
        std::function<void(const fs::path& folder)> make;
        const char* saying;
    };
    // Returns a maker that writes a version 570 file keyed with password and cuts it to half its
    // size.
    auto truncated = [](const char* password) {
        return [password](const fs::path& folder) {
            test::MakeOldVersionFile(folder, 570, password);
            fs::resize_file(folder / "VDb.mdb", fs::file_size(folder / "VDb.mdb") / 2);
        };
    };
    const Case cases[] = {
        {"text file", "",
         [](const fs::path& f) {
             std::ofstream(f / "VDb.mdb") << "Name,Shift\nAnn,Night\nBob,Day\n" << std::string(600, '-');
         },
         "may be damaged, or carry a password"},
        {"empty file", "", [](const fs::path& f) { std::ofstream(f / "VDb.mdb"); }, "is not a Veltrano database"},
        {"another program's database", "",
         [](const fs::path& f) {
             auto db = Db::open((f / "VDb.mdb").string(), "", OpenMode::Create);
             if (!db || !db->exec("CREATE TABLE Notes (a TEXT)")) throw std::runtime_error("notes");
         },
         "is not a Veltrano database"},
        {"truncated plain file", "", truncated(""), kDamaged},
        {"truncated encrypted file", "pw", truncated("pw"), kDamaged},
        {"a page overwritten", "",
         [](const fs::path& f) {
             test::MakeOldVersionFile(f, 570, "");
             std::string bytes = test::FileBytes(f / "VDb.mdb");
             // Page 12 of 4096 bytes is overwritten, so the file needs at least 16 such pages for
             // the damage to fall inside it.
             if (bytes.size() < 16 * 4096) throw std::runtime_error("small file");
             bytes.replace(12 * 4096, 4096, std::string(4096, '\x5a'));
             std::ofstream(f / "VDb.mdb", std::ios::binary | std::ios::trunc) << bytes;
         },
         kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        c.make(dir.path());
        DataStore store;
        store.folder = dir.path();
        // Prior and logon both equal the key the file was made with, so any refusal comes from the
        // file itself.
        store.sPriorPassword = store.sLogonPassword = c.password;
        const std::string before = test::FileBytes(DatabasePath(store));

        Status s = OpenDatabaseFile(store);
        ASSERT_FALSE(s);
        EXPECT_TRUE(StartsWith(s.error().text, "OPEN DATA BASE ERROR - ")) << s.error().text;
        EXPECT_NE(s.error().text.find(c.saying), std::string::npos) << s.error().text;
        if (std::string(c.saying) == kDamaged) {
            // In plain words, with where the dated backups are; none of the engine's own account.
            EXPECT_NE(s.error().text.find("backups of the database (the files Veltrano_DB_<date>_<time>.MDB) are in "
                                          "the folder '" + dir.path().string() + "'"),
                      std::string::npos) << s.error().text;
            EXPECT_EQ(s.error().text.find("***"), std::string::npos) << s.error().text;
            EXPECT_EQ(s.error().text.find("malformed"), std::string::npos) << s.error().text;
        }
        EXPECT_FALSE(store.dbMain.isOpen());
        EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);
        // A single entry in the folder means nothing was created beside the refused file.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
    }
}

// Runs `body` as an ordinary user: the superuser writes into read-only folders, so under it `body`
// runs in a child process that owns `folder` but has given up the superuser's rights.
bool AsOrdinaryUser(const fs::path& folder, const std::function<bool()>& body) {
    // An ordinary user needs no child: body runs in this process.
    if (geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    // The folder and everything in it pass to uid and gid 65534, so the child owns them once it
    // takes on that user.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
    }
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The group is changed before the user, because after setuid the process can no longer
        // change its group; exit 2 marks that step failing.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    // True only when the child exited normally with 0, which happens when body returned true.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OpenDatabase, AFolderThatCannotBeWrittenIsRefused) {
    for (bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "with a file" : "empty");
        test::TempDir dir;
        if (withFile) test::MakeOldVersionFile(dir.path(), 400);
        DataStore store;
        store.folder = dir.path();
        const std::string before = test::FileBytes(DatabasePath(store));
        // The write bits are removed for owner, group and others, with an existing version 400
        // file in one pass and an empty folder in the other.
        fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        const bool refused = AsOrdinaryUser(dir.path(), [&store] {
            Status s = OpenDatabaseFile(store);
            return !s && StartsWith(s.error().text, "OPEN DATA BASE ERROR - The data folder");
        });
        // The owner's write bit is put back before the checks so the temporary folder can be
        // removed.
        fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_TRUE(refused);
        EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);
        // Nothing was added: the file alone, or an empty folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), withFile ? 1 : 0);
    }
}

}  // namespace
}  // namespace veltrano
