/*
 * Stores a table of strings by column. Each column keeps one text buffer, and every row has a span
 * (offset, length) into it. `setCell` overwrites in place when the new text fits and appends
 * otherwise; a column is compacted once its live bytes fall under half the buffer. Shape changes
 * raise `shapeRevision_` and cell changes raise `contentRevision_`. When a GridJournal is
 * attached, each change records an entry holding what it replaced. `revert` replays the entries
 * backwards through the same methods, with a new journal attached, so the undo itself is recorded
 * as the redo.
 */
#include "controls/grid.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>
#include <utility>

#include "controls/failures.h"
#include "controls/huge_pages.h"

namespace velmora {

// One recorded edit and what it needs to be taken back.
enum class GridJournal::Kind { Cell, Rows, InsertRow, RemoveRow, InsertColumn, RemoveColumn, MoveColumn, Header, ReadOnly, Width, Whole };

// Meaning of the fields by kind. Cell: a=column, b=row, text=old text. Rows: a=old row count,
// columns=the rows cut off. InsertRow/RemoveRow: a=row, and RemoveRow keeps the cells in texts.
// InsertColumn/RemoveColumn: a=index. MoveColumn: a=from, b=to. Header: old text. ReadOnly and
// Width: old value in b. Whole: a=old row count, columns=old table.
struct GridJournal::Entry {
    Entry(Kind kind_, int a_ = 0, int b_ = 0, std::string text_ = {}) : kind(kind_), a(a_), b(b_), text(std::move(text_)) {}
    Kind kind;
    int a = 0;
    int b = 0;
    std::string text;
    std::vector<std::string> texts;           // the cells of a removed row
    std::vector<StringGrid::Column> columns;  // a removed column, a replaced table's columns, or the rows cut off

    // An estimate by capacity. A string's storage is counted separately only when its capacity
    // exceeds 15; shorter strings are taken to sit inside the string object.
    std::size_t bytes() const
    {
        std::size_t n = sizeof(Entry) + text.capacity() + texts.capacity() * sizeof(std::string);
        for (const std::string& t : texts) n += t.capacity() > 15 ? t.capacity() : 0;
        for (const auto& c : columns) n += StringGrid::bytesOf(c);
        return n;
    }
};


void TableLimits::check(long long rowCount, long long columns) const
{
    // The +1 counts the header row. For example, 999 rows of 10 columns count as 10000 cells.
    if (rowCount > rows || (rowCount + 1) * columns > cells)
        throw TableSizeError("Tabella troppo grande: al massimo " + std::to_string(rows) + " righe e " +
                             std::to_string(cells) + " celle\r\nTable too large: at most " + std::to_string(rows) +
                             " rows and " + std::to_string(cells) + " cells");
}

void checkTableSize(long long rows, long long columns) { TableLimits{}.check(rows, columns); }

// A negative or unchanged count does nothing. Example: going from 10 rows to 4 keeps rows 4 to 9
// of every column in the entry, and undoing restores them. Growing lowers the journal's fresh-row
// mark to the old count, which lets later writes into the new rows skip being recorded.
void StringGrid::setRowCount(int rows)
{
    if (rows < 0 || rows == rows_) return;
    if (journal_) {
        GridJournal::Entry e{GridJournal::Kind::Rows};
        e.a = rows_;
        for (const Column& c : columns_) {
            if (rows < rows_) e.columns.push_back(rowsOf(c, rows, rows_));
        }
        if (rows > rows_) journal_->freshRows_ = std::min(journal_->freshRows_, rows_);
        journal_->add(std::move(e));
    }
    for (Column& c : columns_) {
        if (rows < rows_) {
            // The dropped rows' bytes stay in the buffer as dead space; only the live count goes
            // down. The compaction below may reclaim them.
            for (int r = rows; r < rows_; ++r) c.liveBytes -= c.spans[r].length;
        }
        if (rows > rows_) reserveSpans(c, rows);
        c.spans.resize(static_cast<std::size_t>(rows));
        c.spans.shrink_to_fit();
        if (c.liveBytes * 2 < c.text.size()) compact(c);
    }
    rows_ = rows;
    ++shapeRevision_;
}

void StringGrid::removeRow(int row)
{
    // The cells are read before the row disappears, so undoing can refill it.
    if (row < 0 || row >= rows_) throwRowIndex(row);
    if (journal_) {
        GridJournal::Entry e{GridJournal::Kind::RemoveRow, row};
        for (int c = 0; c < columnCount(); ++c) e.texts.emplace_back(cell(c, row));
        journal_->freshRowsMoved(row, -1);
        journal_->add(std::move(e));
    }
    for (Column& c : columns_) {
        c.liveBytes -= c.spans[row].length;
        // The removed text stays in the column buffer as dead bytes; only the span is erased.
        c.spans.erase(c.spans.begin() + row);
    }
    --rows_;
    ++shapeRevision_;
}

void StringGrid::insertRow(int row)
{
    // `row == rows_` is allowed and appends a row. The size limit is checked before anything
    // changes.
    if (row < 0 || row > rows_) throwRowIndex(row);
    limits.check(rows_ + 1LL, columnCount());
    for (Column& c : columns_) c.spans.insert(c.spans.begin() + row, Span{});
    ++rows_;
    ++shapeRevision_;
    if (journal_) {
        journal_->freshRowsMoved(row, 1);
        journal_->add({GridJournal::Kind::InsertRow, row});
    }
}

int StringGrid::addColumn(std::string header, bool readOnly)
{
    // A column already within the row limit is checked with one more column, so a failing call
    // leaves the grid unchanged.
    limits.check(rows_, columnCount() + 1LL);
    Column c;
    c.header = std::move(header);
    c.readOnly = readOnly;
    // The column is tagged with the journal's current run, and `setCell` asks the journal through
    // `fresh` whether to record each write. The new column's cells then need no entries of their
    // own, since undoing the InsertColumn removes them all.
    if (journal_) c.addedIn = journal_->edits_;
    reserveSpans(c, rows_);
    c.spans.resize(static_cast<std::size_t>(rows_));
    columns_.push_back(std::move(c));
    ++shapeRevision_;
    if (journal_) journal_->add({GridJournal::Kind::InsertColumn, columnCount() - 1});
    return columnCount() - 1;
}

// Neither the index nor the size limits are checked here. Revert uses this to put a saved column
// back exactly where it was.
void StringGrid::insertColumn(int at, Column column)
{
    columns_.insert(columns_.begin() + at, std::move(column));
    ++shapeRevision_;
    if (journal_) journal_->add({GridJournal::Kind::InsertColumn, at});
}

void StringGrid::removeColumn(int col)
{
    checkColumn(col);
    if (journal_) {
        GridJournal::Entry e{GridJournal::Kind::RemoveColumn, col};
        // The whole column, with its buffer, moves into the entry, so undoing reinserts it without
        // copying.
        e.columns.push_back(std::move(columns_[col]));
        journal_->add(std::move(e));
    }
    columns_.erase(columns_.begin() + col);
    ++shapeRevision_;
}

// `to` is the position after removal. For columns A B C, `moveColumn(0, 2)` gives B C A, and the
// reverse `moveColumn(2, 0)` restores A B C.
void StringGrid::moveColumn(int from, int to)
{
    checkColumn(from);
    checkColumn(to);
    if (from == to) return;
    Column moved = std::move(columns_[from]);
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(moved));
    ++shapeRevision_;
    if (journal_) journal_->add({GridJournal::Kind::MoveColumn, from, to});
}

