#include <gtest/gtest.h>

#include "support/QtTestApplication.h"

int main(int argc, char** argv) {
    veltrano::test::QtTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
