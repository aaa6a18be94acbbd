/*
 * Drives the main window's view and the descriptive statistics window through their real widgets:
 * the named buttons and pickers, a new table made from the button, the grid's context menu opened
 * by mouse and keyboard, undo and redo from the menu and keys, edits through the grid model with
 * read-only columns, and very long names and cells shown cut but kept whole. loadExample parses a
 * file from the source tree's examples directory into the menu's table. When a view already
 * exists, it must be synced after that load before it shows the new table, as the first test does
 * with syncAll. Each test builds its own platform and application.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QTableView>
#include <QToolButton>

#include <qcustomplot.h>

#include <functional>

#include "app/application.h"
#include "descriptive/velmora_descrittiva.h"
#include "regression/regressione_lineare.h"
#include "table/table_file.h"
#include "test_tables.h"
#include "ui/grid_model.h"
#include "ui/qt_platform.h"
#include "ui_test_platform.h"
#include "screenshot.h"
#include "ui/window_view.h"

namespace velmora {
namespace {

using testing::screenshot;

void loadExample(TMenuGEN& menu, const char* file)
{
    TableFileContent content =
        parseTableFile(readWholeFile(std::string(VELMORA_SOURCE_DIR) + "/examples/" + file));
    // Swapping moves the parsed grid into the table; the old table ends in content and is dropped
    // on return.
    menu.Tabella_TXT.swap(content.grid);
    // The file's decimal separator goes with its grid so its numbers are read the way they were
    // written.
    menu.DecimalSeparator = content.decimalSeparator;
}

TEST(MainWindowView, ShowsTheControlsByName)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    ui::WindowView& view = platform.viewOf(app.menu());
    view.resize(1024, 720);
    view.show();

    EXPECT_EQ(view.objectName(), "TMenuGEN");
    EXPECT_EQ(view.windowTitle(), "Korvane Velmora");
    for (const char* name : {"Nuovi_Dati_IMG", "Apri_Dati_IMG", "Salva_Dati_IMG", "Equazioni_IMG", "FiltraDati_IMG",
                             "Analisi_IMG", "Informazioni_IMG"})
        EXPECT_NE(view.findChild<QToolButton*>(name), nullptr) << name;
    auto* analyses = view.findChild<QComboBox*>("TipoAnalisi_LST");
    ASSERT_NE(analyses, nullptr);
    // Twenty-three analyses are offered, with descriptive statistics chosen at start.
    EXPECT_EQ(analyses->count(), 23);
    EXPECT_EQ(analyses->currentText(), "Descriptive statistics");
    EXPECT_EQ(view.findChild<QLineEdit*>("Numero_righe_TXT")->text(), "1");
    EXPECT_NE(view.findChild<QProgressBar*>("barra"), nullptr);

    // A new table made through the real button shows in the grid.
    view.findChild<QLineEdit*>("Numero_righe_TXT")->setText("3");
    app.menu().Numero_righe_TXT.text = "3";
    app.menu().Numero_colonne_TXT.text = "28";
    app.menu().MessaggioColonne = false;  // no message box in a test
    view.findChild<QToolButton*>("Nuovi_Dati_IMG")->click();
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->columnCount(), 28);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // Columns are named by letters: A to Z for the first 26, then AA for index 26 and AB for index
    // 27, the last of the 28.
    EXPECT_EQ(grid->model()->headerData(27, Qt::Horizontal).toString(), "AB");

    loadExample(app.menu(), "misure.txt");
    // The table was swapped behind the view, so the views are synced before the grid is read.
    platform.syncAll();
    EXPECT_GT(grid->model()->rowCount(), 5);
    screenshot(view, "main_window");
}

TEST(MainWindowView, GridMenuOpensOnCellsHeaderEmptySpaceAndKeyboard)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    loadExample(app.menu(), "misure.txt");
    ui::WindowView& view = platform.viewOf(app.menu());
    view.resize(1024, 720);
    view.show();
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(grid, nullptr);
    auto* menu = view.findChild<QMenu*>("MenuTabella");
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"Aggiungi Riga", "Elimina Riga", "Aggiungi Colonna", "Elimina Colonna",
                                     "Rinomina Colonna", "Annulla", "Ripeti"}));

    // Each request is a real context-menu event, as the mouse or Shift+F10 sends it.
    const QRect secondCell = grid->visualRect(grid->model()->index(1, 1));
    // A point two pixels inside the viewport's bottom-right corner, meant to lie past the cells.
    const QPoint emptySpace(grid->viewport()->width() - 2, grid->viewport()->height() - 2);
    // A small rectangle starting at the first header section, whose centre is used as the click
    // point.
    const QRect firstHeader(grid->horizontalHeader()->sectionViewportPosition(0), 0, 20, 10);
    struct Request {
        const char* where;
        QWidget* receiver;
        QPoint pos;
        QContextMenuEvent::Reason reason;
    } requests[] = {
        {"cell", grid->viewport(), secondCell.center(), QContextMenuEvent::Mouse},
        {"empty grid space", grid->viewport(), emptySpace, QContextMenuEvent::Mouse},
        {"header", grid->horizontalHeader()->viewport(), firstHeader.center(), QContextMenuEvent::Mouse},
        {"keyboard", grid, QPoint(5, 5), QContextMenuEvent::Keyboard},
    };
    for (const Request& r : requests) {
        // Hiding first means a visible menu afterwards was opened by this request alone.
        menu->hide();
        // The global position is taken from the widget the event is sent to, as a real event would
        // carry it.
        QContextMenuEvent event(r.reason, r.pos, r.receiver->mapToGlobal(r.pos));
        QApplication::sendEvent(r.receiver, &event);
        EXPECT_TRUE(menu->isVisible()) << r.where;
    }
    menu->hide();

    // A right click on a cell makes it the current cell the menu works on.
    QContextMenuEvent onCell(QContextMenuEvent::Mouse, secondCell.center(), grid->viewport()->mapToGlobal(secondCell.center()));
    QApplication::sendEvent(grid->viewport(), &onCell);
    menu->hide();
    // The right click on cell (1, 1) makes that cell current in the table itself, not only in the
    // view.
    EXPECT_EQ(app.menu().Tabella_TXT.currentRow, 1);
    EXPECT_EQ(app.menu().Tabella_TXT.currentCol, 1);

    // From the keyboard (the Menu key, Shift+F10 as a real key press) the
    // menu opens over the current cell, which stays current.
    const QRect thirdCell = grid->visualRect(grid->model()->index(2, 2));
    grid->setCurrentIndex(grid->model()->index(2, 2));
    const auto fromKeyboard = [&](const char* how, const std::function<void()>& press) {
        menu->hide();
        press();
        auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(opened, nullptr) << how;
        QStringList items;
        for (QAction* a : opened->actions()) items << a->text();
        EXPECT_EQ(items, captions) << how;
        // The popup's top-left corner must land inside the current cell (2, 2).
        EXPECT_TRUE(thirdCell.contains(grid->viewport()->mapFromGlobal(opened->pos()))) << how;
        EXPECT_EQ(app.menu().Tabella_TXT.currentRow, 2) << how;
        EXPECT_EQ(app.menu().Tabella_TXT.currentCol, 2) << how;
    };
    fromKeyboard("Shift+F10", [&] { QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier); });
    fromKeyboard("Menu key", [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), grid->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(grid, &event);
    });
    menu->hide();
    // F10 alone opens nothing.
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(MainWindowView, CtrlZAndCtrlYTakeTheTableBackAndForth)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    loadExample(menu, "misure.txt");
    ui::WindowView& view = platform.viewOf(menu);
    view.resize(1024, 720);
    view.show();
    view.activateWindow();
    // Key clicks below reach the grid's shortcuts only when the window is active, so the test
    // waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    auto* popup = view.findChild<QMenu*>("MenuTabella");
    ASSERT_TRUE(grid && popup);
    QAction* annulla = popup->findChild<QAction*>("Annulla_MEN");
    QAction* ripeti = popup->findChild<QAction*>("Ripeti_MEN");
    ASSERT_TRUE(annulla && ripeti);
    QAbstractItemModel& model = *grid->model();
    // With no edits made yet, both undo and redo start disabled.
    EXPECT_FALSE(annulla->isEnabled());
    EXPECT_FALSE(ripeti->isEnabled());

    // Two steps as a user makes them: a cell typed, then the first column deleted from the menu.
    const QString typedOver = model.index(1, 1).data().toString();
    const QString firstHeader = model.headerData(0, Qt::Horizontal).toString();
    const int columns = model.columnCount();
    // Typed through the model as an edit would be; deleting column 0 next moves the typed cell
    // from column 1 to column 0.
    ASSERT_TRUE(model.setData(model.index(1, 1), "99", Qt::EditRole));
    grid->setCurrentIndex(model.index(0, 0));
    popup->findChild<QAction*>("EliminaColonna_MEM")->trigger();
    ASSERT_EQ(model.columnCount(), columns - 1);
    EXPECT_EQ(model.index(1, 0).data().toString(), "99");
    EXPECT_TRUE(annulla->isEnabled());
    EXPECT_FALSE(ripeti->isEnabled());
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "0");  // counted down from the "1" it showed
    popup->popup(grid->viewport()->mapToGlobal(grid->visualRect(model.index(2, 1)).center()));
    testing::screenshot(view, *popup, "main_window_menu");
    popup->hide();

    // Each row is one key press and the state expected after it: the first Ctrl+Z brings back the
    // deleted column, the second undoes the typing, the third finds nothing and changes nothing,
    // Ctrl+Y redoes the typing, and Ctrl+Shift+Z redoes the deletion.
    struct Key {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        int columns;
        QString typedCell;  // the cell typed over, in the column it sits in now
        bool canUndo, canRedo;
    } keys[] = {
        {Qt::ControlModifier, Qt::Key_Z, columns, "99", true, true},
        {Qt::ControlModifier, Qt::Key_Z, columns, typedOver, false, true},
        {Qt::ControlModifier, Qt::Key_Z, columns, typedOver, false, true},  // nothing left: ignored
        {Qt::ControlModifier, Qt::Key_Y, columns, "99", true, true},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, columns - 1, "99", true, false},
    };
    for (const Key& k : keys) {
        QTest::keyClick(grid, k.key, k.modifiers);
        ASSERT_EQ(model.columnCount(), k.columns);
        // The typed cell is in column 1 while the deleted column is back and in column 0 while it
        // is gone.
        const int typedColumn = k.columns == columns ? 1 : 0;
        EXPECT_EQ(model.index(1, typedColumn).data().toString(), k.typedCell);
        if (k.columns == columns) {
            EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), firstHeader);
        }
        EXPECT_EQ(annulla->isEnabled(), k.canUndo);
        EXPECT_EQ(ripeti->isEnabled(), k.canRedo);
    }
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "0");
}

TEST(MainWindowView, EditsGoToTheTableAndReadOnlyColumnsRefuse)
{
    // The grid model is tested on its own over a StringGrid, with no window; the tester aborts the
    // test on any breach of the item model rules.
    StringGrid grid;
    testing::setTable(grid, {{"A", "B"}, {"1", "2"}, {"3", "4"}});
    grid.setReadOnly(1, true);
    ui::GridModel model(grid);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Model indexes take the row first while grid cells take the column first, so index(1, 0) is
    // cell(0, 1); the text is stored exactly as typed, comma included.
    EXPECT_TRUE(model.setData(model.index(1, 0), "9,5", Qt::EditRole));
    EXPECT_EQ(grid.cell(0, 1), "9,5");
    // Column 1 is read-only, so the edit is refused and the cell keeps "2".
    EXPECT_FALSE(model.setData(model.index(0, 1), "x", Qt::EditRole));
    EXPECT_EQ(grid.cell(1, 0), "2");
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    grid.addColumn("C");
    // refresh returns true here because the model takes in the column added to the grid.
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.columnCount(), 3);

    // A cell of megabytes shows its beginning; editing and saving see it whole.
    const std::string huge(5000000, '7');
    grid.setCell(2, 0, huge);
    const QString shown = model.data(model.index(0, 2), Qt::DisplayRole).toString();
    // Shown text is cut to 4000 characters followed by an ellipsis, while the edit role returns
    // all 5,000,000.
    EXPECT_EQ(shown, QString(4000, '7') + QChar(0x2026));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString().size(), 5000000);

    // A header of megabytes shows as a name in a list does.
    grid.setHeader(2, huge);
    // Headers are cut shorter, to 100 characters and an ellipsis.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString(100, '7') + QChar(0x2026));
}

// A file whose first line is megabytes long makes a column name of that size.
TEST(MainWindowView, AColumnNameOfMegabytesIsShownCutEverywhereAndKeptWhole)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    // A five-million-character header, and the cut form every widget is expected to show for it.
    const std::string name(5000000, 'N');
    const QString shownName = QString(100, 'N') + QChar(0x2026);
    testing::setTable(menu.Tabella_TXT, {{name, "Y"}, {"1", "2"}, {"2", "4.5"}, {"3", "5.5"}});
    ui::WindowView& view = platform.viewOf(menu);
    view.resize(1024, 720);
    view.show();
    // Grabbing forces layout and painting so column widths are final before they are measured.
    view.grab();  // laid out and painted
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), shownName);
    // The column fits the shown name and no more.
    const QFontMetrics header(grid->horizontalHeader()->font());
    // The width lies between the shown name's width and that of 120 letters, so it follows the cut
    // name, not the whole one.
    EXPECT_GE(grid->columnWidth(0), header.horizontalAdvance(shownName));
    EXPECT_LT(grid->columnWidth(0), header.horizontalAdvance(QString(120, 'N')));
    EXPECT_EQ(menu.Tabella_TXT.header(0), name);
    // The written file starts with the whole name, a tab, "Y" and a carriage return, so saving
    // never cuts the name.
    EXPECT_EQ(formatTableFile(menu.Tabella_TXT).substr(0, name.size() + 3), name + "\tY\r");

    // The check list of columns.
    auto& descriptive = *static_cast<TVelmoraDescrittiva*>(app.window("TVelmoraDescrittiva"));
    // The list is filled by hand, as the main window would fill it before showing the window.
    menu.RiempiListaColonne(descriptive.ListaColonne);
    ui::WindowView& listView = platform.viewOf(descriptive);
    listView.show();
    auto* list = listView.findChild<QListWidget*>("ListaColonne");
    ASSERT_TRUE(list && list->count() == 2);
    EXPECT_EQ(list->item(0)->text(), shownName);
    EXPECT_EQ(list->item(1)->text(), "Y");

    // The pickers of an analysis and its chart; the window keeps the whole name.
    auto& linear = *static_cast<TRegressioneLineare*>(app.window("TRegressioneLineare"));
    // X and Y are picked by header name, the whole five-million-character one for X.
    testing::pickXY(linear, name, "Y");
    ui::WindowView& linearView = platform.viewOf(linear);
    linearView.resize(960, 480);
    linearView.show();
    linearView.findChild<QToolButton*>("Analisi_IMG")->click();
    linearView.grab();
    auto* picker = linearView.findChild<QComboBox*>("Colonna_X_LST");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->itemText(0), shownName);
    EXPECT_EQ(picker->currentText(), shownName);
    auto* plot = linearView.findChild<QCustomPlot*>("Grafico");
    ASSERT_NE(plot, nullptr);
    // The chart's axis title keeps the whole name; only the plot's label is cut.
    EXPECT_EQ(linear.Grafico.bottomAxis.title, name);
    EXPECT_EQ(plot->xAxis->label(), shownName);
    // The points read from the columns.
    ASSERT_EQ(linear.Grafico.series.size(), 2u);
    std::vector<std::pair<double, double>> points;
    for (const ChartPoint& p : linear.Grafico.series[1].points) points.emplace_back(p.x, p.y);
    EXPECT_EQ(points, (std::vector<std::pair<double, double>>{{1, 2}, {2, 4.5}, {3, 5.5}}));
}

TEST(DescriptiveView, ComputesFromTheRealButtons)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    loadExample(app.menu(), "misure.txt");
    auto& window = *static_cast<TVelmoraDescrittiva*>(app.window("TVelmoraDescrittiva"));
    app.menu().RiempiListaColonne(window.ListaColonne);
    ui::WindowView& view = platform.viewOf(window);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Velmora Descrittiva");

    auto* list = view.findChild<QListWidget*>("ListaColonne");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 2);
    // Clicking an item ticks it both in the list widget and in the window's own column list.
    emit list->itemClicked(list->item(0));
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(window.ListaColonne.items[1].checked);

    // The button's handler is set to the window's own click method before the button is clicked.
    window.Analisi_IMG.onClick = [&] { window.Analisi_IMGClick(); };
    // The tones play through the real audio path; with no device they are silent.
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    auto* table = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(table, nullptr);
    // The result table has 42 rows of two columns, starting with the average.
    EXPECT_EQ(table->model()->rowCount(), 42);
    EXPECT_EQ(table->model()->columnCount(), 2);
    EXPECT_EQ(table->model()->data(table->model()->index(0, 0)).toString(), "Average");
    // No figure is cut: every column is as wide as its widest value.
    const QFontMetrics metrics(table->font());
    // Each cell's text is measured with the table's font against its column's width.
    for (int c = 0; c < table->model()->columnCount(); ++c) {
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const QString text = table->model()->data(table->model()->index(r, c)).toString();
            EXPECT_GE(table->columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
    screenshot(view, "descriptive");
}

}  // namespace
}  // namespace velmora
