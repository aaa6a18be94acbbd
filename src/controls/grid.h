#pragma once
// The string grid behind the data table and every result table: a row count
// and ordered columns (header, read-only flag, width) of text cells.
//
// Cells are kept per column in one character buffer with a (offset, length)
// span per row, so a million-row table costs a few bytes per cell rather than
// a std::string each. An edit appends the new text and repoints the span; the
// buffer is compacted when the dead text outgrows the live text.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A block of cells, corners included.
struct CellRange {
    int top = 0;
    int left = 0;
    int bottom = -1;
    int right = -1;
};

// The largest table the program holds. The grid view lays its rows out in
// pixels held in an int, which overflows near 98 million rows; every cell
// costs a span even when empty, so the cells (the header row counted) are
// bounded too.
struct TableLimits {
    long long rows = 50'000'000;
    long long cells = 200'000'000;
    // Refuses a table of that shape, before anything is allocated for it.
    void check(long long rows, long long columns) const;
};
// The check with the program's own limits, for a table not yet in a grid.
void checkTableSize(long long rows, long long columns);

class StringGrid;

// The edits made to a grid while it was attached, kept as the steps that take
// them back: an old cell text, a removed column or a whole replaced table is
// moved in here, never copied from a live grid.
class GridJournal {
public:
    GridJournal();
    ~GridJournal();
    GridJournal(GridJournal&&) noexcept;
    GridJournal& operator=(GridJournal&&) noexcept;

    bool empty() const;
    // What the journal holds, in bytes, roughly.
    std::size_t bytes() const { return bytes_; }
    // Takes the recorded edits back on `grid`, last first. Returns the journal
    // of that revert, which puts them back again.
    GridJournal revert(StringGrid& grid);
    // Moves the recorded edits out, leaving this journal empty.
    GridJournal take();
    // Called at every edit recorded.
    std::function<void()> onEdit;

private:
    friend class StringGrid;
    enum class Kind;
    struct Entry;
    void add(Entry entry);
    // Starts a new run of edits: what was fresh in the last one is not.
    void beginEdits();
    // A cell of a column added or a row grown since the edits began needs no
    // entry of its own: taking the edits back removes it whole.
    bool fresh(std::uint64_t columnAddedIn, int row) const { return columnAddedIn == edits_ || row >= freshRows_; }
    // A row inserted (by 1) or removed (by -1) above the fresh rows moves
    // them with it.
    void freshRowsMoved(int row, int by)
    {
        if (freshRows_ != noFreshRows && row < freshRows_) freshRows_ += by;
    }
    static constexpr int noFreshRows = std::numeric_limits<int>::max();
    std::vector<Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t edits_ = 0;                        // unique to this run of edits
    int freshRows_ = noFreshRows;  // the first row grown since then
};

class StringGrid {
public:
    int rowCount() const { return rows_; }
    // A negative count leaves the row count as it was.
    void setRowCount(int rows);
    // The rows below move up by one.
    void removeRow(int row);
    // An empty row at `row`; the rows from there move down by one.
    void insertRow(int row);

    // The largest table this grid takes: a column or row added beyond it is
    // refused with nothing changed.
    TableLimits limits;

    int columnCount() const { return static_cast<int>(columns_.size()); }
    // Appends an empty text column and returns its index.
    int addColumn(std::string header = {}, bool readOnly = false);
    void removeColumn(int col);
    void moveColumn(int from, int to);
    void removeAllColumns();

    const std::string& header(int col) const;
    void setHeader(int col, std::string text);
    bool readOnly(int col) const;
    void setReadOnly(int col, bool readOnly);
    int width(int col) const;
    void setWidth(int col, int width);

    // The view stays valid until the column is changed.
    std::string_view cell(int col, int row) const;
    std::string cellText(int col, int row) const { return std::string(cell(col, row)); }
    void setCell(int col, int row, std::string_view text);

    // The cells of one column, for reading them all without a check per
    // cell. Valid until the column is changed.
    class ColumnCells;
    ColumnCells columnCells(int col) const;

    // Prepares a column for a bulk fill of about `bytes` characters.
    void reserveText(int col, std::size_t bytes);

    void swap(StringGrid& other) noexcept;
    // Puts `other` in place of this table, with no current cell. Unlike swap,
    // a journal attached to this grid keeps the old table.
    void replaceWith(StringGrid&& other);
    // The text and spans the table holds, in bytes, roughly.
    std::size_t bytes() const;

    // While attached, every change to the grid is recorded in `journal`.
    void attachJournal(GridJournal* journal) { journal_ = journal; }
    GridJournal* journal() const { return journal_; }

    // The focused cell of the grid's view, -1 when none.
    int currentRow = -1;
    int currentCol = -1;
    // Moves the focused cell back inside a table that shrank.
    void keepCurrentCellInside();

    // Views compare these to know what to refresh: the shape (rows, columns,
    // headers, flags) or only cell texts.
    std::uint64_t shapeRevision() const { return shapeRevision_; }
    std::uint64_t contentRevision() const { return contentRevision_; }
    // Advances with every change of the grid and never comes back: results
    // remember it to know whether the table they came from is still there.
    std::uint64_t revision() const { return shapeRevision_ + contentRevision_; }

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Column {
        std::string header;
        bool readOnly = false;
        int width = 64;
        std::string text;
        std::vector<Span> spans;
        std::size_t liveBytes = 0;
        std::uint64_t addedIn = 0;  // the journal's run of edits that added it
    };

    friend class GridJournal;
    static std::size_t bytesOf(const Column& column);
    static std::string_view textOf(const Column& column, int row);
    // The cells of rows [from, to), packed into a column of their own.
    static Column rowsOf(const Column& column, int from, int to);
    void insertColumn(int at, Column column);

    void checkColumn(int col) const;
    void checkCell(int col, int row) const;
    static void compact(Column& column);
    static void reserveSpans(Column& column, int rows);

    int rows_ = 0;
    std::vector<Column> columns_;
    std::uint64_t shapeRevision_ = 0;
    std::uint64_t contentRevision_ = 0;
    GridJournal* journal_ = nullptr;
};

class StringGrid::ColumnCells {
public:
    // Row 0 <= row < rowCount().
    std::string_view operator[](int row) const
    {
        const Span s = spans_[row];
        return {text_ + s.offset, s.length};
    }

private:
    friend class StringGrid;
    ColumnCells(const char* text, const Span* spans) : text_(text), spans_(spans) {}
    const char* text_;
    const Span* spans_;
};

inline StringGrid::ColumnCells StringGrid::columnCells(int col) const
{
    checkColumn(col);
    return {columns_[col].text.data(), columns_[col].spans.data()};
}

}  // namespace velmora
