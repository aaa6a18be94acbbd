#pragma once
// The undo history of the data table. A step keeps the grid's journal of the
// command that made it (what it changed, not a copy of the table) and the
// settings that go with the table: the size boxes, the title and the decimal
// separator.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "controls/grid.h"

namespace velmora {

struct TableSettings {
    std::string rows;
    std::string columns;
    std::string title;
    char decimalSeparator = '.';
    bool operator==(const TableSettings&) const = default;
};

class TableHistory {
public:
    struct Step {
        GridJournal journal;
        TableSettings before;
        TableSettings after;
    };

    static constexpr std::size_t maxSteps = 100;
    // A small table still keeps its hundred steps: the bound on memory is
    // twice the table, but never less than this.
    static constexpr std::size_t minBoundBytes = std::size_t{1} << 20;

    // A new step drops the steps that were undone.
    void push(Step step, std::size_t tableBytes);
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Takes the last step back on `grid` and returns the settings to show.
    std::optional<TableSettings> undo(StringGrid& grid);
    std::optional<TableSettings> redo(StringGrid& grid);

    std::size_t steps() const { return done_.size() + undone_.size(); }
    std::size_t bytes() const;
    void clear();

private:
    // Drops the steps beyond the bounds, the farthest from the table first,
    // but never the next undo or the next redo.
    void trim(std::size_t tableBytes);

    std::deque<Step> done_;
    std::deque<Step> undone_;
};

}  // namespace velmora
