#pragma once
// The real Qt platform for ui tests, without the splash's 2-second wait:
// every Qt test takes it. A modal box left open fails the test through the
// watchdog of ui_test_main.cpp.
#include "ui/qt_platform.h"

namespace velmora::testing {

struct UiTestPlatform : ui::QtPlatform {
    void sleep(int) override {}
};

}  // namespace velmora::testing
