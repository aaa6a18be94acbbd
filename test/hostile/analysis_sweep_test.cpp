// A sweep over the main window's analysis table: every analysis the program
// builds opens from "Analizza" with the controls its preparation fills, and
// every command of every such window survives hostile tables with nothing
// but the program's own failures. Windows join the sweep by being created
// at start-up; nothing here names them, and a missing one fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/application.h"
#include "controls/failures.h"
#include "fake_platform.h"
#include "test_tables.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using Table = std::vector<std::vector<std::string>>;

struct AnalysisSweep : ::testing::Test {
    FakePlatform platform;
    Application app{platform};
    TMenuGEN& menu = app.menu();

    AnalysisSweep()
    {
        // Every dialog a command opens is cancelled.
        platform.openAnswers.assign(100000, std::nullopt);
        platform.saveAnswers.assign(100000, std::nullopt);
    }

    // Loads the table and presses "Analizza" for the entry; the window it
    // shows (a missing one fails in "Analizza").
    Window& analizza(const AnalysisEntry& e, const Table& table)
    {
        testing::setTable(menu.Tabella_TXT, table);
        menu.TipoAnalisi_LST.selectText(e.item);
        platform.shownModal.clear();
        clickControl(menu, menu.Analisi_IMG);
        return menu.requiredWindow(e.className);
    }
};

const Table ordinary{{"A", "B", "C"}, {"1", "2", "3"}, {"4", "3", "7"}, {"2", "8", "1"}, {"5", "1", "6"},
                     {"3", "6", "2"}, {"6", "4", "9"}, {"9", "7", "4"}, {"7", "5", "8"}};

int comboItems(Window& w, const char* name)
{
    auto* box = w.findAs<ComboBox>(name);
    return box ? static_cast<int>(box->items.size()) : -1;
}

TEST_F(AnalysisSweep, EveryBuiltAnalysisOpensPreparedAndEveryButtonHasAHandler)
{
    EXPECT_EQ(analysisTable().size(), 23u);
    for (const AnalysisEntry& e : analysisTable()) {
        SCOPED_TRACE(e.className);
        Window* w = nullptr;
        ASSERT_NO_THROW(w = &analizza(e, ordinary));
        EXPECT_EQ(platform.shownModal, std::vector<std::string>{e.className});
        const int columns = 3;
        const auto list = [&] {
            auto* l = w->findAs<CheckList>("ListaColonne");
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(static_cast<int>(l->items.size()), columns);
        };
        // The pickers offer every column and "PROGRESSIVE"; Colonna_LST the columns.
        switch (e.preparation) {
        case Preparation::List: list(); break;
        case Preparation::XAndY:
            EXPECT_EQ(comboItems(*w, "Colonna_X_LST"), columns + 1);
            EXPECT_EQ(comboItems(*w, "Colonna_Y_LST"), columns + 1);
            break;
        case Preparation::Y: EXPECT_EQ(comboItems(*w, "Colonna_Y_LST"), columns + 1); break;
        case Preparation::X: EXPECT_EQ(comboItems(*w, "Colonna_X_LST"), columns + 1); break;
        case Preparation::XThenList:
            EXPECT_EQ(comboItems(*w, "Colonna_X_LST"), columns + 1);
            list();
            break;
        case Preparation::YThenList:
            EXPECT_EQ(comboItems(*w, "Colonna_Y_LST"), columns + 1);
            list();
            break;
        case Preparation::Column: EXPECT_EQ(comboItems(*w, "Colonna_LST"), columns); break;
        case Preparation::Nothing: break;
        }
        for (Control* c : w->controls()) {
            if (auto* b = dynamic_cast<Button*>(c)) {
                EXPECT_TRUE(b->onClick) << b->name;
            }
        }
    }
}

TEST(AnalysisWithoutItsWindow, FailsInsteadOfDoingNothing)
{
    // The main window alone: no analysis window was created.
    FakePlatform platform;
    TMenuGEN menu{platform};
    testing::setTable(menu.Tabella_TXT, ordinary);
    ASSERT_TRUE(menu.TipoAnalisi_LST.selectText("Matrix"));
    try {
        clickControl(menu, menu.Analisi_IMG);
        FAIL() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The window TMatrice is missing from the program");
    }
    EXPECT_TRUE(platform.shownModal.empty());
}

// Ticks every column and picks the first column (and for Y the second) in
// the pickers, so that Calcola has something to work on.
void chooseEverything(Window& w)
{
    if (auto* l = w.findAs<CheckList>("ListaColonne")) {
        for (auto& item : l->items) item.checked = true;
    }
    for (const char* name : {"Colonna_X_LST", "Colonna_LST"}) {
        if (auto* box = w.findAs<ComboBox>(name); box && !box->items.empty()) box->itemIndex = 0;
    }
    if (auto* y = w.findAs<ComboBox>("Colonna_Y_LST"); y && !y->items.empty())
        y->itemIndex = std::min(1, static_cast<int>(y->items.size()) - 1);
}

TEST_F(AnalysisSweep, EveryCommandSurvivesHostileTables)
{
    const std::vector<std::pair<const char*, Table>> tables{
        {"one row", {{"A", "B"}, {"1", "2"}}},
        {"constant", {{"A", "B"}, {"5", "5"}, {"5", "5"}, {"5", "5"}, {"5", "5"}, {"5", "5"}, {"5", "5"}, {"5", "5"}}},
        {"a zero", {{"A", "B"}, {"0", "1"}, {"1", "0"}, {"2", "3"}, {"3", "2"}, {"4", "5"}, {"5", "4"}, {"6", "7"}}},
        {"negatives", {{"A", "B"}, {"-1", "-5"}, {"-2", "-3"}, {"-8", "-1"}, {"-4", "-2"}, {"-3", "-9"}, {"-7", "-6"}}},
        {"huge", {{"A", "B"}, {"1e308", "-1e308"}, {"1e308", "1"}, {"2", "1e308"}, {"-1e308", "3"}, {"5", "4"}, {"1", "2"}}},
        {"text", {{"A", "B"}, {"1", "x"}, {"abc", "2"}, {"", "3"}, {"4", "5"}, {"5", "6"}, {"6", "7"}}},
        {"empty", {{"A", "B"}}},
    };
    for (const AnalysisEntry& e : analysisTable()) {
        for (const auto& [name, table] : tables) {
            SCOPED_TRACE(std::string(e.className) + " on " + name);
            Window& w = analizza(e, table);
            chooseEverything(w);
            for (bool rounded : {false, true}) {
                if (auto* r = w.findAs<CheckBox>("ArrotondaDato_CHK")) r->checked = rounded;
                for (Control* c : w.controls()) {
                    auto* b = dynamic_cast<Button*>(c);
                    if (!b) continue;
                    try {
                        clickControl(w, *b);
                    } catch (const Error&) {
                        // The program's own failure: shown by the handler of every command.
                    } catch (const std::exception& x) {
                        ADD_FAILURE() << b->name << " let through " << typeid(x).name() << ": " << x.what();
                    }
                    EXPECT_FALSE(w.busy()) << b->name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora
