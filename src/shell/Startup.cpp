#include "shell/Startup.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "platform/DataFolder.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/PasswordChange.h"
#include "shell/PasswordStore.h"
#include "shell/QtFormHost.h"
#include "shell/frmLogin.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/db/FileOps.h"

namespace veltrano {
namespace {

// Lets pending window events run for about `msecs` milliseconds.
void RunEventsFor(int msecs) {
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// The screen's usable size in twips. The window system may report a zero height while it starts:
// wait a little for it, and fall back to the design screen when it never answers.
void ReadScreenSize(AppState& app) {
    constexpr int kTries = 50;
    constexpr int kWaitMsecs = 20;
    for (int i = 0; i < kTries; ++i) {
        if (const QScreen* screen = QGuiApplication::primaryScreen();
            screen && screen->availableGeometry().height() > 0) {
            app.nScreenWidth = screen->availableGeometry().width() * kTwipsPerPixel;
            app.nScreenHeight = screen->availableGeometry().height() * kTwipsPerPixel;
            return;
        }
        RunEventsFor(kWaitMsecs);
    }
    app.nScreenWidth = kDesignScreenWidth;
    app.nScreenHeight = kDesignScreenHeight;
}

}  // namespace

Status CheckSqlCipher() {
    auto db = Db::open(":memory:", "", OpenMode::Create, false);
    if (!db || db->cipherVersion().empty())
        return Error{0,
                     "Veltrano cannot start: the SQLite library in use is not SQLCipher, which Veltrano needs "
                     "to keep its database. Install SQLCipher 4.6 and start Veltrano again."};
    return Ok();
}

bool Main(ShellContext& ctx) {
    // What the program writes is the user's alone: the roster, its backups and the verifier.
    KeepNewFilesPrivate();

    // The program's only seeding: the generator's random start person draws from it.
    ctx.app.random = LcgRandom(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
    ReadScreenSize(ctx.app);

    // The splash pause runs on a monotonic timer, so passing midnight cannot stretch it.
    constexpr int kSplashMsecs = 100;
    if (!ctx.forms.ShowForm("frmSplash", 0)) return false;
    RunEventsFor(kSplashMsecs);
    if (QWidget* splash = ctx.host.widget("frmSplash")) splash->hide();

    if (Status shown = ctx.forms.ShowForm("frmLogin", 1); !shown) {
        ctx.questions.message(shown.error().text, "Veltrano", Questions::OkOnly);
        return false;
    }
    auto* login = ctx.host.loaded<frmLogin>("frmLogin");
    if (!login || !login->OK()) return false;

    QWidget* splash = ctx.host.widget("frmSplash");
    if (splash) splash->show();
    ctx.host.unloadForm("frmLogin");
    if (splash) splash->repaint();

    InitTables(ctx.app.tables);
    if (splash) splash->repaint();

    // A new password typed at the logon is given to the file only once the file has opened with
    // the password it carries now, and its verifier is stored only once the file carries it.
    const std::string newPassword = ctx.store.sLogonPassword;
    const bool changing = newPassword != ctx.store.sPriorPassword;
    ctx.store.sLogonPassword = ctx.store.sPriorPassword;
    const std::string notChanged = changing ? std::string("\n\n") + kPasswordNotChanged : std::string();

    // The data folder is made only now that the database is opened or created: a refused logon
    // leaves nothing behind.
    Status opened = EnsureDataFolder(ctx.store.folder);
    if (opened) opened = OpenDataStore(ctx.store, &ctx.questions, ctx.app.nScreenWidth);
    if (!opened) {
        ctx.questions.message(opened.error().text + notChanged, "Veltrano", Questions::OkOnly);
        return false;
    }
    // Only the program that holds the folder takes back what others may do in it: a second copy,
    // refused above, changes nothing there. Best effort: a file that stays open to others is no
    // reason to stop.
    (void)RestrictDataFolder(ctx.store.folder);
    // A write for the user that a crash or a kill stopped left its part file beside the name it
    // was to take; none can be in progress now that this run holds the folder.
    for (const std::filesystem::path& folder : {ctx.store.folder, ReportsFolder(ctx.store.folder)})
        (void)SystemFileOps().removePartFiles(folder);
    if (changing) {
        if (Status changed = ChangeLogonPassword(ctx.store, ctx.settings, newPassword, ctx.verifierCost); !changed) {
            ctx.questions.message(changed.error().text, "Veltrano", Questions::OkOnly);
            if (!ctx.store.dbMain.isOpen()) return false;
        }
    }
    // A verifier stored at another cost than the program's (by an older build, or with a settings
    // file carried over) is made again at the program's cost now, while this run holds the folder
    // and the database has opened with the password the verifier holds. Best effort: should it
    // fail, the old verifier still takes the password and the next logon tries again.
    (void)RenewPasswordVerifier(ctx.settings, ctx.store.sPriorPassword, ctx.verifierCost);
    if (splash) splash->repaint();

    if (Status shown = ctx.forms.ShowForm("frmVT00_Menu", 0); !shown) {
        ctx.questions.message(shown.error().text, "Veltrano", Questions::OkOnly);
        ctx.closeDataStore();
        return false;
    }
    ctx.host.unloadForm("frmSplash");
    return true;
}

}  // namespace veltrano
