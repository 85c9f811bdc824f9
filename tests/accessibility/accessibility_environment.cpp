// The program installs its accessibility factory as soon as the QApplication
// exists, before it makes the window (main.cpp). Qt keeps the first
// interface it makes for a widget, so the tests must install it just as
// early: before any fixture makes a window.

#include "ui/accessibility.h"

#include <gtest/gtest.h>

namespace {

class accessibility_environment : public ::testing::Environment {
public:
    // Runs inside RUN_ALL_TESTS, after the test main made the QApplication.
    void SetUp() override { ui::install_accessibility(); }
};

[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new accessibility_environment);

} // namespace
