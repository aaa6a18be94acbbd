/*
 * Tests the table file layer in three parts. parseTableFile and formatTableFile handle the tab or
 * semicolon text format, parseCsvFile, formatCsvFile and formatCsvLines handle CSV, and
 * readWholeFile and writeWholeFile are run against a real temporary directory. Parsed grids are
 * flattened by tableOf into a Table value holding headers, cells and the detected decimal
 * separator, so one EXPECT_EQ compares everything and PrintTo shows the difference. Read cases
 * pair input bytes with the expected table, and failure cases compare the exception text exactly.
 * The IO fixture gives each process and test its own directory and restores its permissions before
 * removing it.
 */
#include "table/table_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/failures.h"
#include "table/numbers.h"

namespace velmora {
namespace {

using namespace std::string_literals;
using Rows = std::vector<std::vector<std::string>>;

// Plain value for comparison; the defaulted operator== compares headers, rows and decimal member
// by member.
struct Table {
    std::vector<std::string> headers;
    Rows rows;
    char decimal = '.';
    bool operator==(const Table&) const = default;
};

// Every row gets columnCount cells, so a short file line shows up as trailing empty strings rather
// than a shorter row.
Table tableOf(const TableFileContent& content)
{
    Table t;
    t.decimal = content.decimalSeparator;
    const StringGrid& g = content.grid;
    for (int c = 0; c < g.columnCount(); ++c) t.headers.push_back(g.header(c));
    for (int r = 0; r < g.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < g.columnCount(); ++c) row.push_back(g.cellText(c, r));
        t.rows.push_back(row);
    }
    return t;
}

// gtest finds this through argument-dependent lookup and uses it in failure messages. Each text is
// quoted so empty and blank cells stay visible.
void PrintTo(const Table& t, std::ostream* os)
{
    *os << "headers[";
    for (const auto& h : t.headers) *os << '"' << h << "\" ";
    *os << "] rows[";
    for (const auto& row : t.rows) {
        *os << "(";
        for (const auto& cell : row) *os << '"' << cell << "\" ";
        *os << ")";
    }
    *os << "] decimal '" << t.decimal << "'";
}

Table parsed(std::string_view bytes) { return tableOf(parseTableFile(bytes)); }

// Columns are added before setRowCount, and cells are addressed as (column, row). A row shorter
// than the headers leaves its remaining cells as the grid made them.
StringGrid gridOf(const std::vector<std::string>& headers, const Rows& rows)
{
    StringGrid g;
    for (const auto& h : headers) g.addColumn(h);
    g.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) g.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    }
    return g;
}

// UTF-16 bytes with their byte-order mark.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    // The mark is FE FF for big-endian and FF FE for little-endian. Each 16-bit unit is split into
    // its high and low byte in that order, so a character outside the basic plane goes out as its
    // two surrogate units.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Table expected;
};

