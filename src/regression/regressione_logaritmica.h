#pragma once
// Logarithmic regression: Y = A + B * ln(X), fitted as the straight line of
// Y against ln X; every X must be above 0.
#include "regression/simple_regression_window.h"

namespace velmora {

class TRegressioneLogaritmica : public SimpleRegressionWindow {
public:
    explicit TRegressioneLogaritmica(TMenuGEN& menu);

    double A = 0;  // of the last successful fit
    double B = 0;

    void Analisi_IMGClick() override;
};

}  // namespace velmora
