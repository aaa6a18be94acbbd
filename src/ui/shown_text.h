#pragma once
// Texts from the table cut for showing. Laying out and painting a text of
// megabytes (a cell, or a file's first line taken as a column name) would
// freeze the program at every repaint; the whole text stays in the table,
// for editing and saving.
#include <QString>

#include <string_view>

namespace velmora::ui {

// A cell in a grid.
inline constexpr int shownCellCharacters = 4000;
// A column name in a grid's header, a list, a combo box or a chart: names
// are short, and one this long is already wider than the box it sits in.
inline constexpr int shownNameCharacters = 100;

// At most `characters` characters of `text`, then "…".
QString shownText(std::string_view text, int characters = shownCellCharacters);

}  // namespace velmora::ui
