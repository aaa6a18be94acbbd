// Results leaving the program and files coming in: the clipboard of result
// tables, vector charts, dropped files, shortcuts and the size boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <deque>
#include <memory>

#include "app/application.h"
#include "regression/regressione_lineare.h"
#include "table/table_file.h"
#include "test_tables.h"
#include "transform/matrice.h"
#include "ui/chart_view.h"
#include "ui_test_platform.h"
#include "screenshot.h"
#include "ui/window_view.h"

namespace velmora {
namespace {

using testing::screenshot;

// The source tree, taken from a build macro, used to reach the test data and expected files.
const std::string sourceDir = VELMORA_SOURCE_DIR;

// The clipboard converted to a UTF-8 std::string, so it can be compared directly with file bytes.
std::string clipboardText() { return QApplication::clipboard()->text().toStdString(); }

// The real platform with file dialogs and messages answered by the test.
struct ScriptedPlatform : testing::UiTestPlatform {
    // File dialog answers, taken from the front, one per dialog; once the queue is empty, every
    // dialog returns no choice.
    std::deque<std::optional<FileChoice>> answers;
    // Each dialog asked for, in order, as "open" or "save".
    std::vector<std::string> dialogs;
    // Texts passed to showMessage, kept here instead of shown on screen.
    std::vector<std::string> messages;

    // Both dialog kinds draw from one queue, so answers must be queued in the order the dialogs
    // will open.
    std::optional<FileChoice> askOpenFile(const FileDialogSpec&) override { return answer("open"); }
    std::optional<FileChoice> askSaveFile(const FileDialogSpec&) override { return answer("save"); }
    void showMessage(const std::string& text) override { messages.push_back(text); }

private:
    // Records the dialog before answering, so a dialog that gets no choice still appears in
    // dialogs.
    std::optional<FileChoice> answer(const char* dialog)
    {
        dialogs.push_back(dialog);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Closes the next message box (a failure the program-wide handler shows)
// once it is open; its text is kept.
std::shared_ptr<QString> closeNextMessageBox()
{
    // Shared with the timer's lambda, so the text outlives this call and the caller can watch it
    // fill in.
    auto text = std::make_shared<QString>();
    // The timer has no parent and deletes itself after closing a box. A modal box runs its own
    // event loop, and this timer keeps firing inside it every 20 ms until a box appears.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        // Only an active modal QMessageBox counts; until one appears, the timer keeps polling.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
            // Stopped before deleteLater, so the timer cannot fire again before it is deleted.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return text;
}

ChartModel salesChart()
{
    ChartModel chart;
    chart.title = "Linear Regression - Sales";
    ChartSeries points;
    points.kind = SeriesKind::Point;
    points.pointer = PointerStyle::Circle;
    // y = 10 + 2x + (x mod 3); for example, x = 1 gives 13 and x = 3 gives 16, a rising line with
    // a small repeating wobble.
    for (int x = 1; x <= 10; ++x) points.addXY(x, 10 + 2 * x + (x % 3));
    chart.addSeries(points);
    // The same screen size as the PNG test, which both the SVG and the PDF must use.
    chart.screenWidth = 637;
    chart.screenHeight = 351;
    return chart;
}

// Overlapping matches are counted too, because each search resumes one character after the last
// match.
std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The rows of a tab-separated file with CR LF line ends, split by hand.
std::vector<std::vector<std::string>> rowsOf(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        // Each line, the last included, is expected to end in CR LF. The line is split at every
        // tab, and the text after the last tab is the final cell, so a line with n tabs gives n+1
        // cells.
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        rows.emplace_back();
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            rows.back().push_back(line.substr(from, tab - from));
        rows.back().push_back(line.substr(from));
        at = end + 2;
    }
    return rows;
}

TEST(ResultTableCopy, CopiesTheWholeTableOrTheSelectionAndPastesBackIntoTheDataTable)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    TableFileContent data = parseTableFile(readWholeFile(sourceDir + "/test/batch/data/matrice.txt"));
    menu.Tabella_TXT.swap(data.grid);
    auto& matrix = *static_cast<TMatrice*>(app.window("TMatrice"));
    // The operation is chosen first, and changeControl lets the window handle that change before
    // the analysis runs.
    ASSERT_TRUE(matrix.Operazione_LST.selectText("Matrix inverse"));
    ASSERT_TRUE(changeControl(matrix, matrix.Operazione_LST));
    ui::WindowView& view = platform.viewOf(matrix);
    view.resize(900, 500);
    view.show();
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 4);

