/*
 * Turns a ChartModel into QCustomPlot content and, when saving, into SVG, PDF or raster bytes.
 * renderChart first clears the previous plottables, items and title row. It then adds plottables
 * for each series: QCPBars for bars, a QCPCurve for lines, which keeps the order of the points,
 * and one QCPGraph per distinct colour for point series. The axes are fitted to the data with
 * margins unless the model fixes their ends. saveChartPicture renders into an offscreen plot of
 * the model's screen size and paints it into a memory buffer in the format chosen by the
 * extension. The file is written only after that.
 */
#include "ui/chart_view.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <map>

#include "controls/chart.h"
#include "controls/failures.h"
#include "table/table_file.h"
#include "ui/shown_text.h"

namespace velmora::ui {

namespace {

// Color is read as Qt's packed ARGB value, alpha included.
QColor toQColor(Color c) { return QColor::fromRgba(c); }

QCPScatterStyle::ScatterShape shapeOf(PointerStyle p)
{
    switch (p) {
    case PointerStyle::None: return QCPScatterStyle::ssNone;
    case PointerStyle::Circle: return QCPScatterStyle::ssDisc;
    case PointerStyle::Rectangle: return QCPScatterStyle::ssSquare;
    case PointerStyle::Triangle: return QCPScatterStyle::ssTriangle;
    case PointerStyle::Diamond: return QCPScatterStyle::ssDiamond;
    case PointerStyle::Cross: return QCPScatterStyle::ssCross;
    }
    // Reached only for a value outside the listed styles.
    return QCPScatterStyle::ssNone;
}

// A title, an axis label or a series name: they hold column names, cut as
// names are wherever they are shown.
QString chartText(const std::string& text) { return shownText(text, shownNameCharacters); }

// `range` is the span of the data (from rescaleAxes). Automatic ends get a
// small margin so that points on the edge are drawn whole.
void setAxis(QCPAxis* axis, const ChartAxis& model, QCPRange range)
{
    axis->setLabel(chartText(model.title));
    // A non-finite span, as rescaleAxes can leave when there is nothing to fit, falls back to 0 to
    // 1.
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper)) range = QCPRange(0, 1);
    // The margin is 4% of the span. A zero span gets 4% of its position, but at least 0.5: points
    // all at x = 10 give 9.5 to 10.5, and points all at 100 give 96 to 104.
    const double margin = range.size() > 0 ? range.size() * 0.04 : std::max(std::abs(range.lower) * 0.04, 0.5);
    range.lower = model.automaticMinimum ? range.lower - margin : model.minimum;
    range.upper = model.automaticMaximum ? range.upper + margin : model.maximum;
    // Fixed ends that are equal or in the wrong order become lower to lower + 1.
    if (!(range.upper > range.lower)) range.upper = range.lower + 1.0;
    axis->setRange(range);
}

// Pointer sizes count like half-widths; tiny ones still show as a dot.
double pointerPixels(int size) { return std::max(5, size * 2 + 3); }

void addPointGraph(QCustomPlot& plot, const ChartSeries& s, Color color, const QVector<double>& x,
                   const QVector<double>& y, bool inLegend)
{
    QCPGraph* g = plot.addGraph();
    g->setName(chartText(s.title));
    g->setLineStyle(QCPGraph::lsNone);
    const QColor c = toQColor(color);
    // Point graphs have no line, so a series with no pointer is still drawn, as circles.
    const PointerStyle pointer = s.pointer == PointerStyle::None ? PointerStyle::Circle : s.pointer;
    g->setScatterStyle(QCPScatterStyle(shapeOf(pointer), c, c, pointerPixels(s.pointerSize)));
    // Points may come in order of addition; the graph sorts them itself.
    g->setData(x, y, false);
    // Only the first colour's graph enters the legend, so each point series appears there once.
    if (!inLegend) g->removeFromLegend();
}

}  // namespace