// The header line picks the separator: tab when it holds one, semicolon otherwise. The decimal
// separator is ',' only when the last line holds a comma, so a final empty line gives '.'. CR LF,
// a lone CR or a lone LF each end a line. A quote opens a quoted field only at the field's start.
TEST(ParseTableFile, SplitsLinesAndFields)
{
    const ReadCase cases[] = {
        {"semicolons and decimal comma", "A;B\r\n1,5;2\r\n", {{"A", "B"}, {{"1,5", "2"}}, ','}},
        {"tabs, no comma in the last line", "A\tB\r\n1,5\t2\r\n3\t4\r\n", {{"A", "B"}, {{"1,5", "2"}, {"3", "4"}}, '.'}},
        {"comma anywhere in the last line", "A\tB\r\nx,y\tz", {{"A", "B"}, {{"x,y", "z"}}, ','}},
        {"header alone", "A\tB\r\n", {{"A", "B"}, {}, '.'}},
        {"header alone, no line break", "A", {{"A"}, {}, '.'}},
        {"short line leaves cells empty", "A\tB\r\n7\r\n", {{"A", "B"}, {{"7", ""}}, '.'}},
        {"trailing separator adds an empty field", "A\tB\r\n1\t\r\n", {{"A", "B"}, {{"1", ""}}, '.'}},
        {"blanks belong to the field", "A;B\r\n 1 ; 2 \r\n", {{"A", "B"}, {{" 1 ", " 2 "}}, '.'}},
        {"empty header fields", "\tB\t\r\n", {{"", "B", ""}, {}, '.'}},
        {"empty line inside is an empty row", "A\tB\r\n\r\n1\t2\r\n", {{"A", "B"}, {{"", ""}, {"1", "2"}}, '.'}},
        {"two final line breaks: empty last row, decimal point", "A\tB\r\n1,5\t2\r\n\r\n",
         {{"A", "B"}, {{"1,5", "2"}, {"", ""}}, '.'}},
        {"a lone line break is one empty line", "\r\n", {{}, {}, '.'}},
        {"CR line ends", "A\tB\r1\t2\r3\t4", {{"A", "B"}, {{"1", "2"}, {"3", "4"}}, '.'}},
        {"LF and mixed line ends", "A\tB\n1\t2\r\n3\t4\r5\t6\n", {{"A", "B"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}, '.'}},
        {"LF then CR are two breaks", "A\n\r1", {{"A"}, {{""}, {"1"}}, '.'}},
        {"tab in a semicolon file is text", "A;B\r\n1\t2;3\r\n", {{"A", "B"}, {{"1\t2", "3"}}, '.'}},
        {"doubled quote inside a quoted field", "A\tB\r\n\"x\"\"y\"\tz\r\n", {{"A", "B"}, {{"x\"y", "z"}}, '.'}},
        {"text after the closing quote is a field", "A\tB\r\n\"ab\"c\r\n", {{"A", "B"}, {{"ab", "c"}}, '.'}},
        {"separator inside quotes", "A;B\r\n\"a;b\";c\r\n", {{"A", "B"}, {{"a;b", "c"}}, '.'}},
        {"unclosed quote runs to the end of the line", "A;B\r\n\"a;b\r\nc;d", {{"A", "B"}, {{"a;b", ""}, {"c", "d"}}, '.'}},
        {"quoted field then final separator", "A;B\r\n\"x\";\r\n", {{"A", "B"}, {{"x", ""}}, '.'}},
        {"quote not at the start is text", "A;B\r\nx\"y;\"\"\r\n", {{"A", "B"}, {{"x\"y", ""}}, '.'}},
        {"quoted headers", "\"A B\"\t\"C\"\r\n", {{"A B", "C"}, {}, '.'}},
        {"NUL keeps the text after it", "A;B\r\nx\0y;z\r\n"s, {{"A", "B"}, {{"x\0y"s, "z"}}, '.'}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(parsed(c.bytes), c.expected) << c.name;
    }
}

// A mark selects UTF-8 or UTF-16. Without a mark, text that is valid UTF-8 is kept, and anything
// else is decoded as Windows-1252. Every case comes out as UTF-8, and bytes the code page leaves
// unassigned still decode to two-byte UTF-8 sequences.
TEST(ParseTableFile, Encodings)
{
    const ReadCase cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" "Citt\xC3\xA0\tB\r\n1,5\t\xE5\x8C\x97\r\n",
         {{"Citt\xC3\xA0", "B"}, {{"1,5", "\xE5\x8C\x97"}}, ','}},
        {"UTF-16 LE", utf16(u"A\tB\r\n1,5\t\u20AC\U0001F600", false),
         {{"A", "B"}, {{"1,5", "\xE2\x82\xAC\xF0\x9F\x98\x80"}}, ','}},
        {"UTF-16 BE", utf16(u"A\tB\r\n1,5\t\u20AC\U0001F600", true),
         {{"A", "B"}, {{"1,5", "\xE2\x82\xAC\xF0\x9F\x98\x80"}}, ','}},
        {"Windows-1252", "\x80;\xE0\r\n\x9F\xFF;\x81\x8D\x8F\x90\x9D\r\n",
         {{"\xE2\x82\xAC", "\xC3\xA0"}, {{"\xC5\xB8\xC3\xBF", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}}, '.'}},
        {"only the leading mark is dropped", "\xEF\xBB\xBF\xEF\xBB\xBF" "A", {{"\xEF\xBB\xBF" "A"}, {}, '.'}},
        {"UTF-8 without mark", "Citt\xC3\xA0\t\xE2\x82\xAC\r\n1,5\t\xE5\x8C\x97\r\n",
         {{"Citt\xC3\xA0", "\xE2\x82\xAC"}, {{"1,5", "\xE5\x8C\x97"}}, ','}},
        // One byte that cannot be UTF-8 makes the whole file the code page.
        {"UTF-8 letters beside a code-page byte", "\xC3\xA0;\xE0\r\n", {{"\xC3\x83\xC2\xA0", "\xC3\xA0"}, {}, '.'}},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(parsed(c.bytes), c.expected) << c.name;
    }
}

