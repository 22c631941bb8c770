// Veltrano: builds monthly on-call and work rosters for one group of people.

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "store/Db.h"

namespace {

// $XDG_DATA_HOME/Veltrano, or ~/.local/share/Veltrano: the program's folder for its database,
// backups, exports and reports.
std::filesystem::path DataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME")) base = std::filesystem::path(home) / ".local" / "share";
    else base = std::filesystem::temp_directory_path();
    return base / "Veltrano";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano");

    std::filesystem::path folder = DataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto db = veltrano::Db::open((folder / "VDb.mdb").string(), "", veltrano::OpenMode::Create);
    if (!db) {
        QMessageBox::critical(nullptr, "Veltrano",
                              QString::fromStdString("OPEN DATA BASE ERROR - " + db.error().text));
        return 1;
    }
    if (db->cipherVersion().empty()) {
        QMessageBox::critical(nullptr, "Veltrano", "Veltrano needs the SQLCipher library, and another SQLite was loaded.");
        return 1;
    }
    QMainWindow window;
    window.setObjectName("frmVT00_Menu");
    window.setWindowTitle("Veltrano");
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
