#pragma once
// The help key (F1): opens the program's help file with the desktop's viewer when one is
// installed in the program's data folder, and otherwise says that none is installed.

#include <filesystem>
#include <functional>
#include <optional>

#include "common/Questions.h"

namespace veltrano {

class HelpViewer {
public:
    // Opens a file with the desktop's viewer; false when no viewer took it.
    using Opener = std::function<bool(const std::filesystem::path&)>;

    // `open` defaults to the desktop's viewer (QDesktopServices).
    HelpViewer(std::filesystem::path folder, Questions& questions, Opener open = {});

    // The installed help file: the first of VtHelp.html, VtHelp.pdf, VtHelp.chm in the folder.
    std::optional<std::filesystem::path> helpFile() const;
    // Opens the help file; tells the user (through Questions) when there is none or it cannot
    // be opened.
    void showHelp();

private:
    std::filesystem::path m_folder;
    Questions& m_q;
    Opener m_open;
};

}  // namespace veltrano