void StringGrid::removeAllColumns()
{
    // From the last to the first, as the grid removes them.
    while (!columns_.empty()) {
        // With a journal, each column gets its own RemoveColumn entry, so undoing reinserts them
        // first to last.
        if (journal_) {
            removeColumn(columnCount() - 1);
            continue;
        }
        columns_.pop_back();
    }
    ++shapeRevision_;
}

const std::string& StringGrid::header(int col) const
{
    checkColumn(col);
    return columns_[col].header;
}

void StringGrid::setHeader(int col, std::string text)
{
    checkColumn(col);
    if (journal_) journal_->add({GridJournal::Kind::Header, col, 0, columns_[col].header});
    columns_[col].header = std::move(text);
    ++shapeRevision_;
}

bool StringGrid::readOnly(int col) const
{
    checkColumn(col);
    return columns_[col].readOnly;
}

void StringGrid::setReadOnly(int col, bool readOnly)
{
    checkColumn(col);
    // The old flag is kept as 0 or 1 in the entry's integer field.
    if (journal_) journal_->add({GridJournal::Kind::ReadOnly, col, columns_[col].readOnly});
    columns_[col].readOnly = readOnly;
    ++shapeRevision_;
}

int StringGrid::width(int col) const
{
    checkColumn(col);
    return columns_[col].width;
}

void StringGrid::setWidth(int col, int width)
{
    checkColumn(col);
    if (journal_) journal_->add({GridJournal::Kind::Width, col, columns_[col].width});
    columns_[col].width = width;
    ++shapeRevision_;
}

std::string_view StringGrid::cell(int col, int row) const
{
    checkCell(col, row);
    return textOf(columns_[col], row);
}

