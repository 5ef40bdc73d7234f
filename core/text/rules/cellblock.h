#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cells as spreadsheets put them on the clipboard: a line a row, a tab
// between the cells of a row.
using CellRow = std::vector<std::u16string>;
using CellBlock = std::vector<CellRow>;

// The block as text: its rows joined by LF and its cells by tabs, with no
// break after the last row. A cell that holds a tab or a line break, or
// begins with a quote, is put in quotes with its own quotes doubled, so
// that a spreadsheet reads it whole, and so does ReadBlock.
std::u16string BlockText(const CellBlock& block);

// The block as a complete HTML document holding one table, a <tr> a row
// and a <td> a cell, which spreadsheets paste into their cells at once.
// The text is ASCII, so no encoding question arises: &, <, > and " are
// written &amp; &lt; &gt; &quot;, and every character other than printable
// ASCII (a tab, a line break, those above U+007F) as its numeric reference
// ("&#8364;" for the euro sign); a surrogate pair as one, a lone surrogate as
// U+FFFD. The table lies between <!--StartFragment--> and <!--EndFragment-->,
// which mark the part to paste on a Windows clipboard.
std::string BlockHtml(const CellBlock& block);

// Text from the clipboard as a block. One line break at its end goes (a
// spreadsheet ends its last row with one, see FinalBreak); then each CR LF,
// CR or LF ends a row and each tab a cell. A cell that begins with a quote
// and has its closing quote just before a tab, a line break or the end is
// read without them, "" standing for one quote: so spreadsheets write a
// cell that holds a tab or a line break. Any other cell is taken as it
// stands. An empty text is one empty cell.
CellBlock ReadBlock(std::u16string_view text);

// Why a block cannot be pasted where it was asked to go.
enum class BlockFault {
    None,
    PastRows,    // it has more rows than the grid below the cell
    PastColumns, // a row of it has more cells than the grid right of the cell
    OnNames,     // the cell is a name
};

struct PlacedCell {
    int row;
    int column;
    std::u16string value;
};

struct BlockPlace {
    std::vector<PlacedCell> cells; // in the block's order, when nothing is at fault
    BlockFault fault = BlockFault::None;
    int size = 0; // PastRows: the block's rows; PastColumns: the cells of its widest row
};

// Where a block pasted at a cell of a grid of `rows` by `columns` goes:
// down from that row and right from that column, each row of the block as
// long as its own cells. Column 0 holds the names, which take no value.
BlockPlace PlaceBlock(const CellBlock& block, int row, int column, int rows, int columns);