void renderChart(const ChartModel& model, QCustomPlot& plot)
{
    // The plot is reused across calls, so everything from the previous render is removed first.
    plot.clearPlottables();
    plot.clearItems();
    // A second layout row exists only as the title row added by an earlier render. simplify then
    // drops the empty row it leaves.
    if (plot.plotLayout()->rowCount() > 1) {
        plot.plotLayout()->removeAt(0);
        plot.plotLayout()->simplify();
    }
    if (!model.title.empty()) {
        plot.plotLayout()->insertRow(0);
        auto* title = new QCPTextElement(&plot, chartText(model.title), QFont("sans", 11, QFont::Bold));
        plot.plotLayout()->addElement(0, 0, title);
    }

    for (const ChartSeries& s : model.series) {
        const Color base = s.color;
        if (s.kind == SeriesKind::Bar) {
            auto* bars = new QCPBars(plot.xAxis, plot.yAxis);
            bars->setName(chartText(s.title));
            bars->setBrush(toQColor(base));
            // The outline is the fill colour darkened by a factor of 1.2.
            bars->setPen(QPen(toQColor(base).darker(120)));
            QVector<double> x, y;
            for (const ChartPoint& p : s.points) {
                x << p.x;
                y << p.y;
            }
            double width = 0.8;
            // Bars are 0.8 of the smallest positive gap between neighbouring x values, in their
            // given order. x of 1, 2 and 4 gives width 0.8, and x of 0 and 0.5 gives 0.4. A single
            // bar, or bars that all share one x, keep 0.8.
            if (x.size() > 1) {
                double gap = 0;
                for (int i = 1; i < x.size(); ++i) {
                    const double d = std::abs(x[i] - x[i - 1]);
                    if (d > 0 && (gap == 0 || d < gap)) gap = d;
                }
                if (gap > 0) width = gap * 0.8;
            }
            bars->setWidth(width);
            bars->setData(x, y, false);
            continue;
        }
        if (s.kind == SeriesKind::Line) {
            // A curve joins the points in the order they were added.
            auto* curve = new QCPCurve(plot.xAxis, plot.yAxis);
            curve->setName(chartText(s.title));
            // A line width below 1 is drawn as 1.
            curve->setPen(QPen(toQColor(base), std::max(1, s.lineWidth)));
            if (s.pointer != PointerStyle::None)
                curve->setScatterStyle(QCPScatterStyle(shapeOf(s.pointer), toQColor(base), toQColor(base),
                                                       pointerPixels(s.pointerSize)));
            QVector<double> x, y;
            for (const ChartPoint& p : s.points) {
                x << p.x;
                y << p.y;
            }
            curve->setData(x, y);
            continue;
        }
        // Points: one graph per colour, since a graph has one style.
        std::map<Color, std::pair<QVector<double>, QVector<double>>> byColor;
        for (const ChartPoint& p : s.points) {
            // A point colour of 0 stands for the series colour.
            auto& xy = byColor[p.color == 0 ? base : p.color];
            xy.first << p.x;
            xy.second << p.y;
        }
        // An empty series still gets one graph, so its name reaches the legend.
        if (byColor.empty()) byColor[base];
        bool first = true;
        for (const auto& [color, xy] : byColor) {
            addPointGraph(plot, s, color, xy.first, xy.second, first);
            first = false;
        }
    }

    bool any = false;
    for (const ChartSeries& s : model.series) any = any || !s.points.empty();
    // The axes are rescaled only when some series has points. Otherwise both axes start from 0 to
    // 1.
    if (any) {
        plot.rescaleAxes();
        setAxis(plot.xAxis, model.bottomAxis, plot.xAxis->range());
        setAxis(plot.yAxis, model.leftAxis, plot.yAxis->range());
    } else {
        setAxis(plot.xAxis, model.bottomAxis, QCPRange(0, 1));
        setAxis(plot.yAxis, model.leftAxis, QCPRange(0, 1));
    }
    // The legend is also hidden when the model has no series.
    plot.legend->setVisible(model.legendVisible && !model.series.empty());
    plot.replot();
}

void saveChartPicture(const ChartModel& model, const std::string& path)
{
    QCustomPlot plot;
    // Each side below 50 pixels is raised to 50.
    const int width = std::max(model.screenWidth, 50);
    const int height = std::max(model.screenHeight, 50);
    plot.resize(width, height);
    plot.setBackground(Qt::white);
    renderChart(model, plot);
    // The extension is compared in lower case, so ".SVG" counts as svg.
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    // Made in memory and written as every file of the program is, so a
    // failure names its reason and never truncates an existing picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The lambda returns false when the painter cannot start on the device or fails to finish. The
    // vectorized and no-caching modes keep SVG and PDF output as shapes rather than cached pixels.
    const auto paint = [&](QPaintDevice& device) {
        QCPPainter painter;
        if (!painter.begin(&device)) return false;
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        // The page's own units scaled to the chart's pixels.
        painter.setWindow(0, 0, width, height);
        plot.toPainter(&painter, width, height);
        return painter.end();
    };
    bool made = false;
    if (suffix == "svg") {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(chartText(model.title));
        made = paint(svg);
    } else if (suffix == "pdf") {
        // One page of the chart's size, a pixel to a point.
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(chartText(model.title));
        pdf.setCreator(QStringLiteral("Velmora"));
        made = paint(pdf);
    } else {
        // "jpg" and "jpeg" give JPEG, "bmp" gives BMP, and any other extension gives PNG.
        const char* format = suffix == "jpg" || suffix == "jpeg" ? "JPG" : suffix == "bmp" ? "BMP" : "PNG";
        QImage image = plot.toPixmap(width, height).toImage();
        // 96 dots per inch expressed per metre: 96 / 0.0254 is about 3779.5, which rounds to 3780.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        made = image.save(&buffer, format);
    }
    // The buffer is closed so that writing ends before its bytes are read.
    buffer.close();
    // The throw comes before writeWholeFile, so a failed encoding leaves any file already at the
    // path as it was.
    if (!made) throw FileError("Cannot create file \"" + path + "\". The picture could not be encoded");
    writeWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace velmora::ui