struct FailCase {
    const char* name;
    std::string bytes;
    std::string message;
};

// Layout failures raise IndexError and decoding failures raise FileError. An empty input, even one
// holding only a mark, has no line, hence list index 0. A field past the header's columns names
// its own index, and an empty header line has zero columns, so the first field below fails at 0.
TEST(ParseTableFile, Failures)
{
    const FailCase indexCases[] = {
        {"no line at all", "", "List index out of bounds (0)"},
        {"a mark and nothing else", "\xEF\xBB\xBF", "List index out of bounds (0)"},
        {"two tabs under two columns", "A\tB\r\n1\t2\r\n\t\t\r\n", "Column index, 2, out of bounds"},
        {"three fields under two columns", "A\tB\r\n1\t2\t3", "Column index, 2, out of bounds"},
        {"one-column header splits on semicolons", "A\r\n1;2\r\n", "Column index, 1, out of bounds"},
        {"empty header line", "\r\n1\r\n", "Column index, 0, out of bounds"},
        {"text after a closing quote counts", "A;B\r\n\"x\"y;z\r\n", "Column index, 2, out of bounds"},
    };
    // Only IndexError is caught here; any other exception type escapes and fails the test.
    for (const FailCase& c : indexCases) {
        try {
            parseTableFile(c.bytes);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const IndexError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
    // Byte positions count from the file's start, mark included. For the stray byte, the mark
    // takes bytes 0 to 2, "A" byte 3, and FF byte 4.
    const FailCase decodeCases[] = {
        {"UTF-16 odd byte count", "\xFF\xFE" "A\0B"s, "Invalid UTF-16 text: the file has an odd number of bytes (5)"},
        {"UTF-16 high surrogate at the end", "\xFF\xFE" "A\0\x3D\xD8"s, "Invalid UTF-16 text: unpaired surrogate at byte 4"},
        {"UTF-16 high surrogate without low", "\xFF\xFE\x3D\xD8" "A\0"s, "Invalid UTF-16 text: unpaired surrogate at byte 2"},
        {"UTF-16 lone low surrogate", "\xFE\xFF\0A\xDC\0"s, "Invalid UTF-16 text: unpaired surrogate at byte 4"},
        {"UTF-8 stray byte", "\xEF\xBB\xBF" "A\xFF", "Invalid UTF-8 text at byte 4"},
        {"UTF-8 overlong form", "\xEF\xBB\xBF\xC0\xAF", "Invalid UTF-8 text at byte 3"},
        {"UTF-8 cut sequence", "\xEF\xBB\xBF" "A\xE2\x82", "Invalid UTF-8 text at byte 4"},
    };
    for (const FailCase& c : decodeCases) {
        try {
            parseTableFile(c.bytes);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
}

// 250 data rows below the header: the callback comes every hundred rows, its first count 1, and
// the total leaves out the header.
TEST(ParseTableFile, ProgressAtRowsOneHundredOneAndSoOn)
{
    std::string bytes = "A\r\n";
    for (int i = 0; i < 250; ++i) bytes += "1\r\n";
    std::vector<std::pair<int, int>> calls;
    parseTableFile(bytes, [&](int done, int total) { calls.emplace_back(done, total); });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 250}, {101, 250}, {201, 250}}));
}

