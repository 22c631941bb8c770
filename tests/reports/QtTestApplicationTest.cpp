// The reports tests that print through Qt do so on the one Qt application of the tests, on the
// 1024 x 768 screen the windows are designed for.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "support/QtTestApplication.h"

namespace veltrano {
namespace {

TEST(QtTestApplication, PrintingTestsRunOnTheDesignScreen) {
    test::StartQtApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 1024, 768));
}

}  // namespace
}  // namespace veltrano
