#pragma once
// Polynomial regression: the least-squares polynomial of a chosen degree
// through the normal equations, its figures, the curve through the data's x
// values, the chart's data as a file and a column of fitted values.
#include <string>
#include <vector>

#include "regression/simple_regression_window.h"

namespace velmora {

// The label of coefficient q: "A" for the constant, "B" for x, ... "Z", then
// two letters ("AA" for q = 26, "BA" for 52).
std::string coefficientName(int q);

class TRegressionePolinomiale : public SimpleRegressionWindow {
public:
    explicit TRegressionePolinomiale(TMenuGEN& menu);

    EditBox Grado_TXT{"Grado_TXT", "Grado", "2"};

    // Of the last run, row by row; the coefficients C0 ... Cg by power of x.
    std::vector<double> Matrice;
    std::vector<double> MatriceInversa;
    std::vector<double> Vettore;
    std::vector<double> VettoreCoefficienti;

    void Analisi_IMGClick() override;

    // Degrees beyond this would only build huge, singular normal equations.
    static constexpr int maxDegree = 100;

private:
    // The degree from Grado_TXT, rounded half to even and shown so; -1 when
    // it lies outside 0 ... maxDegree (the message shown).
    int readDegree();
};

}  // namespace velmora