// Fields are joined with tabs, each line including the last ends in CR LF, and texts go out
// unquoted. Windows-1252 is used when every character has a byte there, otherwise UTF-8 with a
// mark. UTF-8 with a mark is also chosen when the code-page bytes would read back as a UTF-16
// mark, a UTF-8 mark or valid UTF-8, so the reader's detection gives the same text.
TEST(FormatTableFile, ExactBytes)
{
    struct Case {
        const char* name;
        StringGrid grid;
        std::string bytes;
    };
    const Case cases[] = {
        {"tabs and CR LF, texts as they stand", gridOf({"A", "B"}, {{"1,5", " 2"}, {"", "\"x"}}),
         "A\tB\r\n1,5\t 2\r\n\t\"x\r\n"},
        {"no rows: the header line alone", gridOf({"A", "B"}, {}), "A\tB\r\n"},
        {"Windows-1252", gridOf({"\xE2\x82\xAC"}, {{"\xC3\xA0"}, {"\xC2\x81\xC2\x9D"}}), "\x80\r\n\xE0\r\n\x81\x9D\r\n"},
        {"UTF-8 with mark for text outside Windows-1252", gridOf({"Citt\xC3\xA0"}, {{"\xE5\x8C\x97\xE4\xBA\xAC"}}),
         "\xEF\xBB\xBF" "Citt\xC3\xA0\r\n\xE5\x8C\x97\xE4\xBA\xAC\r\n"},
        {"U+0080 has no Windows-1252 byte", gridOf({"A"}, {{"\xC2\x80"}}), "\xEF\xBB\xBF" "A\r\n\xC2\x80\r\n"},
        {"a start that reads as a UTF-16 mark goes UTF-8", gridOf({"\xC3\xBF\xC3\xBE"}, {}),
         "\xEF\xBB\xBF\xC3\xBF\xC3\xBE\r\n"},
        {"a start that reads as a UTF-8 mark goes UTF-8", gridOf({"\xC3\xAF\xC2\xBB\xC2\xBF" "A"}, {}),
         "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF" "A\r\n"},
        {"code-page bytes that read as UTF-8 go UTF-8", gridOf({"\xC3\x83\xC2\xA9"}, {}),
         "\xEF\xBB\xBF\xC3\x83\xC2\xA9\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTableFile(c.grid), c.bytes) << c.name;
    }
}

// With no columns the writer fails at column 0 even though rows exist.
TEST(FormatTableFile, GridWithoutColumnsFails)
{
    StringGrid empty;
    empty.setRowCount(3);
    try {
        formatTableFile(empty);
        FAIL() << "no failure";
    } catch (const IndexError& e) {
        EXPECT_STREQ(e.what(), "Column index, 0, out of bounds");
    }
}

// Unlike the reader, the writer's counts start at 0: 0, 100, 200 out of 250.
TEST(FormatTableFile, ProgressAtRowsZeroOneHundredAndSoOn)
{
    StringGrid g = gridOf({"A"}, {});
    g.setRowCount(250);
    std::vector<std::pair<int, int>> calls;
    formatTableFile(g, [&](int done, int total) { calls.emplace_back(done, total); });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 250}, {100, 250}, {200, 250}}));
}

// The decimal separator also comes back from the last line. The first table ends with "-0,25" and
// reads back ','; the second ends with "3","4" and reads back '.'.
TEST(TableFile, FormatThenParseGivesTheTableBack)
{
    const std::vector<Table> tables = {
        {{"Giorno", "Temperatura", "Nota"},
         {{"1", "12,5", "\xC3\xA0 \xE2\x82\xAC"}, {"2", "", "a\"b"}, {"3", "-0,25", "x;y"}},
         ','},
        {{"X", "Y"}, {{"1.5", "2"}, {"", ""}, {"3", "4"}}, '.'},
        {{"Nome", "Citt\xC3\xA0"}, {{"Li", "\xE5\x8C\x97\xE4\xBA\xAC"}}, '.'},
    };
    for (const Table& t : tables) {
        EXPECT_EQ(parsed(formatTableFile(gridOf(t.headers, t.rows))), t);
    }
}

