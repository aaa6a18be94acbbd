/*
 * Checks the column-operations and data-filter windows over the meteo test table. showOnMeteo
 * loads that table and its decimal separator into the main menu, then opens the named window at
 * its own size. It also fills the column list and checks that the list shows three columns without
 * check boxes. Each test then writes a formula in Operazione_TXT, clicks the analysis button and
 * checks the result table. The operations test also checks the summary.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include "app/application.h"
#include "screenshot.h"
#include "table/table_file.h"
#include "transform/filtra_dati.h"
#include "transform/operazioni.h"
#include "ui/window_view.h"
#include "ui_test_platform.h"

namespace velmora {
namespace {

using testing::screenshot;

// The window of `className` shown over 300 rows of measurements, its column
// list filled; the list inserts names, so it shows no check boxes.
template <class W>
W& showOnMeteo(testing::UiTestPlatform& platform, Application& app, const char* className, const char* title)
{
    TableFileContent content =
        parseTableFile(readWholeFile(std::string(VELMORA_SOURCE_DIR) + "/test/batch/data/meteo.txt"));
    app.menu().Tabella_TXT.swap(content.grid);
    app.menu().DecimalSeparator = content.decimalSeparator;
    auto& window = *static_cast<W*>(app.window(className));
    app.menu().RiempiListaColonne(window.ListaColonne);
    ui::WindowView& view = platform.viewOf(window);
    view.resize(window.width, window.height);
    view.show();
    EXPECT_EQ(view.windowTitle(), title);
    auto* list = view.findChild<QListWidget*>("ListaColonne");
    EXPECT_EQ(list->count(), 3);  // Giorno, Temperatura, Pressione
    // An item shows a check box only when it holds CheckStateRole data, so an invalid value means
    // none is drawn.
    for (int i = 0; i < list->count(); ++i) EXPECT_FALSE(list->item(i)->data(Qt::CheckStateRole).isValid());
    return window;
}

TEST(FormulaViews, ColumnOperationsShowResultAndSummary)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    auto& window = showOnMeteo<TOperazioni>(platform, app, "TOperazioni", "Operazioni sulle colonne");
    ui::WindowView& view = platform.viewOf(window);
    auto* list = view.findChild<QListWidget*>("ListaColonne");
    // Clicking Pressione inserts its bracketed name into the formula instead of checking it.
    emit list->itemClicked(list->item(2));
    EXPECT_EQ(window.Operazione_TXT.text, "[Pressione]");
    // The formula becomes [Pressione]>1010, which must give a result row for each of the 300 rows
    // and a summary starting as shown.
    window.Operazione_TXT.text += ">1010";
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    EXPECT_EQ(view.findChild<QTableView*>("Tabella_TXT")->model()->rowCount(), 300);
    auto* summary = view.findChild<QPlainTextEdit*>("Risultati_TXT");
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->toPlainText().startsWith("The equation is valid "));
    screenshot(view, "operazioni");
}

TEST(FormulaViews, DataFilterShowsThePassingRows)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    auto& window = showOnMeteo<TFiltraDati>(platform, app, "TFiltraDati", "Filtra i dati di origine");
    ui::WindowView& view = platform.viewOf(window);
    // A chained comparison: only rows whose Temperatura lies strictly between 15 and 25 pass, 210
    // of the 300, with all 3 columns kept.
    window.Operazione_TXT.text = "15<[Temperatura]<25";
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    EXPECT_EQ(view.findChild<QTableView*>("Tabella_TXT")->model()->rowCount(), 210);
    EXPECT_EQ(view.findChild<QTableView*>("Tabella_TXT")->model()->columnCount(), 3);
    screenshot(view, "filtra_dati");
}

}  // namespace
}  // namespace velmora
