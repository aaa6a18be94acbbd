/*
 * Builds one Qt dialog from a Window's declared controls and keeps the dialog and the models in
 * step. The constructor calls build, which makes one widget per control through makeWidget and the
 * per-kind makers. It then places those widgets by area: headings, a command bar, a scrolling
 * body, side columns, splitters for results and charts, a bottom row and free overlays. Each maker
 * connects its widget's signals to model changes, most of them routed through act, and registers a
 * syncer lambda that copies the model's state into the widget. sync runs every syncer with
 * syncing_ set, so act and the memo handler ignore the signals those writes raise; after each
 * action act calls afterAction_, or sync when there is none.
 */
#include "ui/window_view.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <optional>

#include "table/clipboard_text.h"
#include "ui/chart_view.h"
#include "ui/flow_layout.h"
#include "ui/grid_model.h"
#include "ui/guarded.h"
#include "ui/pictures.h"
#include "ui/shown_text.h"

namespace velmora::ui {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Maps a button's icon to a standard style pixmap; None, and any value the switch does not list,
// falls back to SP_CommandLink.
QStyle::StandardPixmap iconFor(ButtonIcon icon)
{
    switch (icon) {
    case ButtonIcon::Run: return QStyle::SP_MediaPlay;
    case ButtonIcon::Stop: return QStyle::SP_MediaStop;
    case ButtonIcon::Save: return QStyle::SP_DialogSaveButton;
    case ButtonIcon::Open: return QStyle::SP_DialogOpenButton;
    case ButtonIcon::New: return QStyle::SP_FileIcon;
    case ButtonIcon::Information: return QStyle::SP_MessageBoxInformation;
    case ButtonIcon::Pictures: return QStyle::SP_FileDialogInfoView;
    case ButtonIcon::Draw: return QStyle::SP_FileDialogContentsView;
    case ButtonIcon::Copy: return QStyle::SP_ArrowForward;
    case ButtonIcon::Discard: return QStyle::SP_DialogDiscardButton;
    case ButtonIcon::None: break;
    }
    return QStyle::SP_CommandLink;
}

// A colour of zero or a size of zero or less leaves the palette or font the widget inherits. The
// colour is read as ARGB and set for both WindowText and Text, so it covers labels as well as
// editable text.
void styleText(QWidget* w, const Control& c)
{
    if (c.color != 0) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgba(c.color));
        pal.setColor(QPalette::Text, QColor::fromRgba(c.color));
        w->setPalette(pal);
    }
    if (c.fontSize > 0) {
        QFont f = w->font();
        f.setPointSize(c.fontSize);
        w->setFont(f);
    }
}

// A caption before a box, as one widget.
QWidget* labelled(const std::string& caption, QWidget* box, bool vertical)
{
    // With no caption the box itself is returned, so the callers' syncers act on the box directly.
    if (caption.empty()) return box;
    auto* holder = new QWidget;
    QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(holder))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(holder));
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(new QLabel(qs(caption)));
    l->addWidget(box);
    // The holder gets a name of its own, so a lookup by the control's name still finds the box
    // inside, and makeWidget does not rename the holder.
    holder->setObjectName(box->objectName() + "_holder");
    return holder;
}

// Turns every mouse button release on the watched object into onClick and swallows that release;
// all other events pass on. It is parented to the object it watches, so it goes away with it.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> onClick_;
};

// A table view that hands Ctrl+C and Ctrl+V to the window's commands, opens
// its pop-up menu from the keyboard, and behaves as any table view otherwise.
class GridView : public QTableView {
public:
    // When empty, the key falls through to QTableView's own handling.
    std::function<void()> onCopy;
    std::function<void()> onPaste;
    // Set by attachMenu; while it is null the Menu key and Shift+F10 are not intercepted.
    QMenu* menu = nullptr;

protected:
    bool event(QEvent* event) override
    {
        // The Menu key asks for the menu where the keyboard works: the
        // current cell, which it keeps.
        if (menu && event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            popupAtCurrentCell();
            return true;
        }
        return QTableView::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Shift+F10 does what the Menu key does; Qt does not map it on X11.
        if (menu && event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            popupAtCurrentCell();
            event->accept();
            return;
        }
        if (onCopy && event->matches(QKeySequence::Copy)) {
            onCopy();
            event->accept();
            return;
        }
        if (onPaste && event->matches(QKeySequence::Paste)) {
            onPaste();
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    // Without a current cell, at the grid's top left corner.
    void popupAtCurrentCell()
    {
        // A default QPoint is (0,0), the viewport's top left, which is used when no cell is
        // current.
        QPoint at;
        if (currentIndex().isValid()) {
            scrollTo(currentIndex());
            // Cut to the viewport, so that a cell wider than the visible area still gets a point
            // inside what is shown.
            at = visualRect(currentIndex()).intersected(viewport()->rect()).center();
        }
        menu->popup(viewport()->mapToGlobal(at));
    }
};

// What Ctrl+C puts on the clipboard: the smallest block that holds every
// selected cell, or the whole grid with its headers when nothing is selected.
std::string copiedText(const QTableView& view, const StringGrid& grid)
{
    // The indexes come from the model, so columns are logical columns; the order in which they
    // arrive does not matter to the min/max loop below.
    const QModelIndexList cells = view.selectionModel()->selectedIndexes();
    if (cells.isEmpty()) return formatWholeGrid(grid);
    // The block starts as the first cell and widens to fit each of the others. For example, cells
    // (2,1) and (5,3) give rows 2 to 5 and columns 1 to 3, which includes the unselected cells
    // between them.
    CellRange block{cells[0].row(), cells[0].column(), cells[0].row(), cells[0].column()};
    for (const QModelIndex& i : cells) {
        block.top = std::min(block.top, i.row());
        block.bottom = std::max(block.bottom, i.row());
        block.left = std::min(block.left, i.column());
        block.right = std::max(block.right, i.column());
    }
    return formatCellBlock(grid, block);
}

// The one local file a drag carries; none for several files or other data.
std::optional<std::string> droppedFile(const QMimeData* data)
{
    // Rejects null data, data without URLs, more than one URL, and a URL that is not a local file.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return std::nullopt;
    return data->urls().front().toLocalFile().toStdString();
}

}  // namespace

WindowView::WindowView(Window& window, std::function<void()> afterAction, QWidget* parent)
    : QDialog(parent), window_(window), afterAction_(std::move(afterAction))
{
    setObjectName(qs(window.className()));
    setWindowTitle(qs(window.title));
    // Title bar, system menu, close, minimize and maximize buttons; a frameless window replaces
    // the whole set.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinMaxButtonsHint;
    if (window.frameless) flags = Qt::Window | Qt::FramelessWindowHint;
    setWindowFlags(flags);
    // A background of zero means the window has no background of its own. Otherwise
    // autoFillBackground is needed for the palette's Window colour to be painted.
    if (window.background != 0) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(window.background));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    // build must come before sync: sync only runs the syncers that build's makers register, and
    // this first sync fills the widgets with the models' current state.
    build();
    resize(window.width, window.height);
    // Drops are accepted only when the window has a handler for them.
    setAcceptDrops(static_cast<bool>(window.onFileDrop));
    sync();
}

void WindowView::dragEnterEvent(QDragEnterEvent* event)
{
    // Leaving the event unaccepted makes the cursor show that nothing can be dropped here.
    if (window_.onFileDrop && droppedFile(event->mimeData())) event->acceptProposedAction();
}

void WindowView::dropEvent(QDropEvent* event)
{
    const std::optional<std::string> path = droppedFile(event->mimeData());
    // The handler is checked again because the drop arrives separately from the enter event.
    if (!window_.onFileDrop || !path) return;
    event->acceptProposedAction();
    // Opened once the drag is over: the open may show message boxes, which
    // must not run inside the drag source's wait.
    QTimer::singleShot(0, this, [this, file = *path] {
        // act beeps when run returns false.
        act([&] { return window_.run([&] { window_.onFileDrop(file); }); });
    });
}

void WindowView::act(const std::function<bool()>& action)
{
    // An action that arrives while sync is writing into the widgets is an echo of the model, not
    // user input, so it is dropped.
    if (syncing_) return;
    runGuarded(this, [&] {
        if (!action()) QApplication::beep();
    });
    // afterAction_ lets the platform sync every view; without it only this view is brought up to
    // date.
    if (afterAction_) afterAction_();
    else sync();
}

// Each control is cast to its own model type according to its kind tag.
QWidget* WindowView::makeWidget(Control& control)
{
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Button: widget = makeButton(static_cast<Button&>(control)); break;
    case ControlKind::CheckBox: widget = makeCheckBox(static_cast<CheckBox&>(control)); break;
    case ControlKind::RadioButton: widget = makeRadioButton(static_cast<RadioButton&>(control)); break;
    case ControlKind::EditBox: widget = makeEditBox(static_cast<EditBox&>(control)); break;
    case ControlKind::ComboBox: widget = makeComboBox(static_cast<ComboBox&>(control)); break;
    case ControlKind::CheckList: widget = makeCheckList(static_cast<CheckList&>(control)); break;
    case ControlKind::Grid: widget = makeGrid(static_cast<GridBox&>(control)); break;
    case ControlKind::ProgressBar: widget = makeProgressBar(static_cast<ProgressBar&>(control)); break;
    case ControlKind::Label: widget = makeLabel(static_cast<Label&>(control)); break;
    case ControlKind::Memo: widget = makeMemo(static_cast<Memo&>(control)); break;
    case ControlKind::Chart: widget = makeChart(static_cast<ChartBox&>(control)); break;
    case ControlKind::Image: widget = makeImage(static_cast<Image&>(control)); break;
    }
    // Only a widget the maker left unnamed gets the control's name; named boxes and labelled
    // holders keep their names.
    if (widget->objectName().isEmpty()) widget->setObjectName(qs(control.name));
    return widget;
}

QWidget* WindowView::makeButton(Button& b)
{
    auto* tb = new QToolButton;
    tb->setText(qs(b.caption));
    // Command-bar buttons get a 28-pixel style icon above their text and a flat, auto-raised look;
    // buttons elsewhere show plain text.
    if (b.area == Area::CommandBar) {
        tb->setIcon(style()->standardIcon(iconFor(b.icon)));
        tb->setIconSize(QSize(28, 28));
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    tb->setAutoRaise(b.area == Area::CommandBar);
    // Only the first shortcut is bound to the button, and the tooltip shows it in the platform's
    // notation. Menu buttons register all of their shortcuts in addPopupMenu.
    if (!b.shortcuts.empty()) {
        const QKeySequence keys(qs(b.shortcuts.front()));
        tb->setShortcut(keys);
        tb->setToolTip(qs(b.caption) + " (" + keys.toString(QKeySequence::NativeText) + ")");
    }
    // b is captured by reference, so both the click handler and the syncer work on the live model.
    connect(tb, &QToolButton::clicked, this, [this, &b] { act([&] { return clickControl(window_, b); }); });
    syncers_.push_back([tb, &b] {
        tb->setEnabled(b.enabled);
        tb->setVisible(b.visible);
    });
    return tb;
}

QWidget* WindowView::makeCheckBox(CheckBox& m)
{
    auto* cb = new QCheckBox(qs(m.caption));
    connect(cb, &QCheckBox::clicked, this, [this, &m](bool checked) {
        // The new state is written into the model before changeControl runs, so the handler sees
        // it.
        m.checked = checked;
        act([&] { return changeControl(window_, m); });
    });
    syncers_.push_back([cb, &m] {
        cb->setChecked(m.checked);
        cb->setEnabled(m.enabled);
        cb->setVisible(m.visible);
    });
    return cb;
}

QWidget* WindowView::makeRadioButton(RadioButton& m)
{
    auto* rb = new QRadioButton(qs(m.caption));
    // Exclusivity is off, so Qt does not uncheck the sibling buttons. A click only sets this
    // model's flag, and each button then shows whatever its model holds after the sync.
    rb->setAutoExclusive(false);
    connect(rb, &QRadioButton::clicked, this, [this, &m] {
        m.checked = true;
        act([&] { return changeControl(window_, m); });
    });
    syncers_.push_back([rb, &m] {
        rb->setChecked(m.checked);
        rb->setEnabled(m.enabled);
        rb->setVisible(m.visible);
    });
    return rb;
}

QWidget* WindowView::makeEditBox(EditBox& m)
{
    // Outside the command bar the caption sits above the box; in the bar it sits beside it.
    const bool inColumn = m.area != Area::CommandBar;
    auto* le = new QLineEdit;
    le->setObjectName(qs(m.name));
    if (m.preferredWidth > 0) le->setFixedWidth(m.preferredWidth);
    // The digit count overrides preferredWidth. For example, 5 digits with a '0' advance of 7 px
    // and a frame width of 1 give 35 + 2·(1+2) + 6 = 47 px.
    if (m.digitsShown > 0) {
        // The digits, the frame on both sides and the box's own margins.
        const int digits = le->fontMetrics().horizontalAdvance(QString(m.digitsShown, QChar('0')));
        le->setFixedWidth(digits + 2 * (le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2) + 6);
    }
    le->setReadOnly(m.readOnly);
    // Only user edits (textEdited, not textChanged) write to the model, and they bypass act: the
    // model learns the text, but no handler runs and no sync follows.
    connect(le, &QLineEdit::textEdited, this, [&m](const QString& t) { m.text = t.toStdString(); });
    syncers_.push_back([le, &m] {
        const QString t = qs(m.text);
        // Setting the text only when it differs avoids moving the cursor to the end and clearing
        // the undo history while the user types.
        if (le->text() != t) le->setText(t);
        le->setEnabled(m.enabled);
    });
    QWidget* widget = labelled(m.caption, le, inColumn);
    // The label goes with the box.
    syncers_.push_back([widget, &m] { widget->setVisible(m.visible); });
    return widget;
}

QWidget* WindowView::makeComboBox(ComboBox& m)
{
    const bool inColumn = m.area != Area::CommandBar;
    auto* box = new QComboBox;
    box->setObjectName(qs(m.name));
    if (m.preferredWidth > 0) {
        // The box keeps its width; its list opens as wide as the items.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(1);
        box->setMinimumWidth(m.preferredWidth);
    }
    // activated fires only on a user's choice, never on the syncer's setCurrentIndex.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, &m](int index) {
        m.itemIndex = index;
        act([&] { return changeControl(window_, m); });
    });
    // The list last pushed is shared by every copy of the syncer, so the items are rebuilt only
    // when the model's full strings change, not on every sync.
    auto shown = std::make_shared<std::vector<std::string>>();
    syncers_.push_back([box, &m, shown] {
        if (*shown != m.items) {
            *shown = m.items;
            // clear also resets the current index; the line after the loop sets it back from the
            // model.
            box->clear();
            for (const std::string& item : m.items) box->addItem(shownText(item, shownNameCharacters));
        }
        if (box->currentIndex() != m.itemIndex) box->setCurrentIndex(m.itemIndex);
        box->setEnabled(m.enabled);
    });
    return labelled(m.caption, box, inColumn);
}