// CSV always splits at commas and always reports '.'. Quoted fields may hold commas, doubled
// quotes and line breaks, a quote inside an unquoted field is text, and text after a closing quote
// joins the field.
TEST(CsvFile, ReadsWhatSpreadsheetsWrite)
{
    const auto csv = [](std::string_view bytes) { return tableOf(parseCsvFile(bytes)); };
    const ReadCase cases[] = {
        {"the plain file that once opened as one column", "X,Y\r\n1,2\r\n3,4\r\n5,9\r\n",
         {{"X", "Y"}, {{"1", "2"}, {"3", "4"}, {"5", "9"}}, '.'}},
        {"decimal point whatever the last line holds", "A,B\n\"1,5\",2.5\n", {{"A", "B"}, {{"1,5", "2.5"}}, '.'}},
        {"quoted comma, doubled quote, line breaks inside quotes",
         "Nome,Nota\r\n\"Rossi, Anna\",\"disse \"\"ok\"\"\"\r\n\"a\r\nb\",\"c\nd\"\r\n",
         {{"Nome", "Nota"}, {{"Rossi, Anna", "disse \"ok\""}, {"a\r\nb", "c\nd"}}, '.'}},
        {"quotes inside an unquoted field are text", "A,B\r\n5\" disk,x\"y\"\r\n", {{"A", "B"}, {{"5\" disk", "x\"y\""}}, '.'}},
        {"text after the closing quote joins the field", "A,B\r\n\"ab\"c,d\r\n", {{"A", "B"}, {{"abc", "d"}}, '.'}},
        {"tabs and semicolons are text", "A,B\r\n1\t2;3,4\r\n", {{"A", "B"}, {{"1\t2;3", "4"}}, '.'}},
        {"short rows, empty lines, trailing comma", "A,B,C\r\n1\r\n\r\n2,,\r\n3,", 
         {{"A", "B", "C"}, {{"1", "", ""}, {"", "", ""}, {"2", "", ""}, {"3", "", ""}}, '.'}},
        {"CR and LF line ends, no final break", "A,B\r1,2\n3,4", {{"A", "B"}, {{"1", "2"}, {"3", "4"}}, '.'}},
        {"header alone", "\"A B\",C\r\n", {{"A B", "C"}, {}, '.'}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "Citt\xC3\xA0,B\r\n\xE5\x8C\x97,2\r\n",
         {{"Citt\xC3\xA0", "B"}, {{"\xE5\x8C\x97", "2"}}, '.'}},
        {"UTF-8 without a mark", "Citt\xC3\xA0,B\r\n1,2\r\n", {{"Citt\xC3\xA0", "B"}, {{"1", "2"}}, '.'}},
        {"not UTF-8: Windows-1252", "Citt\xE0,B\r\n1,2\r\n", {{"Citt\xC3\xA0", "B"}, {{"1", "2"}}, '.'}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(csv(c.bytes), c.expected) << c.name;

    const FailCase failures[] = {
        {"no line at all", "", "List index out of bounds (0)"},
        {"more fields than headers", "A,B\r\n1,2\r\n1,2,3\r\n", "Column index, 2, out of bounds"},
        {"a comma inside quotes is no separator", "A\r\n\"1,2\",3\r\n", "Column index, 1, out of bounds"},
        {"a quote never closed", "A,B\r\n1,2\r\n\r\n3,\"4\r\n5,6\r\n",
         "The quoted value that starts on line 4 is never closed"},
    };
    // Error is caught here because CSV failures come in more than one kind.
    for (const FailCase& c : failures) {
        try {
            parseCsvFile(c.bytes);
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.message) << c.name;
        }
    }
}

// With decimal ',' a cell that parses as a number has its commas turned into points, so "12,5"
// becomes 12.5. Other cells holding a comma, a quote or a line break are quoted, with quotes
// doubled. " 7 " still parses, so it goes out unchanged and unquoted.
TEST(CsvFile, WritesQuotedFieldsDecimalPointsAndReadsThemBack)
{
    struct Case {
        const char* name;
        StringGrid grid;
        char decimal;
        std::string bytes;
    };
    const Case cases[] = {
        {"numbers with the decimal comma get the point; texts keep theirs", 
         gridOf({"Temp,media", "Nota"}, {{"12,5", "1,2,3"}, {"-0,25E3", "a,b"}, {" 7 ", "x"}}), ',',
         "\"Temp,media\",Nota\r\n12.5,\"1,2,3\"\r\n-0.25E3,\"a,b\"\r\n 7 ,x\r\n"},
        {"with the decimal point a comma is text", gridOf({"A"}, {{"1,5"}, {"2.5"}}), '.', "A\r\n\"1,5\"\r\n2.5\r\n"},
        {"quotes and line ends quoted, empty cells empty", gridOf({"A", "B"}, {{"say \"hi\"", ""}, {"a\r\nb", "c"}}), '.',
         "A,B\r\n\"say \"\"hi\"\"\",\r\n\"a\r\nb\",c\r\n"},
        {"a mark before text beyond ASCII", gridOf({"Citt\xC3\xA0"}, {{"\xE2\x82\xAC"}}), '.',
         "\xEF\xBB\xBF" "Citt\xC3\xA0\r\n\xE2\x82\xAC\r\n"},
        {"no rows: the header alone", gridOf({"A", "B"}, {}), '.', "A,B\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatCsvFile(c.grid, c.decimal), c.bytes) << c.name;
        // Read back, every text comes back, numbers with the decimal point.
        const Table back = tableOf(parseCsvFile(c.bytes));
        // The expected text is computed from the source grid: a numeric cell with its comma turned
        // into a point, any other cell as stored.
        for (std::size_t r = 0; r < back.rows.size(); ++r)
            for (std::size_t col = 0; col < back.rows[r].size(); ++col) {
                const std::string cell = c.grid.cellText(static_cast<int>(col), static_cast<int>(r));
                const std::string expected = tryParseFloat(cell, c.decimal) ? CambiaCarattere(cell, ",", ".") : cell;
                EXPECT_EQ(back.rows[r][col], expected) << c.name;
            }
    }
    // Takes tab-separated lines: each tab becomes a comma, an empty field stays empty, "1,5"
    // becomes 1.5, and "z,w" is quoted because it is no number.
    EXPECT_EQ(formatCsvLines({"x\tf(x)\t\tF(x)", "1,5\t0,25\t\tz,w"}, ','), "x,f(x),,F(x)\r\n1.5,0.25,,\"z,w\"\r\n");
    EXPECT_THROW(formatCsvFile(StringGrid{}, '.'), IndexError);
}

TEST(TableFile, OneColumnTableReadsBackWithSemicolons)
{
    // Its header line has no tab, so the reader splits at semicolons.
    EXPECT_EQ(parsed(formatTableFile(gridOf({"x;y"}, {{"1;2"}}))), (Table{{"x", "y"}, {{"1", "2"}}, '.'}));
    // With the single header "A", the saved cell "1;2" is split again at the semicolon into two
    // fields under one column, so reading it back fails.
    EXPECT_THROW(parseTableFile(formatTableFile(gridOf({"A"}, {{"1;2"}}))), IndexError);
}

// The directory name joins the process id and the test name, so concurrent runs and separate tests
// never share one; remove_all first clears what an earlier run left.
class TableFileIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("velmora_table_file_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Owner permissions are restored first because one test leaves the directory read-only.
        // The error_code overloads keep TearDown from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Binary mode writes the bytes exactly, with no line-end translation.
    static void put(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // Writes 1000 bytes to `file` under a file size limit of 8 bytes, which
    // makes the write itself fail whoever runs the test; the failure's text.
    static std::string writeOverSizeLimit(const std::string& file)
    {
        rlimit saved {};
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, writing past the size limit fails with EFBIG ("File too large")
        // instead of ending the process; the saved limit and handler are put back before
        // returning.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 8;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        std::string message;
        try {
            writeWholeFile(file, std::string(1000, 'x'));
        } catch (const FileError& e) {
            message = e.what();
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
        return message;
    }

    std::filesystem::path dir_;
};

// The cells fit Windows-1252, so the saved bytes use the code page, and only the target file is
// left in the directory.
TEST_F(TableFileIo, SaveAndOpenRoundTrip)
{
    const Table t{{"A", "B"}, {{"1,5", "\xC3\xA0"}, {"", "\xE2\x82\xAC"}}, '.'};
    const std::string file = path("t.txt");
    writeWholeFile(file, formatTableFile(gridOf(t.headers, t.rows)));
    EXPECT_EQ(readWholeFile(file), "A\tB\r\n1,5\t\xE0\r\n\t\x80\r\n");
    EXPECT_EQ(parsed(readWholeFile(file)), t);
    EXPECT_EQ(entries(), std::vector<std::string>{"t.txt"});
}

// Shorter new content replaces the old completely, a NUL byte included, and the file keeps mode
// 0640 with no other file left behind.
TEST_F(TableFileIo, SaveReplacesAndKeepsPermissions)
{
    const std::string file = path("t.txt");
    put(file, "old and longer content");
    ::chmod(file.c_str(), 0640);
    writeWholeFile(file, "new"s + '\0' + "x");
    EXPECT_EQ(readWholeFile(file), "new"s + '\0' + "x");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"t.txt"});
}

// The failed write leaves both the old content and no temporary file behind.
TEST_F(TableFileIo, FailedWriteKeepsTheOldFile)
{
    const std::string file = path("t.txt");
    put(file, "old");
    // The write fails after the temporary file exists.
    EXPECT_EQ(writeOverSizeLimit(file), "Cannot create file \"" + file + "\". File too large");
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"t.txt"});
}

