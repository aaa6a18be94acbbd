#pragma once
// The real Qt platform for ui tests, without the splash's 2-second wait:
// every Qt test takes it. A modal box left open fails the test through the
// watchdog of ui_test_main.cpp.
#include <string>

#include "ui/qt_platform.h"

namespace velmora::testing {

struct UiTestPlatform : ui::QtPlatform {
    void sleep(int) override {}
};

// The X and Y pickers of a regression window as "Analizza" fills them for a
// table of the columns x and y (without its message box), x and y chosen.
template <class W>
void pickXY(W& window, const std::string& x, const std::string& y)
{
    window.Colonna_X_LST.items = {x, y, "PROGRESSIVE"};
    window.Colonna_X_LST.itemIndex = 0;
    window.Colonna_Y_LST.items = window.Colonna_X_LST.items;
    window.Colonna_Y_LST.itemIndex = 1;
}

}  // namespace velmora::testing
