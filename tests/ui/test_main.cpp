#include <gtest/gtest.h>

#include "window_fixture.h"

// The one QApplication exists before any test runs, so a test that ctest runs alone finds it
// as well as one run after others (a QPrinter, for one, needs it at construction).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    EnsureApplication();
    return RUN_ALL_TESTS();
}