void StringGrid::setCell(int col, int row, std::string_view text)
{
    checkCell(col, row);
    Column& c = columns_[col];
    Span& s = c.spans[row];
    // Spans hold 32-bit offsets and lengths, so a longer text cannot be stored.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw OutOfMemoryError();
    // The old text is copied before anything changes. A cell the journal reports as fresh is
    // written without an entry.
    if (journal_ && !journal_->fresh(c.addedIn, row))
        journal_->add({GridJournal::Kind::Cell, col, row, std::string(cell(col, row))});
    c.liveBytes -= s.length;
    // Example: "abc" changed to "xy" overwrites the first two bytes, and the span shrinks to 2;
    // the third byte becomes dead space.
    if (text.size() <= s.length) {
        // Shorter or equal texts overwrite in place.
        c.text.replace(s.offset, text.size(), text);
        c.liveBytes += text.size();
        s.length = static_cast<std::uint32_t>(text.size());
    } else {
        // Compaction is tried first, since dead bytes may be what pushes offsets past 32 bits. The
        // call fails only when the live text plus the new text still does not fit.
        if (c.text.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
            compact(c);
            if (c.text.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) throw OutOfMemoryError();
        }
        s.offset = static_cast<std::uint32_t>(c.text.size());
        s.length = static_cast<std::uint32_t>(text.size());
        c.text.append(text);
        c.liveBytes += text.size();
        // Small buffers under 4096 bytes are never compacted on write, so short edits stay cheap.
        if (c.text.size() > 4096 && c.liveBytes * 2 < c.text.size()) compact(c);
    }
    ++contentRevision_;
}

void StringGrid::reserveText(int col, std::size_t bytes)
{
    checkColumn(col);
    std::string& text = columns_[col].text;
    // The reservation never shrinks. Huge pages are advised on the new buffer only when it grows.
    if (bytes <= text.capacity()) return;
    text.reserve(bytes);
    adviseHugePages(text.data(), text.capacity());
}

// No journal entry is recorded. Both grids raise their shape revision because each one's content
// has been replaced.
void StringGrid::swap(StringGrid& other) noexcept
{
    std::swap(rows_, other.rows_);
    columns_.swap(other.columns_);
    std::swap(currentRow, other.currentRow);
    std::swap(currentCol, other.currentCol);
    ++shapeRevision_;
    ++other.shapeRevision_;
}

// This only lowers indexes. An empty grid leaves -1, and a cell already at -1 stays there.
void StringGrid::keepCurrentCellInside()
{
    currentRow = std::min(currentRow, rows_ - 1);
    currentCol = std::min(currentCol, columnCount() - 1);
}

void StringGrid::replaceWith(StringGrid&& other)
{
    if (journal_) {
        GridJournal::Entry e{GridJournal::Kind::Whole};
        e.a = rows_;
        e.columns = std::move(columns_);
        // Taking the step back brings the old table back whole.
        journal_->freshRows_ = 0;
        journal_->add(std::move(e));
    }
    rows_ = other.rows_;
    columns_ = std::move(other.columns_);
    // `other` is left as a valid empty grid with no rows or columns.
    other.columns_.clear();
    other.rows_ = 0;
    // The current cell is cleared because the old position may not exist in the new table.
    currentRow = -1;
    currentCol = -1;
    ++shapeRevision_;
    ++other.shapeRevision_;
}

std::size_t StringGrid::bytesOf(const Column& column)
{
    return sizeof(Column) + column.header.capacity() + column.text.capacity() + column.spans.capacity() * sizeof(Span);
}

std::string_view StringGrid::textOf(const Column& column, int row)
{
    // No bounds check is done here; callers check first or pass rows they already know exist.
    const Span s = column.spans[row];
    return std::string_view(column.text).substr(s.offset, s.length);
}

// Copies rows [from, to) into a new compact column whose offsets start at 0. Its header, flags and
// width keep their defaults, because only the text is used to refill cells.
StringGrid::Column StringGrid::rowsOf(const Column& column, int from, int to)
{
    Column part;
    std::size_t length = 0;
    for (int r = from; r < to; ++r) length += column.spans[r].length;
    part.text.reserve(length);
    part.spans.reserve(static_cast<std::size_t>(to - from));
    for (int r = from; r < to; ++r) {
        part.spans.push_back({static_cast<std::uint32_t>(part.text.size()), column.spans[r].length});
        part.text.append(textOf(column, r));
    }
    return part;
}

std::size_t StringGrid::bytes() const
{
    std::size_t total = 0;
    for (const Column& c : columns_) total += bytesOf(c);
    return total;
}

void StringGrid::checkColumn(int col) const
{
    if (col < 0 || col >= columnCount()) throwColumnIndex(col);
}

void StringGrid::checkCell(int col, int row) const
{
    checkColumn(col);
    if (row < 0 || row >= rows_) throwRowIndex(row);
}

