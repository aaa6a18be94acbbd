#pragma once
// A simple-regression window opened as "Analizza" opens it, with readers
// for its results, chart, exported file and failures, on the shared window
// fixture.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls/failures.h"
#include "regression/regressione_esponenziale.h"
#include "regression/regressione_lineare.h"
#include "regression/regressione_logaritmica.h"
#include "regression/regressione_polinomiale.h"
#include "regression/regressione_potenza.h"
#include "window_fixture.h"

namespace velmora::testing {

// What tells the simple regressions apart, as the user sees it.
struct RegressionTexts {
    const char* className;
    const char* analysis;  // in the main window's list
    const char* title;
    int width;
    const char* chartTitle;  // before the first run
    const char* runTitle;    // before the Y name
    const char* copyPrefix;
    int rows;  // of the result table, at the default degree 2
    const char* exportHeader;
};
template <class W>
inline constexpr RegressionTexts texts{};
template <>
inline constexpr RegressionTexts texts<TRegressioneLineare>{
    "TRegressioneLineare", "Regression Linear", "Regressione Lineare", 960, "Linear Regression",
    "Linear Regression - ", "RegLIN_", 10, "x\tf(x)\tF(x)\t\tx\tF(x)"};
template <>
inline constexpr RegressionTexts texts<TRegressionePolinomiale>{
    "TRegressionePolinomiale", "Regression Polynomial", "Regressione Polinomiale", 990, "Polynomial Regression",
    "Polynomial Regression - ", "RegPOL_", 11, "x\ty\tF(x)"};
template <>
inline constexpr RegressionTexts texts<TRegressioneLogaritmica>{
    "TRegressioneLogaritmica", "Regression Logarithmic", "Regressione Logaritmica", 960, "Logarithmic regression",
    "Logarithmic Regression - ", "RegLN_", 11, "x\ty\tF(x)"};
template <>
inline constexpr RegressionTexts texts<TRegressioneEsponenziale>{
    "TRegressioneEsponenziale", "Regression Exponential", "Regressione Esponenziale", 960, "Exponential Regression",
    "Exponential Regression - ", "RegEXP_", 13, "x\ty\tF(x)"};
template <>
inline constexpr RegressionTexts texts<TRegressionePotenza>{
    "TRegressionePotenza", "Regression Power", "Regressione di potenza", 990, "Power Regression",
    "Power Regression - ", "RegPOE_", 13, "x\ty\tF(x)"};

using Points = std::vector<std::pair<double, double>>;

template <class W>
struct RegressionFixture : WindowFixture<W> {
    using Base = WindowFixture<W>;
    using Base::window;

    // Opens the window as "Analizza" does and picks X and Y.
    void open(const Table& table, const std::string& x, const std::string& y)
    {
        Base::open(table);
        ASSERT_EQ(this->menu.TipoAnalisi_LST.selectedText(), texts<W>.analysis);
        ASSERT_TRUE(window.Colonna_X_LST.selectText(x));
        ASSERT_TRUE(window.Colonna_Y_LST.selectText(y));
    }
    std::map<std::string, std::string> results() const { return this->labelsBeside(); }
    static Points points(const ChartSeries& s)
    {
        Points out;
        for (const ChartPoint& p : s.points) out.emplace_back(p.x, p.y);
        return out;
    }
    std::string exported() { return this->exportedBytes(window.Esporta_Distribuzione_IMG); }
    // The copied column: its header and cells.
    std::pair<std::string, std::vector<std::string>> copied()
    {
        window.CopiaColonna_IMGClick();
        return this->lastDataColumn();
    }
    std::string failure()
    {
        try {
            window.Analisi_IMGClick();
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }
};

}  // namespace velmora::testing
