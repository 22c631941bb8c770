/*
 * Finds the help file in the given folder and opens it through the injected opener, or the desktop
 * viewer by default. Each failure is shown as an OK-only message rather than returned.
 */
#include "platform/HelpViewer.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace veltrano {

HelpViewer::HelpViewer(std::filesystem::path folder, Questions& questions, Opener open)
    : m_folder(std::move(folder)), m_q(questions), m_open(std::move(open)) {
    if (!m_open) {
        m_open = [](const std::filesystem::path& file) {
            return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        };
    }
}

std::optional<std::filesystem::path> HelpViewer::helpFile() const {
    // The order sets the preference. A directory with one of these names is skipped, and a status
    // error counts as absent.
    for (const char* name : {"VtHelp.html", "VtHelp.pdf", "VtHelp.chm"}) {
        std::error_code ec;
        std::filesystem::path file = m_folder / name;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

void HelpViewer::showHelp() {
    // The lookup runs on every call, so a file installed while the program runs is found.
    auto file = helpFile();
    if (!file) {
        m_q.message("No help file is installed for Veltrano.", "Veltrano", Questions::OkOnly);
        return;
    }
    if (!m_open(*file))
        m_q.message(
            "The help file " + file->filename().string() + " could not be opened: no viewer is installed for it.",
            "Veltrano", Questions::OkOnly);
}

}  // namespace veltrano