    // Nothing selected: the whole table with its header row, exactly the
    // bytes "Salva Tabella" writes for it (checked by expected/ scripts).
    const std::string inverse = testing::readBytes(sourceDir + "/test/batch/expected/matrice_inversa.txt");
    // Cleared first, so an old clipboard cannot match by chance.
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), inverse);

    // A selected block, through the pop-up menu's "Copia".
    auto* copy = view.findChild<QMenu*>("Tabella_TXT_Menu");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->actions().size(), 1);
    EXPECT_EQ(copy->actions()[0]->text(), "Copia");
    // Rows 1 to 2 by columns 1 to 2 make a 2x2 block. The copy separates cells with tabs and ends
    // every row in CR LF, the last one included.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 1), grid->model()->index(2, 2)),
                                   QItemSelectionModel::ClearAndSelect);
    copy->actions()[0]->trigger();
    EXPECT_EQ(clipboardText(), "-1\t-2\r\n2\t4\r\n");

    // The whole table pasted into an empty data table gives its cells back,
    // the header row as the first row of cells.
    QApplication::clipboard()->setText(QString::fromStdString(inverse));
    // The data table is emptied and left with no current cell (-1), so the paste is expected to
    // fill it from the first cell.
    TMenuGEN::PulisciTabella(0, 0, menu.Tabella_TXT, false);
    menu.Tabella_TXT.currentRow = menu.Tabella_TXT.currentCol = -1;
    // The main window's view is shown only now, to take the paste.
    ui::WindowView& main = platform.viewOf(menu);
    main.resize(900, 400);
    main.show();
    // The view is brought in step with the emptied table before it gets focus and the paste.
    platform.syncAll();
    auto* table = main.findChild<QTableView*>("Tabella_TXT");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    const auto expected = rowsOf(inverse);
    // The header row plus four rows make 5. cellText takes the column first and then the row,
    // hence expected[r][c].
    ASSERT_EQ(menu.Tabella_TXT.rowCount(), 5);
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 4);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(menu.Tabella_TXT.cellText(c, r), expected[r][c]) << r << "," << c;
    // The row-count box follows the pasted size.
    EXPECT_EQ(menu.Numero_righe_TXT.text, "5");
    screenshot(main, "result_pasted_into_data_table");
}

TEST(ChartPicture, SvgAndPdfAtTheScreenSize)
{
    const ChartModel chart = salesChart();
    testing::TempDir dir;

    // Only the extension differs between the two calls, so the format is expected to follow it.
    ui::saveChartPicture(chart, dir.file("chart.svg"));
    const std::string svg = testing::readBytes(dir.file("chart.svg"));
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 40);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The viewBox carries the chart's screen size, 637 by 351.
    EXPECT_NE(svg.find("viewBox=\"0 0 637 351\""), std::string::npos);
    EXPECT_NE(svg.find(">Linear Regression - Sales</text>"), std::string::npos);

    ui::saveChartPicture(chart, dir.file("chart.pdf"));
    const std::string pdf = testing::readBytes(dir.file("chart.pdf"));
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 10);
    // Exactly one page object. The page type name may be followed by a newline or a space, so both
    // forms are counted.
    EXPECT_EQ(count(pdf, "/Type /Page\n") + count(pdf, "/Type /Page "), 1u);
    EXPECT_NE(pdf.find("/MediaBox [0 0 637.000000 351.000000]"), std::string::npos);  // points, a pixel each
}

TEST(ChartPicture, SalvaGraficoWritesTheTypeChosenInTheDialog)
{
    ScriptedPlatform platform;
    Application app(platform);
    testing::setTable(app.menu().Tabella_TXT, {{"Month", "Sales"}, {"1", "12"}, {"2", "15"}, {"3", "14"}, {"4", "19"},
                                               {"5", "21"}, {"6", "20"}, {"7", "26"}, {"8", "27"}, {"9", "27"}});
    auto& window = *static_cast<TRegressioneLineare*>(app.window("TRegressioneLineare"));
    testing::pickXY(window, "Month", "Sales");
    ui::WindowView& view = platform.viewOf(window);
    view.resize(960, 480);
    view.show();
    view.findChild<QToolButton*>("Analisi_IMG")->click();

    testing::TempDir dir;
    const std::string prefix = dir.file("regressione");
    // The two answers share the prefix and differ only in their second value; the two clicks must
    // produce prefix.svg and then prefix.pdf.
    platform.answers = {FileChoice(prefix, 1), FileChoice(prefix, 2)};
    view.findChild<QToolButton*>("SalvaGrafico_IMG")->click();
    view.findChild<QToolButton*>("SalvaGrafico_IMG")->click();
    const std::string svg = testing::readBytes(prefix + ".svg");
    // The SVG must hold the window's current chart title as a text element.
    EXPECT_NE(svg.find(">" + window.Grafico.title + "</text>"), std::string::npos) << window.Grafico.title;
    EXPECT_TRUE(testing::readBytes(prefix + ".pdf").starts_with("%PDF-"));
    if (const QByteArray shots = qgetenv("VELMORA_SCREENSHOTS"); !shots.isEmpty())
        QFile::copy(QString::fromStdString(prefix + ".svg"), QString::fromUtf8(shots) + "/linear_regression.svg");
}