QWidget* WindowView::makeCheckList(CheckList& m)
{
    auto* list = new QListWidget;
    list->setObjectName(qs(m.name));
    connect(list, &QListWidget::itemClicked, this, [this, list, &m](QListWidgetItem* item) {
        // The row is taken from the clicked item, because the items are rebuilt when the count
        // changes.
        const int row = list->row(item);
        act([&] { return clickListItem(window_, m, row); });
    });
    syncers_.push_back([list, &m] {
        // The items are rebuilt only when their count changes; otherwise they are updated in
        // place, which keeps the scroll position and the selection.
        if (list->count() != static_cast<int>(m.items.size())) {
            list->clear();
            for (std::size_t i = 0; i < m.items.size(); ++i) {
                auto* item = new QListWidgetItem;
                // Without ItemIsUserCheckable a click does not toggle the mark by itself, so the
                // checked state comes only from the model, through clickListItem and the following
                // sync.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                // Giving the item a check state is what makes its check box appear at all.
                if (m.checkMarks) item->setCheckState(Qt::Unchecked);
                list->addItem(item);
            }
        }
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            // i stays within m.items, since the rebuild above makes the count equal to the number
            // of items.
            const QString t = shownText(m.items[i].text, shownNameCharacters);
            if (item->text() != t) item->setText(t);
            const Qt::CheckState state = m.items[i].checked ? Qt::Checked : Qt::Unchecked;
            if (m.checkMarks && item->checkState() != state) item->setCheckState(state);
        }
        list->setEnabled(m.enabled);
    });
    return labelled(m.caption, list, true);
}

