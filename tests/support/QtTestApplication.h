#pragma once
// The one Qt application of the test programs: offscreen (unless QT_QPA_PLATFORM names another
// platform) on one 1024 x 768 screen, the screen the windows are designed for.

#include <memory>

class QApplication;

namespace veltrano::test {

class QtTestApplication {
public:
    // Chooses the platform and its screen, then makes the application from the program's arguments.
    QtTestApplication(int& argc, char** argv);
    ~QtTestApplication();
    QtTestApplication(const QtTestApplication&) = delete;
    QtTestApplication& operator=(const QtTestApplication&) = delete;

private:
    std::unique_ptr<QApplication> m_app;
};

// For a test program whose tests need Qt only now and then (to print through Qt, say): makes the
// application on the first call and keeps it until the program ends; later calls do nothing.
void StartQtApplication();

}  // namespace veltrano::test
