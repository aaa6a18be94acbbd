/*
 * Converts grid cells to and from tab-separated clipboard text. Formatting walks a block clipped
 * to the grid and quotes only the cells that the parser would otherwise split or misread. Parsing
 * splits at tabs and line ends, and it honours a leading quote only when the matching quote is
 * directly followed by a separator or the end of the text.
 */
#include "table/clipboard_text.h"

#include <algorithm>

namespace velmora {

namespace {
bool needsQuotes(std::string_view cell)
{
    // A quote that is not the first character, as in a"b, is written as it is, because the parser
    // reads it as an ordinary character.
    return cell.find_first_of("\t\r\n") != std::string_view::npos || (!cell.empty() && cell.front() == '"');
}

void appendCell(std::string& out, std::string_view cell)
{
    if (!needsQuotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        // Each quote is doubled inside the quotes: the cell "x becomes """x".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool endsField(std::string_view text, std::size_t i)
{
    return i >= text.size() || text[i] == '\t' || text[i] == '\r' || text[i] == '\n';
}
}  // namespace

std::string formatCellBlock(const StringGrid& grid, CellRange block)
{
    block.top = std::max(block.top, 0);
    block.left = std::max(block.left, 0);
    // An empty grid gives a bottom of -1, and the test below then returns an empty string.
    block.bottom = std::min(block.bottom, grid.rowCount() - 1);
    block.right = std::min(block.right, grid.columnCount() - 1);
    std::string out;
    if (block.top > block.bottom || block.left > block.right) return out;
    for (int r = block.top; r <= block.bottom; ++r) {
        for (int c = block.left; c <= block.right; ++c) {
            if (c > block.left) out += '\t';
            appendCell(out, grid.cell(c, r));
        }
        out += "\r\n";
    }
    return out;
}

std::string formatWholeGrid(const StringGrid& grid)
{
    std::string out;
    // A grid with no columns gives no header line either.
    if (grid.columnCount() == 0) return out;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (c > 0) out += '\t';
        appendCell(out, grid.header(c));
    }
    out += "\r\n";
    // A grid with columns but no rows gives just the header line, because the block comes back
    // empty.
    return out + formatCellBlock(grid, {0, 0, grid.rowCount() - 1, grid.columnCount() - 1});
}

std::vector<std::vector<std::string>> parseCellBlock(std::string_view text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string cell;
        bool quoted = false;
        if (text[i] == '"') {
            // A quoted cell only when its closing quote ends the field;
            // otherwise the quote is an ordinary character.
            std::string inner;
            std::size_t k = i + 1;
            while (k < text.size()) {
                if (text[k] == '"') {
                    if (k + 1 < text.size() && text[k + 1] == '"') {
                        inner += '"';
                        k += 2;
                        continue;
                    }
                    break;
                }
                inner += text[k++];
            }
            // The text "ab"c has a closing quote followed by c, not by a field end, so the whole
            // text, quotes included, is read as an unquoted cell; an unclosed quote is handled the
            // same way.
            if (k < text.size() && endsField(text, k + 1)) {
                cell = std::move(inner);
                i = k + 1;
                quoted = true;
            }
        }
        if (!quoted) {
            const std::size_t end = std::min(text.find_first_of("\t\r\n", i), text.size());
            cell.assign(text.substr(i, end - i));
            i = end;
        }
        row.push_back(std::move(cell));
        if (i >= text.size()) break;
        if (text[i] == '\t') {
            ++i;
            // A trailing tab means one more field: "a\t" parses as the row a, "".
            if (i == text.size()) row.emplace_back();
            continue;
        }
        // A line end closes the row.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++i;
        rows.push_back(std::move(row));
        row.clear();
    }
    // A last row without a line end is still kept, while text that ends in a line end adds no
    // empty row.
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace velmora
