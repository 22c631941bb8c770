#include "support/QtTestApplication.h"

#include <QApplication>
#include <cstdlib>
#include <string_view>

namespace veltrano::test {

QtTestApplication::QtTestApplication(int& argc, char** argv) {
    // The offscreen platform's own screen is 800 x 800; windows are placed and tested on the
    // screen they were designed for.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string_view(platform) == "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELTRANO_OFFSCREEN_SCREEN, 1);
    m_app = std::make_unique<QApplication>(argc, argv);
}

QtTestApplication::~QtTestApplication() = default;

void StartQtApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "veltrano_tests";
    static char* argv[] = {name, nullptr};
    static QtTestApplication app(argc, argv);
}

}  // namespace veltrano::test
