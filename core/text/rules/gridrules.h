#pragma once

#include "entryrules.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The rules of the grid's edits: each entry's line has the fields it
// changes written into it and nothing else (see WriteFields), and one
// refusal refuses the whole command.

// One entry of the grid, as it shows it, and the values to change.
struct EntryCells {
    int entry = -1;                                      // its row in the file's order
    std::u16string name;                                 // as the list shows it, for messages
    std::vector<std::u16string> values;                  // the line's own, in column order; empty past its last field
    std::vector<std::pair<int, std::u16string>> changes; // value column, new value
    std::u16string line;                                 // its line as it is now
};

struct CellLines {
    std::vector<std::pair<int, std::string>> lines; // entry, its line; when nothing is refused
    Refusal fault = Refusal::None;
    int entry = -1; // at fault
    // The value at fault; for Name and KeptUnwritable, the position of the
    // character (in the name, in the line); -1 for Indented.
    int column = -1;
};

// An entry whose line begins with a space or a tab refuses the command,
// before any other refusal: the first in the file's order is named.
// `columns` are the sheet's value columns.
CellLines ChangeCells(Columns columns, const std::vector<EntryCells>& entries);

// Scale: each change's value becomes the column's value times the factor
// (see ScaleDecimal), or the first cell that is a code or no number refuses
// it all.
CellLines ScaleCells(Columns columns, std::vector<EntryCells> entries, std::string_view factor);
