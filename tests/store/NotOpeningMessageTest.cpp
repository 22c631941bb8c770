// A database that does not open with the password the logon accepted (or without one, when the
// logon has none) is not called a wrong password: the file may be damaged or carry another
// password, and the user is told where the dated backups are.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/Db.h"
#include "support/OldSchemaFiles.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

struct NotOpeningCase {
    const char* name;
    const char* fileKey;  // the password the file carries
    bool damagedHeader;   // its first bytes overwritten
    const char* logon;    // the password the logon accepted (prior and logon)
};

void PrintTo(const NotOpeningCase& c, std::ostream* os) {
    *os << c.name;
}

const NotOpeningCase kNotOpeningCases[] = {
    {"DamagedFirstPageUnderTheLogonPassword", "s3cret key", true, "s3cret key"},
    {"DamagedFirstPageWithoutAPassword", "", true, ""},
    {"AnotherPasswordThanTheLogons", "s3cret other", false, "s3cret key"},
    {"APasswordWhileTheLogonHasNone", "s3cret other", false, ""},
};

class NotOpeningMessage : public ::testing::TestWithParam<NotOpeningCase> {};

TEST_P(NotOpeningMessage, SaysTheFileMayBeDamagedOrCarryAnotherPasswordAndNamesTheBackupsFolder) {
    const NotOpeningCase& c = GetParam();
    test::TempDir dir;
    // A folder name of non-Latin letters reaches the message whole.
    const fs::path folder = dir.path() / "Données ダタ";
    fs::create_directory(folder);
    test::MakeOldVersionFile(folder, 570, c.fileKey);
    const fs::path file = folder / "VDb.mdb";
    if (c.damagedHeader) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.write(std::string(100, '\x5a').data(), 100);
    }
    const std::string before = test::FileBytes(file);
    DataStore store;
    store.folder = folder;
    store.sPriorPassword = store.sLogonPassword = c.logon;

    Status opened = OpenDatabaseFile(store);
    ASSERT_FALSE(opened);
    const std::string& text = opened.error().text;
    EXPECT_EQ(opened.error().number, DbError::kNotValidPassword);
    EXPECT_EQ(text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << text;
    EXPECT_NE(text.find("'" + file.string() + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("may be damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("password"), std::string::npos) << text;
    EXPECT_NE(text.find("Veltrano_DB_"), std::string::npos) << text;
    EXPECT_NE(text.find("folder '" + folder.string() + "'"), std::string::npos) << text;
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;  // never a password
    EXPECT_FALSE(store.dbMain.isOpen());
    EXPECT_EQ(test::FileBytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Open, NotOpeningMessage, ::testing::ValuesIn(kNotOpeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrano
