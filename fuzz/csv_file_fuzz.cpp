// Any bytes read as comma-separated text give a table or a failure; a table
// read back from what the writer makes of it is the same table.
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/failures.h"
#include "same_grid.h"
#include "table/table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmora::TableFileContent first;
    try {
        first = velmora::parseCsvFile(bytes);
    } catch (const velmora::Error&) {
        return 0;
    }
    const velmora::StringGrid& a = first.grid;
    // A lone column without a header is written as an empty first record,
    // which reads as a table without columns.
    if (a.columnCount() == 0 || (a.columnCount() == 1 && a.header(0).empty())) return 0;
    const std::string saved = velmora::formatCsvFile(a, '.');
    const velmora::TableFileContent second = velmora::parseCsvFile(saved);
    const velmora::StringGrid& b = second.grid;
    abortUnlessSameGrid(a, b);
    return 0;
}