TEST_F(TableFileIo, SaveKeepsLinks)
{
    // A symbolic link stays a link; its target gets the new content.
    const std::string target = path("target.txt"), link = path("link.txt");
    put(target, "old");
    std::filesystem::create_symlink("target.txt", link);
    writeWholeFile(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "new");

    // Both names of a file with two hard links show the new content, and
    // the file keeps its mode.
    const std::string first = path("first.txt"), second = path("second.txt");
    put(first, "old and longer content");
    ::chmod(first.c_str(), 0640);
    // A link count of 2 after saving, and the new content under the second name, show the file was
    // rewritten in place: the same inode kept both names.
    std::filesystem::create_hard_link(first, second);
    writeWholeFile(first, "new");
    EXPECT_EQ(readWholeFile(second), "new");
    struct stat st {};
    ASSERT_EQ(::stat(second.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"first.txt", "link.txt", "second.txt", "target.txt"}));
}

// Writing through the second name fails past the size limit, yet the first name still reads the
// old content and no extra file remains.
TEST_F(TableFileIo, FailedWriteThroughAHardLinkPutsTheOldContentBack)
{
    const std::string first = path("first.txt"), second = path("second.txt");
    put(first, "old");
    std::filesystem::create_hard_link(first, second);
    EXPECT_EQ(writeOverSizeLimit(second), "Cannot create file \"" + second + "\". File too large");
    EXPECT_EQ(readWholeFile(first), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"first.txt", "second.txt"}));
}