QWidget* WindowView::makeGrid(GridBox& m)
{
    auto* view = new GridView;
    // One line per cell: a wrapped number would show only its first part.
    view->setWordWrap(false);
    view->onCopy = [this, view, &m] {
        // The copy goes through window_.run and act like any other action, so a failure beeps.
        act([&] { return window_.run([&] { QApplication::clipboard()->setText(qs(copiedText(*view, m))); }); });
    };
    // A grid without a paste handler leaves Ctrl+V to QTableView.
    if (m.onPaste) {
        view->onPaste = [this, &m] {
            // The clipboard is read before act, as a UTF-8 string.
            const std::string text = QApplication::clipboard()->text().toStdString();
            act([&] { return window_.run([&] { m.onPaste(text); }); });
        };
    }
    view->setObjectName(qs(m.name));
    // The model is parented to the view and is destroyed with it.
    auto* model = new GridModel(m, view);
    // Cell edits from the model also go through act. done reports whether run succeeded, and it
    // stays false if act drops the edit because a sync is running.
    model->edit = [this, &m](const std::function<void()>& edit) {
        bool done = false;
        act([&] { return done = window_.run([&] { m.change(edit); }); });
        return done;
    };
    view->setModel(model);
    view->setAlternatingRowColors(m.alternatingRows);
    view->setShowGrid(true);
    view->setSelectionBehavior(m.wholeRowSelection ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view->horizontalHeader()->setSectionsMovable(true);
    view->verticalHeader()->setDefaultSectionSize(22);
    // A header is never cut: the column is at least as wide as its shown
    // name. The values of the first rows widen it too, up to a limit, so
    // that figures are read whole; wide tables measure fewer rows.
    auto applyWidths = [view, &m] {
        const QFontMetrics headerMetrics(view->horizontalHeader()->font());
        const QFontMetrics cellMetrics(view->font());
        const int columns = m.columnCount();
        const int measuredRows = std::min(m.rowCount(), std::clamp(20000 / std::max(columns, 1), 1, 200));
        for (int c = 0; c < columns; ++c) {
            const int named = headerMetrics.horizontalAdvance(shownText(m.header(c), shownNameCharacters)) + 16;
            int values = 0;
            for (int r = 0; r < measuredRows; ++r)
                values = std::max(values, cellMetrics.horizontalAdvance(shownText(m.cell(c, r), 60)) + 12);
            view->setColumnWidth(c, std::max({m.width(c), named, std::min(values, 320), 30}));
        }
    };
    // Widths are set once here, then again after each refresh that returns true.
    applyWidths();
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&m](const QModelIndex& current) {
                // -1 in both fields means there is no current cell.
                m.currentRow = current.isValid() ? current.row() : -1;
                m.currentCol = current.isValid() ? current.column() : -1;
            });
    // Dragging a column changes the table's column order itself.
    connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this, view, &m](int, int oldVisual, int newVisual) {
                // The header's own move is undone at once, with signals blocked so that this
                // handler does not run again. The model moves the column instead, so visual and
                // logical orders stay equal, which is why the visual indexes can serve as model
                // columns.
                QHeaderView* header = view->horizontalHeader();
                header->blockSignals(true);
                header->moveSection(newVisual, oldVisual);
                header->blockSignals(false);
                act([&] {
                    return window_.run([&] {
                        m.change([&] { m.moveColumn(oldVisual, newVisual); });
                        // The current column follows the moved column.
                        m.currentCol = newVisual;
                    });
                });
            });
    syncers_.push_back([view, model, applyWidths, &m] {
        // When refresh returns false, the widths and the current cell are left as they are.
        if (!model->refresh()) return;
        applyWidths();
        // A reset drops the view's focus; give it back the model's cell,
        // or tell the model there is none.
        if (m.currentRow >= 0 && m.currentRow < m.rowCount() && m.currentCol >= 0 && m.currentCol < m.columnCount()) {
            view->setCurrentIndex(model->index(m.currentRow, m.currentCol));
        } else {
            m.currentRow = -1;
            m.currentCol = -1;
        }
    });
    return view;
}

QWidget* WindowView::makeProgressBar(ProgressBar& m)
{
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setMaximumHeight(14);
    syncers_.push_back([bar, &m] {
        // The maximum is at least 1, so the range is never empty.
        const int maximum = std::max(m.maximum, 1);
        bar->setRange(0, maximum);
        // A maximum of zero or less with the position at or past it shows a full bar; for example,
        // maximum 0 and position 0 give 1 of 1. Otherwise the position is clamped, so 150 of 100
        // shows 100 and -3 shows 0.
        bar->setValue(std::clamp(m.maximum <= 0 && m.position >= m.maximum ? maximum : m.position, 0, maximum));
    });
    return bar;
}

QWidget* WindowView::makeLabel(Label& m)
{
    auto* label = new QLabel(qs(m.caption));
    label->setWordWrap(m.wordWrap);
    if (m.centered) label->setAlignment(Qt::AlignCenter);
    if (m.spaceAbove > 0) label->setContentsMargins(0, m.spaceAbove, 0, 0);
    // Style, wrapping and alignment are applied once; the syncer updates only the caption and the
    // visibility.
    styleText(label, m);
    syncers_.push_back([label, &m] {
        const QString t = qs(m.caption);
        if (label->text() != t) label->setText(t);
        label->setVisible(m.visible);
    });
    return label;
}

