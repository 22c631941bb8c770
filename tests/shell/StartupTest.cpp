#include <QLineEdit>
#include <fstream>

#include "shell/PasswordStore.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "store/OpenDatabase.h"

namespace veltrano {
namespace {

class Startup : public test::ShellFixture {
protected:
    std::filesystem::path database() const { return dir.path() / "VDb.mdb"; }
    void type(int box, const QString& text) {
        auto* edit = in<QLineEdit>("frmLogin", QString("txtPassword(%1)").arg(box).toUtf8().constData());
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Opens the file with `password` and closes it again; the error number, 0 when it opened.
    int tryPassword(const std::string& password) const {
        auto db = Db::open(database().string(), password, OpenMode::ReadWrite, false);
        return db ? 0 : db.error().number;
    }
};

TEST_F(Startup, RunsOnSqlCipher) {
    EXPECT_TRUE(CheckSqlCipher());
}

TEST_F(Startup, CancelEndsWithoutCreatingADatabase) {
    whenModal("frmLogin", [this] { click("frmLogin", "cmdCancel"); });
    EXPECT_FALSE(Main(ctx));
    EXPECT_FALSE(std::filesystem::exists(database()));
    EXPECT_FALSE(store.dbMain.isOpen());
    EXPECT_EQ(host.widget("frmVT00_Menu"), nullptr);
    EXPECT_EQ(closes, 0);
}

TEST_F(Startup, EmptyPasswordOpensANewDatabaseAndShowsTheMenu) {
    whenModal("frmLogin", [this] { click("frmLogin", "cmdOK"); });
    ASSERT_TRUE(Main(ctx));
    EXPECT_TRUE(store.dbMain.isOpen());
    EXPECT_TRUE(std::filesystem::exists(database()));
    QWidget* menu = host.widget("frmVT00_Menu");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(host.widget("frmLogin"), nullptr);   // unloaded before the database was opened
    EXPECT_EQ(host.widget("frmSplash"), nullptr);  // unloaded once the menu is shown
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(app.tables.sDayNames[0], "Sunday");  // the name tables were filled on the way
}

TEST_F(Startup, FailedOpenShowsItsErrorAndLeavesTheFileAlone) {
    { std::ofstream(database()) << "not a database at all, and long enough to look like a header of one"; }
    const auto before = std::filesystem::file_size(database());
    whenModal("frmLogin", [this] { click("frmLogin", "cmdOK"); });
    EXPECT_FALSE(Main(ctx));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << questions.shown()[0].text;
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(std::filesystem::file_size(database()), before);
    EXPECT_EQ(host.widget("frmVT00_Menu"), nullptr);
}

struct PasswordChange {
    const char* from;  // the password the file and the logon start with ("" = none)
    const char* to;
};

void PrintTo(const PasswordChange& c, std::ostream* os) {
    *os << '"' << c.from << "\" to \"" << c.to << '"';
}

class ChangedPassword : public Startup, public ::testing::WithParamInterface<PasswordChange> {};

TEST_P(ChangedPassword, KeysTheDatabaseWithTheNewPasswordOnly) {
    const std::string from = GetParam().from;
    const std::string to = GetParam().to;
    {
        // Yesterday's run: the file exists and carries the old password.
        DataStore earlier;
        earlier.folder = dir.path();
        earlier.sLogonPassword = earlier.sPriorPassword = from;
        ASSERT_TRUE(OpenDatabaseFile(earlier));
        CloseDataStore(earlier);
    }
    ASSERT_TRUE(StorePasswordVerifier(settings, from));

    whenModal("frmLogin", [this, from, to] {
        type(0, QString::fromStdString(from));
        click("frmLogin", "cmdNewPwd");
        type(1, QString::fromStdString(to));
        type(2, QString::fromStdString(to));
        click("frmLogin", "cmdOK");
    });
    ASSERT_TRUE(Main(ctx)) << (questions.shown().empty() ? "" : questions.shown()[0].text);
    EXPECT_EQ(store.sPriorPassword, to);
    for (const auto& shown : questions.shown()) {
        if (!from.empty()) {
            EXPECT_EQ(shown.text.find(from), std::string::npos) << shown.text;
        }
        if (!to.empty()) {
            EXPECT_EQ(shown.text.find(to), std::string::npos) << shown.text;
        }
    }
    CloseDataStore(store);

    EXPECT_EQ(tryPassword(to), 0);
    EXPECT_EQ(tryPassword(from), DbError::kNotValidPassword);
    if (!to.empty()) {
        EXPECT_EQ(tryPassword("another"), DbError::kNotValidPassword);
    }
    EXPECT_TRUE(PasswordMatches(settings.get("Passwords", "Logon Password"), to));
}

INSTANTIATE_TEST_SUITE_P(Startup, ChangedPassword,
                         ::testing::Values(PasswordChange{"", "first key"}, PasswordChange{"old key", "new key"},
                                           PasswordChange{"old key", ""}));

}  // namespace
}  // namespace veltrano
