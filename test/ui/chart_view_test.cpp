/*
 * Tests drawing a ChartModel into a QCustomPlot and saving it as a picture. pngSize reads the size
 * straight from the saved file's header bytes, so the size is checked apart from QImage's loader.
 * The first two tests call ui::saveChartPicture and ui::renderChart on charts built by hand. The
 * third goes through an Application on a UI test platform: it runs the linear regression window's
 * analysis, calls syncAll, and then expects the saved picture to match the plot widget's size.
 */
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QToolButton>

#include "app/application.h"
#include "controls/chart.h"
#include "controls/failures.h"
#include "regression/regressione_lineare.h"
#include "table/table_file.h"
#include "test_tables.h"
#include "ui/chart_view.h"
#include "ui/qt_platform.h"
#include "ui_test_platform.h"
#include "screenshot.h"
#include "ui/window_view.h"

namespace velmora {
namespace {

using testing::screenshot;

// Result of pngSize: signature is true only when both the file signature and the IHDR chunk type
// match, and width and height stay 0 for input shorter than 24 bytes.
struct PngSize {
    bool signature = false;
    unsigned width = 0, height = 0;
};

// The signature and the IHDR chunk's size, read from the bytes themselves.
PngSize pngSize(const std::string& bytes)
{
    PngSize s;
    // The IHDR height field ends at byte 23, so anything shorter leaves every field at its default
    // and fails all three checks.
    if (bytes.size() < 24) return s;
    s.signature = bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0 && bytes.compare(12, 4, "IHDR") == 0;
    // Reads four bytes from `at` as a big-endian unsigned, the byte order PNG uses for its
    // integers; the unsigned char cast keeps high bytes from sign-extending into v.
    const auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // Width and height are read whether or not the signature matched, so the test checks all three
    // separately.
    s.width = be32(16);
    s.height = be32(20);
    return s;
}

TEST(ChartPicture, IsAPngOfTheScreenSizeOnWhite)
{
    ChartModel chart;
    chart.title = "Linear Regression - Sales";
    chart.legendVisible = false;
    ChartSeries points;
    points.kind = SeriesKind::Point;
    points.pointer = PointerStyle::Circle;
    points.addXY(3, 9);
    points.addXY(1, 2);  // out of order on purpose
    points.addXY(2, 4, colors::blue);
    chart.addSeries(points);
    // The picture must come out at exactly this screen size, not at the plot widget's default
    // size.
    chart.screenWidth = 637;
    chart.screenHeight = 351;

    testing::TempDir dir;
    const std::string path = dir.file("chart.png");
    ui::saveChartPicture(chart, path);
    const PngSize size = pngSize(testing::readBytes(path));
    EXPECT_TRUE(size.signature);
    EXPECT_EQ(size.width, 637u);
    EXPECT_EQ(size.height, 351u);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // A pixel near the corner, away from the title and the points, is expected to show the white
    // background.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));

    // A path whose directories do not exist must throw Error, with the quoted path and the
    // system's reason in its message; reaching ADD_FAILURE means nothing was thrown.
    try {
        ui::saveChartPicture(chart, dir.file("missing/dir/chart.png"));
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + dir.file("missing/dir/chart.png") + "\". No such file or directory");
    }
}

TEST(ChartPicture, AutomaticAxesHoldEveryPointAndAFixedMinimumIsKept)
{
    ChartModel chart;
    ChartSeries s;
    s.kind = SeriesKind::Point;
    // Both points lie far from zero, so the automatic ranges must reach past the extreme values on
    // each side rather than start at 0.
    s.addXY(101, 150);
    s.addXY(130, 190);
    chart.addSeries(s);
    QCustomPlot plot;
    plot.resize(400, 300);
    ui::renderChart(chart, plot);
    EXPECT_LT(plot.xAxis->range().lower, 101);
    EXPECT_GT(plot.xAxis->range().upper, 130);
    EXPECT_LT(plot.yAxis->range().lower, 150);

    // With the automatic minimum off, the y range must start exactly at the fixed 0, while its
    // upper end still grows past the largest y, 190.
    chart.leftAxis.automaticMinimum = false;
    chart.leftAxis.minimum = 0;
    ui::renderChart(chart, plot);
    EXPECT_EQ(plot.yAxis->range().lower, 0);
    EXPECT_GT(plot.yAxis->range().upper, 190);
}

TEST(LinearRegressionView, DrawsTheFitAndSavesThePictureAtItsOnScreenSize)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    // A header row and ten data rows: the plot must take all ten as data and leave the header out.
    testing::setTable(menu.Tabella_TXT, {{"Month", "Sales"}, {"1", "12"}, {"2", "15"}, {"3", "14"}, {"4", "19"},
                                         {"5", "21"}, {"6", "20"}, {"7", "26"}, {"8", "27"}, {"9", "27"}, {"10", "31"}});
    // The cast depends on app.window returning a TRegressioneLineare for this class name.
    auto& window = *static_cast<TRegressioneLineare*>(app.window("TRegressioneLineare"));
    testing::pickXY(window, "Month", "Sales");
    ui::WindowView& view = platform.viewOf(window);
    view.resize(960, 480);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Regressione Lineare");

    // Running the analysis draws the chart; graph 0 must carry ten data points, one per table row.
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    auto* plot = view.findChild<QCustomPlot*>("Grafico");
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 10);
    ASSERT_EQ(plot->plottableCount(), 2);  // the line and the points
    EXPECT_EQ(plot->graph(0)->dataCount(), 10);

    auto* menuGrafico = view.findChild<QMenu*>("MenuGrafico");
    ASSERT_NE(menuGrafico, nullptr);
    QStringList items;
    for (QAction* a : menuGrafico->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Left axis from 0", "Left axis from AUTO", "Bottom axis from 0", "Bottom axis from AUTO"}));
    // The first action sets the left axis to start from 0, and the plot's y range must follow at
    // once.
    menuGrafico->actions()[0]->trigger();
    EXPECT_EQ(plot->yAxis->range().lower, 0);

    // After syncAll, the model's screen size must equal the plot widget's size, and the saved PNG
    // must have that size too.
    platform.syncAll();
    EXPECT_EQ(window.Grafico.screenWidth, plot->width());
    EXPECT_EQ(window.Grafico.screenHeight, plot->height());
    testing::TempDir dir;
    const std::string path = dir.file("regression.png");
    platform.saveChartPicture(window.Grafico, path);
    const PngSize size = pngSize(testing::readBytes(path));
    EXPECT_TRUE(size.signature);
    EXPECT_EQ(size.width, static_cast<unsigned>(plot->width()));
    EXPECT_EQ(size.height, static_cast<unsigned>(plot->height()));
    // Only when this environment variable names a directory is the saved PNG copied there; the
    // test passes either way.
    if (const QByteArray shots = qgetenv("VELMORA_SCREENSHOTS"); !shots.isEmpty())
        QFile::copy(QString::fromStdString(path), QString::fromUtf8(shots) + "/linear_regression_saved.png");

    // The left axis goes back to automatic before the screenshot.
    menuGrafico->actions()[1]->trigger();
    screenshot(view, "linear_regression");
}

}  // namespace
}  // namespace velmora
