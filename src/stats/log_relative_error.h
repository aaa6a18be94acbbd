#pragma once
// How many leading digits a computed value shares with a reference value.
namespace velmora::stats {

// The digits the reference values carry, and so the most a value can score.
inline constexpr double maxCorrectDigits = 15.0;

// The log relative error, -log10(|computed - reference| / |reference|);
// against a reference of 0, the log absolute error -log10(|computed|).
// Between 0 (no correct digit, or a computed value that is not a number)
// and maxCorrectDigits (equal values included).
double logRelativeError(double computed, double reference);

}  // namespace velmora::stats