// A directory that takes no new file, with the refusal made by the system or,
// since root writes into any directory, put in the save's way.
int refuseNewFile(const std::string&)
{
    // errno carries the reason; the failure's text is built from it, as "Permission denied" shows
    // below.
    errno = EACCES;
    return -1;
}

int noSpaceForNewFile(const std::string&)
{
    errno = ENOSPC;
    return -1;
}

// When creating the new file is refused with EACCES and the target exists, the content is written
// into the existing file, which keeps its mode. A missing target, or a refusal for another reason
// such as ENOSPC, fails and leaves the file as it was.
TEST_F(TableFileIo, SaveIntoUnwritableDirectoryWritesTheFileInPlace)
{
    const std::string file = path("t.txt");
    put(file, "old and longer content");
    ::chmod(file.c_str(), 0640);
    writeWholeFile(file, "new", refuseNewFile);
    EXPECT_EQ(readWholeFile(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A file not there yet has no place to be written in; a refusal for
    // another reason is not worked around.
    const struct {
        std::string target;
        int (*createFile)(const std::string&);
        std::string reason;
    } failures[] = {
        {path("missing.txt"), refuseNewFile, "Permission denied"},
        {file, noSpaceForNewFile, "No space left on device"},
    };
    for (const auto& f : failures) {
        try {
            writeWholeFile(f.target, "newer", f.createFile);
            ADD_FAILURE() << f.target << ": no failure";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot create file \"" + f.target + "\". " + f.reason);
        }
    }
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"t.txt"});

    // Skipped for root, who may create files in any directory. A directory that is only readable
    // and searchable refuses the new file for real, and the save still succeeds in place.
    if (::geteuid() != 0) {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        writeWholeFile(file, "newest");
        EXPECT_EQ(readWholeFile(file), "newest");
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    }
}