QWidget* WindowView::makeMemo(Memo& m)
{
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(qs(m.name));
    edit->setReadOnly(m.readOnly);
    // The wrap mode and, below, the height are fixed at build time.
    edit->setLineWrapMode(m.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (m.preferredHeight > 0) edit->setFixedHeight(m.preferredHeight);
    styleText(edit, m);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, &m] {
        // textChanged also fires when the syncer calls setPlainText; the syncing_ check keeps that
        // echo out of the model. User typing reaches the model through setText without act, so no
        // handler runs.
        if (!syncing_) m.setText(edit->toPlainText().toStdString());
    });
    syncers_.push_back([edit, &m] {
        // The model's lines are joined with '\n' for the comparison and the display.
        QString t;
        for (std::size_t i = 0; i < m.lines.size(); ++i) {
            if (i > 0) t += '\n';
            t += qs(m.lines[i]);
        }
        if (edit->toPlainText() != t) edit->setPlainText(t);
        edit->setEnabled(m.enabled);
    });
    return labelled(m.caption, edit, true);
}

QWidget* WindowView::makeChart(ChartBox& m)
{
    auto* plot = new QCustomPlot;
    plot->setObjectName(qs(m.name));
    plot->setMinimumSize(200, 150);
    plot->setBackground(Qt::white);
    // The revision last drawn starts at all ones, so the first sync renders unless the revision
    // already equals that value.
    auto last = std::make_shared<std::uint64_t>(~0ULL);
    syncers_.push_back([plot, &m, last] {
        // The plot's size is written into the model on every sync, before any render; a change of
        // size alone does not re-render here.
        m.screenWidth = plot->width();
        m.screenHeight = plot->height();
        // Every change of the model bumps its revision.
        if (m.revision != *last) {
            *last = m.revision;
            renderChart(m, *plot);
        }
    });
    return plot;
}

QWidget* WindowView::makeImage(Image& m)
{
    auto* label = new QLabel;
    // Without a preferred size the image is 300×200.
    const QSize size(m.preferredWidth > 0 ? m.preferredWidth : 300, m.preferredHeight > 0 ? m.preferredHeight : 200);
    // The picture is drawn once; the image registers no syncer.
    label->setPixmap(drawPicture(m.picture, size));
    label->setFixedSize(size);
    if (m.onClick) {
        label->setCursor(Qt::PointingHandCursor);
        // Only images with a click handler get the filter and the pointing cursor.
        label->installEventFilter(new ClickFilter(label, [this, &m] { act([&] { return clickControl(window_, m); }); }));
    }
    return label;
}

