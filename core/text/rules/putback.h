#pragma once

#include "gridrules.h"

#include <string>
#include <string_view>
#include <vector>

// Put back: each change of an entry takes the value its column had on the
// entry's old line (its bytes as the table held them when last loaded or
// saved), written as a cell edit writes it. A line whose every field then
// reads as on its old line is that old line again, byte for byte: only
// spacing would tell them apart. `old[i]` is the old line of `entries[i]`.
CellLines PutBackCells(Columns columns, std::vector<EntryCells> entries, const std::vector<std::string>& old);

// Whether two lines hold the same fields, whatever spaces and tabs stand
// between them (and after the last).
bool SameFields(std::string_view a, std::string_view b);
