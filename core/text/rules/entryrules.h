#pragma once

#include "core/text/format/column.h"
#include "refusal.h"

#include <string>
#include <string_view>
#include <vector>

struct EntryLine {
    std::string line; // composed, when nothing is at fault
    std::string name; // the entry's name as bytes, when it has them
    Refusal fault = Refusal::None;
    // The value at fault, counted from 0 in column order; for the name, the
    // position of its character that has no byte; for what the line keeps,
    // that character's position in the line.
    int index = -1;
};

// A line written keeps what its old line had past the last column, from
// the first field there to the line's end, byte for byte, after the
// composed values: so fields Plovik does not show are never lost. On such
// a line an empty value would move them one column left, and is refused.
// A line that begins with a space or a tab is refused whole: which word is
// its name cannot be told.

// Modify: the line of an entry from the name its list shows and the texts
// of its value fields in column order, as characters, over the entry's
// line as it is now. The line is checked first, then the values in order,
// then the name and what the line keeps.
EntryLine ModifiedLine(std::string_view prefix, std::u16string_view name, const std::vector<std::u16string>& values,
                       std::u16string_view line);

// Paste: the values a copied line gives the sheet's columns.
std::vector<std::string> PastedValues(std::string_view copied, Columns columns);

// The target entry keeps its own name, and what its own line keeps, and
// takes the copied values.
EntryLine PastedLine(std::string_view prefix, std::u16string_view name, std::string_view copied, Columns columns,
                     std::u16string_view line);