void WindowView::build()
{
    // Widgets are grouped by area, and each list keeps the order of window_.controls().
    std::map<Area, std::vector<QWidget*>> areas;
    std::map<std::string, std::vector<Button*>> menus;
    for (Control* c : window_.controls()) {
        // Menu-area controls get no widget; their buttons become menu actions in addPopupMenu.
        if (c->area == Area::Menu) {
            if (auto* b = dynamic_cast<Button*>(c)) menus[b->menu].push_back(b);
            continue;
        }
        areas[c->area].push_back(makeWidget(*c));
    }

    // A frameless window draws its content edge to edge.
    const int margin = window_.frameless ? 0 : 4;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(margin, margin, margin, margin);
    root->setSpacing(4);

    // Headings stay in place while the content below them scrolls.
    for (QWidget* w : areas[Area::Heading]) root->addWidget(w);

    if (!areas[Area::CommandBar].empty()) {
        auto* bar = new QFrame;
        bar->setObjectName("CommandBar");
        bar->setFrameShape(QFrame::StyledPanel);
        // The command bar is laid out by FlowLayout inside a framed panel, with spacing 4.
        auto* l = new FlowLayout(bar, 4);
        l->setContentsMargins(4, 2, 4, 2);
        for (QWidget* w : areas[Area::CommandBar]) l->addWidget(w);
        root->addWidget(bar);
    }

    auto column = [](const std::vector<QWidget*>& widgets) {
        auto* holder = new QWidget;
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        // Lists, tables, charts and text areas take the height; small boxes
        // stay together at the top.
        const auto grows = [](QWidget* w) {
            // QAbstractScrollArea covers tables, lists and text edits. Direct children are checked
            // too, so a labelled holder that wraps a list still grows.
            const auto big = [](QObject* x) { return qobject_cast<QAbstractScrollArea*>(x) || qobject_cast<QCustomPlot*>(x); };
            if (big(w)) return true;
            for (QObject* child : w->children())
                if (big(child)) return true;
            return false;
        };
        bool anyGrows = false;
        for (QWidget* w : widgets) {
            const bool g = grows(w);
            anyGrows = anyGrows || g;
            l->addWidget(w, g ? 1 : 0);
        }
        // When nothing grows, a trailing stretch keeps the boxes packed at the top.
        if (!anyGrows) l->addStretch(1);
        return holder;
    };

    QWidget* results = nullptr;
    const auto& result = areas[Area::Result];
    const auto& chart = areas[Area::Chart];
    if (!result.empty() && !chart.empty()) {
        auto* split = new QSplitter(Qt::Horizontal);
        split->addWidget(column(result));
        split->addWidget(column(chart));
        // A result table with a width of its own keeps it; the chart takes
        // the rest.
        int tableWidth = 0;
        // If several result controls have a width, the last one wins.
        for (Control* c : window_.controls())
            if (c->area == Area::Result && c->preferredWidth > 0) tableWidth = c->preferredWidth;
        if (tableWidth > 0) {
            split->setStretchFactor(0, 0);
            split->setStretchFactor(1, 1);
            // For example, a window 1000 wide with a table of 300 gives sizes 300 and 700; a
            // window 500 wide gives 300 and 300, because the chart never starts narrower than the
            // table.
            split->setSizes({tableWidth, std::max(tableWidth, window_.width - tableWidth)});
        } else {
            split->setStretchFactor(0, 1);
            // Without a set width, the chart gains two pixels for each one the results gain.
            split->setStretchFactor(1, 2);
        }
        results = split;
    } else if (!result.empty()) {
        results = column(result);
    } else if (!chart.empty()) {
        results = column(chart);
    }

    if (!areas[Area::Body].empty()) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* l = new QVBoxLayout(content);
        if (window_.frameless) l->setContentsMargins(0, 0, 0, 0);
        // Buttons that follow each other share one centred row.
        std::vector<QWidget*> buttons;
        auto flushButtons = [&] {
            if (buttons.empty()) return;
            auto* row = new QHBoxLayout;
            row->addStretch(1);
            for (QWidget* b : buttons) row->addWidget(b);
            row->addStretch(1);
            l->addLayout(row);
            buttons.clear();
        };
        for (QWidget* w : areas[Area::Body]) {
            // Runs of buttons are collected here and flushed as one row when anything else, or the
            // end of the list, comes.
            if (w->inherits("QToolButton")) {
                buttons.push_back(w);
                continue;
            }
            flushButtons();
            // Labels are centred horizontally; other widgets keep the layout's default alignment.
            l->addWidget(w, 0, w->inherits("QLabel") ? Qt::AlignHCenter : Qt::Alignment());
        }
        flushButtons();
        // The final stretch keeps the body's content at the top when the body is taller than it.
        l->addStretch(1);
        scroll->setWidget(content);
        // The viewport takes the window's palette, so a window's own
        // background shows through without touching the scroll bars.
        if (results) {
            // The body sits above the results in a vertical splitter.
            auto* split = new QSplitter(Qt::Vertical);
            split->addWidget(scroll);
            split->addWidget(results);
            results = split;
        } else {
            results = scroll;
        }
    }

    if (!areas[Area::Columns].empty()) {
        auto* split = new QSplitter(Qt::Horizontal);
        QWidget* left = column(areas[Area::Columns]);
        // The side column does not stretch: it starts at 180 and never goes below 140, and the
        // rest of the width goes to the results.
        left->setMinimumWidth(140);
        split->addWidget(left);
        if (results) split->addWidget(results);
        split->setStretchFactor(0, 0);
        split->setStretchFactor(1, 1);
        split->setSizes({180, 800});
        results = split;
    }
    // The central part takes all the spare height; the bottom widgets follow it.
    if (results) root->addWidget(results, 1);
    for (QWidget* w : areas[Area::Bottom]) root->addWidget(w);
    // The overlay widgets were made in control order, the same order this loop walks, so the
    // counter pairs each control with its widget. Each one is taken out of the layouts, placed at
    // the control's left and top, and raised above the laid-out widgets.
    std::size_t overlay = 0;
    for (Control* c : window_.controls()) {
        if (c->area != Area::Overlay) continue;
        QWidget* w = areas[Area::Overlay][overlay++];
        w->setParent(this);
        w->move(c->left, c->top);
        w->raise();
    }

    // The pop-up menus go first, so that the loop below sees which grids already have a menu and
    // gives the default copy menu only to the rest.
    for (const auto& [menu, target] : window_.popupMenus) addPopupMenu(menu, target);
    // A grid without a menu of its own (a result table) gets one with its
    // copy command.
    for (auto* table : findChildren<QTableView*>()) {
        auto* grid = dynamic_cast<GridView*>(table);
        if (!grid || grid->menu) continue;
        QAction* copy = attachMenu(grid, grid->objectName() + "_Menu")->addAction(QStringLiteral("Copia"));
        copy->setObjectName(QStringLiteral("Copia"));
        copy->setShortcut(QKeySequence::Copy);
        // The action calls the grid's onCopy; Ctrl+C itself reaches the grid through its
        // keyPressEvent.
        connect(copy, &QAction::triggered, grid, [grid] { grid->onCopy(); });
    }
}

