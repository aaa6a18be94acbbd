#pragma once
// Power regression: Y = A * X^B, fitted as the straight line of ln Y against
// ln X; every X and Y must be above 0, unless "FixZeri" turns them to 1e-15.
#include "regression/simple_regression_window.h"

namespace velmora {

class TRegressionePotenza : public SimpleRegressionWindow {
public:
    explicit TRegressionePotenza(TMenuGEN& menu);

    double A = 0;  // of the last successful fit
    double B = 0;

    CheckBox AggiustaZeri_CHK{"AggiustaZeri_CHK", "FixZeri"};

    void Analisi_IMGClick() override;

private:
    // x^B is undefined for an x <= 0 of the data table (one that "FixZeri"
    // replaced in the run): its cell stays empty.
    std::string copiedCell(double x) const override;
};

}  // namespace velmora