TEST(MainWindowFiles, ADroppedFileOpensAndABadOneChangesNothing)
{
    ScriptedPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    ui::WindowView& view = platform.viewOf(menu);
    view.resize(900, 500);
    view.show();
    // The main view must accept drops, or the drag events below would be refused.
    EXPECT_TRUE(view.acceptDrops());

    testing::TempDir dir;
    // Returns false when the view refuses the drag enter, in which case no drop is sent. Otherwise
    // it delivers the drop, runs pending events, and returns true.
    const auto drop = [&](const std::vector<std::string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &dropped);
        QCoreApplication::processEvents();
        return true;
    };
    const std::string good = dir.file("vendite.csv");
    testing::writeBytes(good, "Mese,Vendite\r\n1,12.5\r\n2,15\r\n3,14\r\n");
    const std::string bad = dir.file("rotta.txt");
    // The second row has three cells under two headers, so loading this file must fail.
    testing::writeBytes(bad, "A\tB\r\n1\t2\t3\r\n");

    EXPECT_FALSE(drop({good, bad}));  // several files: the drag is refused
    ASSERT_TRUE(drop({good}));
    // One message and no file dialog, because a dropped path is opened directly.
    EXPECT_EQ(platform.messages.size(), 1u);  // the one-time warning
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_EQ(menu.Tabella_TXT.rowCount(), 3);
    EXPECT_EQ(view.findChild<QTableView*>("Tabella_TXT")->model()->headerData(1, Qt::Horizontal).toString(), "Vendite");
    // The title names the full path of the loaded file.
    EXPECT_EQ(view.windowTitle().toStdString(), "Korvane Velmora - " + good);

    // Set up before the drop, so that the program's failure box is closed and its text kept
    // instead of waiting for a click.
    const auto failure = closeNextMessageBox();
    ASSERT_TRUE(drop({bad}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failure->isEmpty(); }));
    EXPECT_EQ(*failure, "Column index, 2, out of bounds");
    // The failed load leaves the earlier table and title unchanged; cell(1, 0) is column 1, row 0.
    EXPECT_EQ(menu.Tabella_TXT.rowCount(), 3);
    EXPECT_EQ(menu.Tabella_TXT.cell(1, 0), "12.5");
    EXPECT_EQ(view.windowTitle().toStdString(), "Korvane Velmora - " + good);
}

TEST(MainWindowFiles, ShortcutsReachTheirHandlersAndShowInTooltips)
{
    ScriptedPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    menu.MessaggioColonne = false;
    ui::WindowView& view = platform.viewOf(menu);
    view.resize(1024, 600);
    view.show();
    view.activateWindow();
    // Shortcuts reach only an active window, so the test waits for activation before sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    EXPECT_EQ(view.findChild<QToolButton*>("Apri_Dati_IMG")->toolTip(), "Apri dati (Ctrl+O)");
    EXPECT_EQ(view.findChild<QToolButton*>("Salva_Dati_IMG")->toolTip(), "Salva dati (Ctrl+S)");

    testing::TempDir dir;
    const std::string in = dir.file("dati.txt");
    testing::writeBytes(in, "A\tB\r\n1\t2\r\n");
    // The first answer goes to the open dialog and the second to the save dialog, whose .csv name
    // must give comma-separated output.
    platform.answers = {FileChoice(in), FileChoice(dir.file("copia.csv"))};
    // A shortcut clicks its button as a short animation, so the click comes a moment later.
    QTest::keyClick(&view, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.dialogs.empty(); }));
    EXPECT_EQ(platform.dialogs, std::vector<std::string>{"open"});
    // The opened file has two columns.
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 2);
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.dialogs.size() == 2; }));
    EXPECT_EQ(platform.dialogs, (std::vector<std::string>{"open", "save"}));
    // The copy is written with commas and CR LF line ends.
    EXPECT_EQ(testing::readBytes(dir.file("copia.csv")), "A,B\r\n1,2\r\n");

    // Escape closes an analysis window, never the main window.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(view.isVisible());
    // An analysis window, fetched by class name and made active so that Escape reaches it.
    ui::WindowView& analysis = platform.viewOf(*app.window("TVelmoraDescrittiva"));
    analysis.show();
    analysis.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&analysis));
    QTest::keyClick(&analysis, Qt::Key_Escape);
    EXPECT_FALSE(analysis.isVisible());
}

TEST(MainWindowFiles, SizeBoxesShowTenMillionInFull)
{
    ScriptedPlatform platform;
    Application app(platform);
    ui::WindowView& view = platform.viewOf(app.menu());
    view.resize(1024, 600);
    view.show();
    // Ten million has eight digits; the values are set in the models, and syncAll must bring them
    // into the boxes.
    app.menu().Numero_righe_TXT.text = "10000000";
    app.menu().Numero_colonne_TXT.text = "10000000";
    platform.syncAll();
    for (const char* name : {"Numero_righe_TXT", "Numero_colonne_TXT"}) {
        auto* box = view.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        // Room for the text inside the frame and the box's 2-pixel margins.
        const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        // Fails if the text's width in the box's font is larger than the room, meaning part of it
        // would be cut off.
        EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text())) << name;
    }
    screenshot(view, "size_boxes");
}

}  // namespace
}  // namespace velmora
