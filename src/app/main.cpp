// Veltrano: builds monthly on-call and work rosters for one group of people.

#include <QApplication>
#include <filesystem>

#include "common/Clock.h"
#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "platform/DataFolder.h"
#include "platform/HelpViewer.h"
#include "platform/QtPrinter.h"
#include "platform/QtQuestions.h"
#include "platform/QtSettingsStore.h"
#include "platform/Registry.h"
#include "reports/ReportContext.h"
#include "screens/maintenance/MaintenanceForms.h"
#include "screens/output/OutputForms.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/ScheduleForms.h"
#include "screens/setup/SetupForms.h"
#include "screens/views/ViewsForms.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"
#include "shell/Startup.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"

int main(int argc, char** argv) {
    using namespace veltrano;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Veltrano");
    // The program ends only through the main menu's ways out, never because a window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    QtQuestions questions;
    if (Status cipher = CheckSqlCipher(); !cipher) {
        questions.message(cipher.error().text, "Veltrano", Questions::OkOnly, Questions::Critical);
        return 1;
    }
    // The folder is made by start-up once the logon is confirmed, just before the database is
    // opened: a refused logon leaves nothing behind.
    const std::filesystem::path folder = DataFolder();

    AppState app;
    DataStore store;
    store.folder = folder;
    QtSettingsStore settings;
    QtFormHost host(app);
    FormOpener forms(host, app, questions);
    HelpViewer help(folder, questions);
    EmptyRegistry registry;
    SystemClock clock;
    // The program's one printer and report context, shared by every window that prints.
    QtPrinter printer(folder, clock, &questions);
    PrintContext print{printer, questions, settings, {}, false};
    ReportContext reports(print, store, app.tables, clock);
    ShellContext ctx{app,
                     store,
                     questions,
                     settings,
                     host,
                     forms,
                     help,
                     registry,
                     [&store] { CloseDataStore(store); },
                     [] { QCoreApplication::exit(0); },
                     clock,
                     reports};
    RegisterShellForms(ctx);
    RegisterSetupForms(ctx);
    RegisterMaintenanceForms(ctx);
    RegisterViewsForms(ctx);
    RegisterOutputForms(ctx);
    ScheduleContext schedule(ctx);  // the one month session of the schedule windows
    RegisterScheduleForms(schedule);

    // A refused logon or a database that would not open (its error already shown) ends here.
    if (!Main(ctx)) return 0;
    return QApplication::exec();
}
