// The double fault of a change of password: the copy under the new password cannot take the
// database's name, and the old verifier cannot be written back. The new verifier stays, so the
// next start puts the copy in place: nothing may be written to the old file after the copy was
// made, or it would be lost.

#include <QLineEdit>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/PasswordChange.h"
#include "shell/PasswordStore.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/FolderLock.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// A file system that refuses every rename, as one gone read-only or failing does.
class RenameRefusingOps final : public FileOps {
protected:
    Status before(FileStep step, const fs::path& file) override {
        if (step != FileStep::Rename) return Ok();
        return FileError("Could not rename to '" + file.string() + "'", std::error_code(EIO, std::generic_category()));
    }
};

class PasswordDoubleFault : public test::ShellFixture {
protected:
    // Replaces the one person, the data the test follows; false when the write did not go through.
    bool save(const std::string& name) {
        return store.dbMain.exec("DELETE FROM PeopleData") &&
               store.dbMain.prepare("INSERT INTO PeopleData (PersonID, Person, PActive) VALUES (1, ?1, 1)")
                   .bind(1, name)
                   .run();
    }
    std::string saved() {
        auto st = store.dbMain.prepare("SELECT Person FROM PeopleData WHERE PersonID = 1");
        auto r = st.step();
        return r && *r == Step::Row ? st.text(0) : std::string("<none>");
    }
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(store.folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PasswordDoubleFault, TheRunWritesNothingMoreAndTheNextStartFinishesTheChangeWithNothingLost) {
    // Yesterday's run left the database and the verifier under the old password.
    store.sLogonPassword = store.sPriorPassword = "old key";
    ASSERT_TRUE(OpenDataStore(store));
    ASSERT_TRUE(StorePasswordVerifier(settings, "old key", kProgramVerifierCost));
    ASSERT_TRUE(save("Søren 渡辺, saved before the change"));

    // The store takes its check and the new verifier, and refuses to take the old one back.
    settings.refuseAfter(2);
    RenameRefusingOps ops;
    Status changed = ChangeLogonPassword(store, settings, "new key", kProgramVerifierCost, ops);
    ASSERT_FALSE(changed);
    EXPECT_NE(changed.error().text.find("next start"), std::string::npos) << changed.error().text;
    EXPECT_TRUE(PasswordMatches(settings.get("Passwords", "Logon Password"), "new key"));
    // Start-up ends the run when the database is closed after a change.
    EXPECT_FALSE(store.dbMain.isOpen());

    // Whatever the run still tries to save must not go to the old file.
    std::string lastSaved = "Søren 渡辺, saved before the change";
    if (store.dbMain.isOpen() && save("Søren 渡辺, saved after the fault"))
        lastSaved = "Søren 渡辺, saved after the fault";
    CloseDataStore(store);

    // The next start: the logon knows the new password only, and the copy takes the database's place.
    settings.refuseAfter(-1);
    whenModal("frmLogin", [this] {
        auto* box = in<QLineEdit>("frmLogin", "txtPassword(0)");
        ASSERT_TRUE(box);
        QTest::keyClicks(box, "new key");
        click("frmLogin", "cmdOK");
    });
    ASSERT_TRUE(Main(ctx)) << (questions.shown().empty() ? "" : questions.shown().back().text);
    EXPECT_EQ(saved(), lastSaved);
    CloseDataStore(store);
    EXPECT_TRUE(Db::open((store.folder / "VDb.mdb").string(), "new key", OpenMode::ReadOnly));
    // The file the copy replaced is kept, and the user was told where.
    const std::vector<std::string> names = folderNames();
    const auto kept = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n != "VDb.mdb" && n != kFolderLockFileName && n.find("journal") == std::string::npos;
    });
    ASSERT_NE(kept, names.end());
    bool told = false;
    for (const auto& shown : questions.shown())
        told = told || shown.text.find((store.folder / *kept).string()) != std::string::npos;
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace veltrano