void WindowView::addPopupMenu(const std::string& menuName, const std::string& target)
{
    // The target is looked up by object name; if no widget has that name, the menu is skipped.
    QWidget* w = findChild<QWidget*>(qs(target));
    if (!w) return;
    QMenu* menu = attachMenu(w, qs(menuName));
    for (Control* c : window_.controls()) {
        auto* b = dynamic_cast<Button*>(c);
        // Only Menu-area buttons that name this menu become its actions, in control order.
        if (!b || c->area != Area::Menu || b->menu != menuName) continue;
        QAction* a = menu->addAction(qs(b->caption));
        a->setObjectName(qs(b->name));
        connect(a, &QAction::triggered, this, [this, b] { act([&] { return clickControl(window_, *b); }); });
        if (!b->shortcuts.empty()) {
            QList<QKeySequence> keys;
            for (const std::string& k : b->shortcuts) keys.push_back(QKeySequence(qs(k)));
            a->setShortcuts(keys);
            // WindowShortcut lets the keys fire anywhere in this dialog.
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);  // so that the keys work while the menu is closed
        }
        // Menu items sync only their enabled state.
        syncers_.push_back([a, b] { a->setEnabled(b->enabled); });
    }
}

QMenu* WindowView::attachMenu(QWidget* w, const QString& name)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    // A scroll area hands the context-menu events of its viewport to itself,
    // so the request comes from the view (in viewport coordinates), and from
    // the header, which is a widget of its own.
    const auto popupAt = [menu](QWidget* origin, const QPoint& pos) { menu->popup(origin->mapToGlobal(pos)); };
    // The custom policy routes right clicks to customContextMenuRequested.
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* table = qobject_cast<QTableView*>(w);
    // A widget that is not a table gets its menu at the click position, in its own coordinates.
    if (!table) {
        connect(w, &QWidget::customContextMenuRequested, this, [w, popupAt](const QPoint& pos) { popupAt(w, pos); });
        return menu;
    }
    // GridView keeps the menu so that the Menu key and Shift+F10 can open it at the current cell.
    if (auto* grid = dynamic_cast<GridView*>(table)) grid->menu = menu;
    connect(table, &QWidget::customContextMenuRequested, this, [table, popupAt](const QPoint& pos) {
        // A click on a cell makes it current; inside the selection it keeps
        // the selection, which the menu may copy.
        const QModelIndex index = table->indexAt(pos);
        if (index.isValid() && table->selectionModel()->isSelected(index))
            table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else if (index.isValid())
            table->setCurrentIndex(index);
        // The position is in viewport coordinates, so it is mapped from the viewport.
        popupAt(table->viewport(), pos);
    });
    QHeaderView* header = table->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [table, header, popupAt](const QPoint& pos) {
        // A click on a header makes its column current, as a click on a cell
        // does, and leaves the selection as it is.
        const int column = header->logicalIndexAt(pos);
        // The row is kept, or is 0 when no cell is current; for example, with no current cell a
        // right click on column 3 makes (0,3) current. NoUpdate leaves the selection untouched,
        // and an empty table gets no current cell.
        if (column >= 0 && table->model()->rowCount() > 0) {
            const int row = std::max(0, table->currentIndex().row());
            table->selectionModel()->setCurrentIndex(table->model()->index(row, column), QItemSelectionModel::NoUpdate);
        }
        popupAt(header, pos);
    });
    return menu;
}

void WindowView::sync()
{
    syncing_ = true;
    setWindowTitle(qs(window_.title));
    // The title is refreshed first, then the syncers run in the order they were registered.
    for (const auto& s : syncers_) s();
    syncing_ = false;
}

void WindowView::closeEvent(QCloseEvent* event)
{
    // A running computation keeps its window open until it ends.
    if (window_.busy()) {
        event->ignore();
        return;
    }
    // onClose runs only when the close is going ahead.
    if (window_.onClose) window_.onClose();
    QDialog::closeEvent(event);
}

void WindowView::keyPressEvent(QKeyEvent* event)
{
    // An ignored Escape never reaches QDialog, which would otherwise reject and hide the window.
    if (event->key() == Qt::Key_Escape && !window_.closesOnEscape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WindowView::reject()
{
    // Escape and the other reject paths are refused too while a computation runs.
    if (window_.busy()) return;
    QDialog::reject();
}

}  // namespace velmora::ui
