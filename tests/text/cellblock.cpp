// Cells on the clipboard as spreadsheets put them there: tab-separated
// rows, quoted where a cell holds a tab or a line break; and where a block
// pasted into the grid goes.

#include "core/text/rules/cellblock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One text from the clipboard and the block it has to read as. A case holds for the whole result,
// so a row or a cell too many fails as well as a wrong one.
struct ReadCase {
    const char* what;
    std::u16string text;
    // Rows of cells, outermost first. Rows may differ in length, and even an empty text gives one
    // row with one empty cell, never a block without rows.
    CellBlock block;
};

// GoogleTest finds this by the argument's type and names a failing case by its words, in place of
// a dump of the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.what;
}

class Read : public testing::TestWithParam<ReadCase> {};

TEST_P(Read, CutsTheTextIntoCells)
{
    EXPECT_EQ(ReadBlock(GetParam().text), GetParam().block);
}

// A quote opens a quoted cell only if its closing quote is followed by a tab, a break or the end
// of the text. In "a<tab>b"c the second quote has a c after it, so the tab still cuts, into "a and
// b"c, and both quotes stay. Of the breaks at the end one goes: 1 LF LF gives the rows 1 and
// empty.
INSTANTIATE_TEST_SUITE_P(
    CellBlock, Read,
    testing::Values(ReadCase{"one value", u"1500", {{u"1500"}}},
                    ReadCase{"a spreadsheet's break after it goes", u"1500\r\n", {{u"1500"}}},
                    ReadCase{"a lone LF after it", u"1500\n", {{u"1500"}}},
                    ReadCase{"a lone CR after it", u"1500\r", {{u"1500"}}},
                    ReadCase{"only one break goes: an empty row stays", u"1\n\n", {{u"1"}, {u""}}},
                    ReadCase{"a break alone is one empty cell", u"\r\n", {{u""}}},
                    ReadCase{"nothing is one empty cell", u"", {{u""}}},
                    ReadCase{"rows and cells", u"1\t2\t3\r\n4\t5\t6\r\n", {{u"1", u"2", u"3"}, {u"4", u"5", u"6"}}},
                    ReadCase{"every kind of break ends a row", u"a\nb\rc\r\nd", {{u"a"}, {u"b"}, {u"c"}, {u"d"}}},
                    ReadCase{"rows of their own lengths", u"1\t2\n3\n\t4", {{u"1", u"2"}, {u"3"}, {u"", u"4"}}},
                    ReadCase{"empty cells at the end of a row stay", u"1\t\t\n", {{u"1", u"", u""}}},
                    ReadCase{"spaces stay in the cell", u" 1 2\t3", {{u" 1 2", u"3"}}},
                    ReadCase{"a quoted cell holds a break and a tab", u"\"a\r\nb\"\t\"c\td\"\n", {{u"a\r\nb", u"c\td"}}},
                    ReadCase{"doubled quotes in it are one", u"\"say \"\"hi\"\"\"\t1", {{u"say \"hi\"", u"1"}}},
                    ReadCase{"a quoted cell may end the text", u"1\t\"2\"", {{u"1", u"2"}}},
                    ReadCase{"a quote with no closing one is taken as it stands", u"\"a\tb\"c", {{u"\"a", u"b\"c"}}},
                    ReadCase{"a closing quote before more text: as it stands", u"\"a\"b\t1", {{u"\"a\"b", u"1"}}},
                    ReadCase{"a quote inside a cell is the cell's", u"a\"b\t\"", {{u"a\"b", u"\""}}}));

// What the grid copies reads back cell for cell.
TEST(CellBlock, TextReadsBackAsTheBlock)
{
    // Cells that would not survive being joined by plain tabs and breaks: a leading quote, a lone
    // quote, a tab, an LF, and a CR at the very end, which unquoted would be taken for the text's
    // last break.
    const CellBlock blocks[] = {
        {{u"ALPHA", u"6.5"}, {u"BRAVO", u"2.5"}},
        {{u"\"quoted\"", u"a\"b", u"\""}},
        {{u"", u""}, {u"\u20ac"}},
        {{u"a\tb", u"c\nd", u"e\r"}},
    };
    for (const CellBlock& block : blocks)
        EXPECT_EQ(ReadBlock(BlockText(block)), block);
    // No break follows the last row. The tab at the end is what keeps its empty second cell.
    EXPECT_EQ(BlockText({{u"1", u"2"}, {u"3", u""}}), u"1\t2\n3\t");
    // A cell that begins with a quote is wrapped in quotes and its own is doubled, or reading
    // would take it for the start of a quoted cell.
    EXPECT_EQ(BlockText({{u"\"x"}}), u"\"\"\"x\"");
}

struct PlaceCase {
    const char* what;
    CellBlock block;
    // Where the block's first cell goes, counted from 0; column 0 holds the names.
    int row, column;
    BlockFault fault;
    // The block's extent in the direction that does not fit: its rows for PastRows, the cells of
    // its longest row for PastColumns, and 0 otherwise.
    int size;
    // Row and column of each cell, row by row. Empty when the block is refused: nothing is placed
    // in part.
    std::vector<std::pair<int, int>> cells;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.what;
}

class Place : public testing::TestWithParam<PlaceCase> {};

// On a grid of 4 rows: the names, then 3 values.
TEST_P(Place, PutsTheBlockDownAndRight)
{
    const PlaceCase& c = GetParam();
    const BlockPlace place = PlaceBlock(c.block, c.row, c.column, 4, 4);
    EXPECT_EQ(place.fault, c.fault);
    EXPECT_EQ(place.size, c.size);
    std::vector<std::pair<int, int>> cells;
    for (const PlacedCell& cell : place.cells)
        cells.emplace_back(cell.row, cell.column);
    EXPECT_EQ(cells, c.cells);
}

// The last row and column are 3. Three rows from row 2 would reach row 4, so PastRows with size 3;
// three cells from column 2 would reach column 4, so PastColumns, though the block's first row
// alone fits.
INSTANTIATE_TEST_SUITE_P(
    CellBlock, Place,
    testing::Values(
        PlaceCase{"one cell", {{u"1"}}, 2, 3, BlockFault::None, 0, {{2, 3}}},
        PlaceCase{"to the last row and column",
                  {{u"1", u"2"}, {u"3", u"4"}},
                  2,
                  2,
                  BlockFault::None,
                  0,
                  {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        PlaceCase{
            "a short row puts its own cells", {{u"1", u"2"}, {u"3"}}, 0, 2, BlockFault::None, 0, {{0, 2}, {0, 3}, {1, 2}}},
        PlaceCase{"a row past the last", {{u"1"}, {u"2"}, {u"3"}}, 2, 1, BlockFault::PastRows, 3, {}},
        PlaceCase{"one row past the last column", {{u"1"}, {u"2", u"3", u"4"}}, 0, 2, BlockFault::PastColumns, 3, {}},
        PlaceCase{"onto the names", {{u"1"}}, 0, 0, BlockFault::OnNames, 0, {}}));

} // namespace
