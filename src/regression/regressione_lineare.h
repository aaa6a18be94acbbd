#pragma once
// Linear regression: the least-squares line Y = A + B * X of one column on
// another, its figures, its chart, the chart's data as a file and a column
// of fitted values for the data table.
#include "regression/simple_regression_window.h"

namespace velmora {

// The figures of a least-squares line through n pairs whose means are given.
struct LinearFit {
    double varX = 0, cov = 0, a = 0, b = 0, rss = 0, tss = 0, rFit = 0;
};
// Throws the floating-point failure when VarX or TSS is exactly 0.
LinearFit fitLine(const double* x, const double* y, int n, double xMean, double yMean);

class TRegressioneLineare : public SimpleRegressionWindow {
public:
    explicit TRegressioneLineare(TMenuGEN& menu);

    double A = 0;  // of the last successful fit
    double B = 0;
    double Min = 0;  // of the last run
    double Max = 0;

    void Analisi_IMGClick() override;

private:
    std::vector<std::string> exportLines() const override;
    double lastMin_ = 0, lastMax_ = 0;  // of the last successful fit
};

}  // namespace velmora
