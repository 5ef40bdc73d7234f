#pragma once

#include <string>
#include <string_view>
#include <vector>

// What keeps an entry's line from being written as the user asked.
enum class EntryFault {
    None,
    Unwritable, // a value holds a character no byte stands for
    Separator,  // a value holds a space, a tab or a line break (see CheckValues)
    Gap,        // a value is empty while a later one is not (see CheckValues)
    Name,       // the entry's name holds a character no byte stands for
};

struct EntryLine {
    std::string line; // composed, when nothing is at fault
    std::string name; // the entry's name as bytes, when it has them
    EntryFault fault = EntryFault::None;
    // The value at fault, counted from 0 in column order; for the name, the
    // position of its character that has no byte.
    int index = -1;
};

// Modify: the line of an entry from the name its list shows and the texts
// of its value fields in column order, as characters. The values are
// checked first, in order, then the name.
EntryLine ModifiedLine(std::string_view prefix, std::u16string_view name, const std::vector<std::u16string>& values);

// Paste: the values a copied line gives the sheet's columns, by field number.
std::vector<std::string> PastedValues(std::string_view copied, const std::vector<int>& fields);

// The target entry keeps its own name and takes the copied values.
EntryLine PastedLine(std::string_view prefix, std::u16string_view name, std::string_view copied,
                     const std::vector<int>& fields);