void StringGrid::reserveSpans(Column& column, int rows)
{
    // Exactly `rows`, advised before the resize writes them: a million-row
    // column is 8 MB of spans, and faulting it in 4 kB pages is slow.
    const auto n = static_cast<std::size_t>(rows);
    if (n <= column.spans.capacity()) return;
    std::vector<Span> spans;
    spans.reserve(n);
    adviseHugePages(spans.data(), n * sizeof(Span));
    // The existing spans are copied into the new storage, and the swap frees the old vector.
    spans.assign(column.spans.begin(), column.spans.end());
    column.spans.swap(spans);
}

// Rebuilds the buffer in row order with only the live bytes and rewrites each span's offset, so
// its size becomes `liveBytes`.
void StringGrid::compact(Column& column)
{
    std::string text;
    text.reserve(column.liveBytes);
    for (Span& s : column.spans) {
        const std::uint32_t offset = static_cast<std::uint32_t>(text.size());
        text.append(column.text, s.offset, s.length);
        s.offset = offset;
    }
    column.text = std::move(text);
}

// Each journal starts its own run as soon as it is constructed.
GridJournal::GridJournal() { beginEdits(); }
GridJournal::~GridJournal() = default;
GridJournal::GridJournal(GridJournal&&) noexcept = default;
GridJournal& GridJournal::operator=(GridJournal&&) noexcept = default;

bool GridJournal::empty() const { return entries_.empty(); }

void GridJournal::add(Entry entry)
{
    // The running byte total grows with every entry, and `onEdit` is told after each one is
    // stored.
    bytes_ += entry.bytes();
    entries_.push_back(std::move(entry));
    if (onEdit) onEdit();
}

void GridJournal::beginEdits()
{
    // One counter for the whole process, starting at 1, gives every run of every journal a
    // distinct id.
    static std::atomic<std::uint64_t> runs{0};
    edits_ = ++runs;
    freshRows_ = noFreshRows;
}

// The entries and their byte count move to the returned journal. This one starts a new run, so
// rows and columns made before the take are no longer fresh.
GridJournal GridJournal::take()
{
    GridJournal taken;
    taken.entries_.swap(entries_);
    std::swap(taken.bytes_, bytes_);
    beginEdits();
    return taken;
}

GridJournal GridJournal::revert(StringGrid& grid)
{
    GridJournal redo;
    GridJournal* const previous = grid.journal_;
    // While undoing, each method called on the grid records its own inverse into `redo`. The
    // previous journal is restored afterwards, and also when a step throws.
    grid.journal_ = &redo;
    try {
        for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
            switch (e->kind) {
            case Kind::Cell: grid.setCell(e->a, e->b, e->text); break;
            case Kind::Rows: {
                // Shrinking is undone by growing back to the old count and refilling the new rows
                // from the saved copies. Growing is undone by the resize alone, since no columns
                // were saved.
                const int from = grid.rowCount();
                grid.setRowCount(e->a);
                for (std::size_t c = 0; c < e->columns.size(); ++c) {
                    for (int r = from; r < e->a; ++r)
                        grid.setCell(static_cast<int>(c), r, StringGrid::textOf(e->columns[c], r - from));
                }
                break;
            }
            case Kind::InsertRow: grid.removeRow(e->a); break;
            case Kind::RemoveRow:
                grid.insertRow(e->a);
                // The saved texts have one entry per column, matching the grid at the time the row
                // was removed.
                for (int c = 0; c < grid.columnCount(); ++c) grid.setCell(c, e->a, e->texts[c]);
                break;
            case Kind::InsertColumn: grid.removeColumn(e->a); break;
            case Kind::RemoveColumn: grid.insertColumn(e->a, std::move(e->columns.front())); break;
            case Kind::MoveColumn: grid.moveColumn(e->b, e->a); break;
            case Kind::Header: grid.setHeader(e->a, std::move(e->text)); break;
            case Kind::ReadOnly: grid.setReadOnly(e->a, e->b != 0); break;
            case Kind::Width: grid.setWidth(e->a, e->b); break;
            case Kind::Whole: {
                // A temporary grid is built from the saved columns. `replaceWith` then records the
                // current table in `redo` as a Whole entry.
                StringGrid old;
                old.rows_ = e->a;
                old.columns_ = std::move(e->columns);
                grid.replaceWith(std::move(old));
                break;
            }
            }
        }
    } catch (...) {
        grid.journal_ = previous;
        throw;
    }
    grid.journal_ = previous;
    // The journal is emptied only after every entry has been undone.
    entries_.clear();
    bytes_ = 0;
    return redo;
}

}  // namespace velmora
