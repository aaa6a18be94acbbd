#pragma once
// The program against NIST's Statistical Reference Datasets: each table is
// opened with "Apri dati" and run through the window a user would pick, and
// every certified value the window shows is scored by its correct digits.
#include <string>
#include <vector>

namespace velmora::accuracy {

enum class Family { Univariate, Anova, Linear, Polynomial, Multiple };

struct Certified {
    const char* quantity;  // "mean", "SSB", "B3", "residual SD" ...
    const char* value;     // as NIST's file header gives it
    int floor;             // correct digits the test requires
};

struct Dataset {
    const char* name;  // also the table file's name, without ".tsv"
    Family family;
    int degree;              // of the polynomial regressions
    const char* difficulty;  // NIST's level
    std::vector<Certified> certified;
    const char* note;  // why its low figures are low; empty when none are
};

const std::vector<Dataset>& nistDatasets();

struct Score {
    const Certified* certified;
    std::string shown;  // the window's text, or the figure derived from its texts
    double correctDigits = 0;
};

struct DatasetScores {
    const Dataset* dataset;
    std::string failure;  // what stopped the run; empty when it finished
    std::vector<Score> scores;
};

// Runs every dataset from the table files in `dataDir`.
std::vector<DatasetScores> scoreNistDatasets(const std::string& dataDir);

// The published page (Markdown).
std::string accuracyReport(const std::vector<DatasetScores>& results);

}  // namespace velmora::accuracy
