#pragma once
// Exponential regression: Y = A * e^(B * X), fitted as the straight line of
// ln Y against X; every Y must be above 0.
#include "regression/simple_regression_window.h"

namespace velmora {

class TRegressioneEsponenziale : public SimpleRegressionWindow {
public:
    explicit TRegressioneEsponenziale(TMenuGEN& menu);

    double A = 0;  // of the last successful fit
    double B = 0;

    void Analisi_IMGClick() override;
};

}  // namespace velmora
