/*
 * Checks the views built for the application's windows through their real Qt widgets: each Image
 * control names a picture the program can draw, the information window and its pages place their
 * labels and scroll areas as declared, Ctrl+C and Ctrl+V on the main grid copy and paste through
 * the table, and renaming a column from the grid's popup menu runs a modal window that applies or
 * cancels and then goes away. Each test gets its own test platform and application from the Views
 * fixture. The keep helper saves pictures only when the VELMORA_SCREENSHOTS environment variable
 * names a directory.
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/application.h"
#include "test_tables.h"
#include "ui/pictures.h"
#include "ui/qt_platform.h"
#include "ui_test_platform.h"
#include "ui/window_view.h"

namespace velmora {
namespace {

struct Views : ::testing::Test {
    testing::UiTestPlatform platform;
    Application app{platform};

    // Returns the platform's view of the window of that class name.
    ui::WindowView& view(const char* className) { return platform.viewOf(*app.window(className)); }
    // Pictures for the eye when asked for.
    void keep(QWidget& w, const char* name)
    {
        // An empty or unset variable means no pictures are saved.
        const QByteArray dir = qgetenv("VELMORA_SCREENSHOTS");
        if (dir.isEmpty()) return;
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
        // A widget's grab shows only the visible part of a scroll area, so the scrolled content is
        // saved as a second picture.
        if (auto* scroll = w.findChild<QScrollArea*>())
            scroll->widget()->grab().save(QString::fromUtf8(dir) + "/" + name + "_content.png");
    }
};

TEST_F(Views, EveryPictureIsDrawnByTheProgram)
{
    // Walks every control of every window; a failure prints the missing picture's name.
    for (Window* w : app.windows()) {
        for (Control* c : w->controls()) {
            if (auto* image = dynamic_cast<Image*>(c)) {
                EXPECT_TRUE(ui::hasPicture(image->picture)) << image->picture;
            }
        }
    }
}

TEST_F(Views, InformazioniShowsItsPicturesAndLabelsAsDeclared)
{
    ui::WindowView& v = view("TInformazioni");
    v.show();
    // Events are processed so the shown window is laid out before sizes and positions are read.
    QApplication::processEvents();
    auto* logo = v.findChild<QLabel*>("logo_IMG");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(800, 256));
    EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
    // Both the logo and the 50 by 50 badge sit at the window's top-left corner, the badge over the
    // logo.
    EXPECT_EQ(logo->mapTo(&v, QPoint(0, 0)), QPoint(0, 0));
    auto* badge = v.findChild<QLabel*>("os_IMG");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->geometry(), QRect(0, 0, 50, 50));
    auto* title = v.findChild<QLabel*>("titolo_LAB");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Velmora");
    EXPECT_EQ(title->font().pointSize(), 38);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(v.findChild<QLabel*>("versione_LAB")->font().pointSize(), 26);
    EXPECT_EQ(v.width(), 800);
    keep(v, "TInformazioni");

    // These pages are only shown, pictured and hidden again; nothing is asserted about them here.
    for (const char* name : {"TEquazioni", "TEquazioniGrafiche", "TAutocorrelazioneTipi", "TRinominaColonna"}) {
        ui::WindowView& page = view(name);
        page.show();
        QApplication::processEvents();
        keep(page, name);
        page.hide();
    }
    // The headings of the two pages stay put while their content scrolls.
    for (const char* name : {"TEquazioni", "TEquazioniGrafiche"}) {
        auto* heading = view(name).findChild<QLabel*>("Titolo_LAB");
        ASSERT_NE(heading, nullptr) << name;
        auto* scroll = view(name).findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr) << name;
        // The heading lies outside the scroll area, so scrolling the content never moves it.
        EXPECT_FALSE(scroll->isAncestorOf(heading)) << name;
    }
}

TEST_F(Views, CtrlCAndCtrlVGoThroughTheTable)
{
    TMenuGEN& menu = app.menu();
    // The first row becomes the headers, so the grid has two data rows and view row 1 is "3", "4".
    testing::setTable(menu.Tabella_TXT, {{"A", "B"}, {"1", "2"}, {"3", "4"}});
    ui::WindowView& v = platform.viewOf(menu);
    v.sync();
    auto* table = v.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(table, nullptr);
    table->selectRow(1);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(table, &copy);
    // A copied row is its cells joined by a tab and ended by CR LF.
    EXPECT_EQ(QApplication::clipboard()->text(), "3\t4\r\n");

    table->setCurrentIndex(table->model()->index(1, 1));
    // The pasted block is two rows by two columns, one row per newline and one column per tab.
    QApplication::clipboard()->setText("x\ty\nz\tw\n");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(table, &paste);
    // Pasted at row 1, column 1, the block reaches column 2 and row 2, so the table grows from 2
    // to 3 columns and from 2 to 3 rows; cell takes the column first, so cell(2, 2) is the block's
    // bottom-right "w".
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 3);
    EXPECT_EQ(menu.Tabella_TXT.rowCount(), 3);
    EXPECT_EQ(menu.Tabella_TXT.cell(1, 1), "x");
    EXPECT_EQ(menu.Tabella_TXT.cell(2, 2), "w");
    EXPECT_EQ(table->model()->columnCount(), 3);
    // The current cell stays where the paste started.
    EXPECT_EQ(table->currentIndex(), table->model()->index(1, 1));
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "3");
}

TEST_F(Views, TheTableMenuRenamesThroughAModalWindowThatClosesItself)
{
    TMenuGEN& menu = app.menu();
    testing::setTable(menu.Tabella_TXT, {{"A", "B"}, {"1", "2"}});
    ui::WindowView& v = platform.viewOf(menu);
    auto* popup = v.findChild<QMenu*>("MenuTabella");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->actions().size(), 7);

    // Column 1, headed "B", is made current so the rename works on it.
    menu.Tabella_TXT.currentRow = 0;
    menu.Tabella_TXT.currentCol = 1;
    QPointer<ui::WindowView> renameView;
    for (int round = 0; round < 2; ++round) {
        // The button is pressed from inside the modal loop, as a user would.
        QTimer::singleShot(0, [&] {
            renameView = qobject_cast<ui::WindowView*>(QApplication::activeModalWidget());
            ASSERT_TRUE(renameView);
            auto* edit = renameView->findChild<QLineEdit*>("NomeColonna_TXT");
            ASSERT_NE(edit, nullptr);
            // Round 0 types "Città nuova" and presses the rename button; the stored header becomes
            // "Citta_nuova". Round 1 finds that name, types "Altro" and cancels, so the header
            // stays "Citta_nuova".
            EXPECT_EQ(edit->text().toStdString(), round == 0 ? "B" : "Citta_nuova");
            edit->setText(round == 0 ? "Città nuova" : "Altro");
            // setText does not emit textEdited, so the signal is sent by hand for the window to
            // take the new text.
            emit edit->textEdited(edit->text());
            renameView->findChild<QToolButton*>(round == 0 ? "Rinomina_BTN" : "Annulla_BTN")->click();
        });
        QAction* item = popup->findChild<QAction*>("RinominaColonna_MEM");
        ASSERT_NE(item, nullptr);
        item->trigger();
        // Deferred deletions are run now so a view removed with deleteLater is gone before the
        // guarded pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(renameView.isNull());  // the closed view is gone, its window stays
        EXPECT_EQ(menu.Tabella_TXT.header(1), "Citta_nuova");
    }
}

}  // namespace
}  // namespace velmora
