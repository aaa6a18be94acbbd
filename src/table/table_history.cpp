#include "table/table_history.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {
// Moves the last step of `from` onto `to`, reverted on the grid; the settings
// to show are those the step had before (for an undo) or after (for a redo).
std::optional<TableSettings> revertLast(std::deque<TableHistory::Step>& from, std::deque<TableHistory::Step>& to,
                                        StringGrid& grid)
{
    if (from.empty()) return std::nullopt;
    TableHistory::Step step = std::move(from.back());
    from.pop_back();
    step.journal = step.journal.revert(grid);
    std::swap(step.before, step.after);
    TableSettings shown = step.after;
    to.push_back(std::move(step));
    return shown;
}
}  // namespace

void TableHistory::push(Step step, std::size_t tableBytes)
{
    undone_.clear();
    done_.push_back(std::move(step));
    trim(tableBytes);
}

// The table's size changes with the step, and the bound with it.
std::optional<TableSettings> TableHistory::undo(StringGrid& grid)
{
    auto shown = revertLast(done_, undone_, grid);
    trim(grid.bytes());
    return shown;
}

std::optional<TableSettings> TableHistory::redo(StringGrid& grid)
{
    auto shown = revertLast(undone_, done_, grid);
    trim(grid.bytes());
    return shown;
}

std::size_t TableHistory::bytes() const
{
    std::size_t total = 0;
    for (const Step& s : done_) total += s.journal.bytes();
    for (const Step& s : undone_) total += s.journal.bytes();
    return total;
}

void TableHistory::clear()
{
    done_.clear();
    undone_.clear();
}

void TableHistory::trim(std::size_t tableBytes)
{
    const std::size_t bound = std::max(2 * tableBytes, minBoundBytes);
    std::size_t total = bytes();
    const auto over = [&] { return steps() > maxSteps || total > bound; };
    // The next undo and the next redo stay whatever they hold, so that a
    // large table opened or replaced by mistake can be taken back, and that
    // undo taken back again. Of the others the farthest from the table go
    // first: the redo steps beyond the next (a new change drops them
    // anyway), then the oldest.
    while (undone_.size() > 1 && over()) {
        total -= undone_.front().journal.bytes();
        undone_.pop_front();
    }
    while (done_.size() > 1 && over()) {
        total -= done_.front().journal.bytes();
        done_.pop_front();
    }
}

}  // namespace velmora
