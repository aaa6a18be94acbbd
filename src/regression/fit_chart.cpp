/*
 * Appends the orange fitted-value line as series 0 and the red circle data points as series 1; the
 * regression windows fill the series by those indices.
 */
#include "regression/fit_chart.h"

namespace velmora {

void addFitSeries(ChartModel& chart)
{
    chart.legendVisible = false;
    ChartSeries function;
    function.title = "Function";
    function.kind = SeriesKind::Line;
    function.color = colors::orange;
    function.lineWidth = 2;
    chart.addSeries(function);
    ChartSeries base;
    base.title = "Base values";
    base.kind = SeriesKind::Point;
    base.color = colors::red;
    base.pointer = PointerStyle::Circle;
    chart.addSeries(base);
}

}  // namespace velmora
