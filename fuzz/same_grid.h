#pragma once
// A round trip that loses or changes a text is a fault the fuzzer reports.
#include <cstdlib>

#include "controls/grid.h"

inline void abortUnlessSameGrid(const velmora::StringGrid& a, const velmora::StringGrid& b)
{
    if (a.columnCount() != b.columnCount() || a.rowCount() != b.rowCount()) std::abort();
    for (int c = 0; c < a.columnCount(); ++c) {
        if (a.header(c) != b.header(c)) std::abort();
        for (int r = 0; r < a.rowCount(); ++r)
            if (a.cell(c, r) != b.cell(c, r)) std::abort();
    }
}
