#pragma once
// A Qt table model over a StringGrid: no item per cell, counts and headers
// read from the grid, one reset when the shape changes.
#include <QAbstractTableModel>

#include <cstdint>
#include <functional>

#include "controls/grid.h"

namespace velmora::ui {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(StringGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Brings the views up to date after the window logic changed the grid.
    // Returns true when the shape changed (the model was reset).
    bool refresh();
    StringGrid& grid() { return grid_; }
    // Runs a cell typed by the user, when set; returns false when refused.
    std::function<bool(const std::function<void()>&)> edit;

private:
    StringGrid& grid_;
    std::uint64_t shape_;
    std::uint64_t content_;
};

}  // namespace velmora::ui
