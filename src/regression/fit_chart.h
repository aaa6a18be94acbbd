#pragma once
// The chart every regression window draws: the fitted values as an orange
// "Function" line over the data as red "Base values" points.
#include "controls/chart.h"

namespace velmora {

// Adds the two series (line first, points second) and hides the legend.
void addFitSeries(ChartModel& chart);

}  // namespace velmora