// Both failures leave the directory as it was: no temporary file, and the subdirectory and its
// content untouched.
TEST_F(TableFileIo, SaveFailures)
{
    std::filesystem::create_directories(dir_ / "d" / "inside");
    const struct {
        std::string target;
        std::string reason;
    } cases[] = {
        {path("missing/t.txt"), "No such file or directory"},
        {path("d"), "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            writeWholeFile(c.target, "new");
            ADD_FAILURE() << c.target << ": no failure";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot create file \"" + c.target + "\". " + c.reason);
        }
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"d"});
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "d" / "inside"));
}

TEST_F(TableFileIo, OpenFailures)
{
    const struct {
        std::string target;
        std::string reason;
    } cases[] = {
        {path("missing.txt"), "No such file or directory"},
        {dir_.string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            readWholeFile(c.target);
            ADD_FAILURE() << c.target << ": no failure";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Cannot open file \"" + c.target + "\". " + c.reason);
        }
    }
}

// Each .txt example must be written as the program writes: CR LF only, ending in CR LF, at least 2
// columns and 10 rows, and every cell numeric under the detected separator. The directory must
// hold at least three such files.
TEST(Examples, OpenWithNumericCells)
{
    const std::filesystem::path dir = std::filesystem::path(VELMORA_SOURCE_DIR) / "examples";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string bytes = readWholeFile(entry.path().string());
        // As the program writes them: CR LF after every line, no lone CR or LF.
        std::size_t breaks = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                EXPECT_EQ(bytes.substr(i, 2), "\r\n") << name << " byte " << i;
            }
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " byte " << i;
                ++breaks;
            }
        }
        EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
        const TableFileContent content = parseTableFile(bytes);
        const StringGrid& g = content.grid;
        EXPECT_GE(g.columnCount(), 2) << name;
        EXPECT_GE(g.rowCount(), 10) << name;
        // One break for the header plus one per row; a second final break would have added an
        // empty last row.
        EXPECT_EQ(breaks, static_cast<std::size_t>(g.rowCount()) + 1) << name;
        for (int c = 0; c < g.columnCount(); ++c) {
            for (int r = 0; r < g.rowCount(); ++r) {
                EXPECT_TRUE(tryParseFloat(g.cell(c, r), content.decimalSeparator))
                    << name << " column " << c << " row " << r << ": " << g.cellText(c, r);
            }
        }
        // This file must be detected as using the decimal comma, which also proves its cells parse
        // with ','.
        if (name == "decimali_virgola.txt") {
            EXPECT_EQ(content.decimalSeparator, ',');
        }
    }
    EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace velmora
