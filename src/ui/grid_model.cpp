/*
 * Exposes a StringGrid to Qt views without copying cells: counts, cell text and headers are read
 * from the grid on each request. The model keeps the grid's shape and content revisions. refresh
 * compares them with the current ones: it resets the model when the shape changed, or sends one
 * whole-table dataChanged when only the content changed. setData passes user edits through the
 * optional edit hook and records the new content revision.
 */
#include "ui/grid_model.h"

#include "ui/shown_text.h"

namespace velmora::ui {

GridModel::GridModel(StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shape_(grid.shapeRevision()), content_(grid.contentRevision())
{
}

// A flat table has no children, so a valid parent has no rows. columnCount follows the same rule.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rowCount(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columnCount(); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // An index beyond the grid's current size, which a view can hold until refresh runs, yields no
    // data.
    if (index.column() >= grid_.columnCount() || index.row() >= grid_.rowCount()) return {};
    const std::string_view text = grid_.cell(index.column(), index.row());
    // Displayed text goes through shownText, while editing gets the whole cell as UTF-8.
    if (role == Qt::DisplayRole) return shownText(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Edits to read-only columns are refused.
    if (!index.isValid() || role != Qt::EditRole || grid_.readOnly(index.column())) return false;
    const std::string text = value.toString().toStdString();
    auto write = [&] { grid_.setCell(index.column(), index.row(), text); };
    if (edit) {
        // When the hook refuses the edit, no signal is sent.
        if (!edit(write)) return false;
    } else {
        write();
    }
    // Recording the revision here stops the next refresh from signalling this edit a second time.
    content_ = grid_.contentRevision();
    emit dataChanged(index, index);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers are numbered from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= grid_.columnCount()) return {};
    return shownText(grid_.header(section), shownNameCharacters);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !grid_.readOnly(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::refresh()
{
    if (grid_.shapeRevision() != shape_) {
        beginResetModel();
        shape_ = grid_.shapeRevision();
        content_ = grid_.contentRevision();
        endResetModel();
        return true;
    }
    if (grid_.contentRevision() != content_) {
        content_ = grid_.contentRevision();
        // An empty grid has no valid corner index, so no signal is sent.
        if (grid_.rowCount() > 0 && grid_.columnCount() > 0)
            emit dataChanged(index(0, 0), index(grid_.rowCount() - 1, grid_.columnCount() - 1));
    }
    return false;
}

}  // namespace velmora::ui
