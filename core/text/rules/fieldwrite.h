#pragma once

#include "entryrules.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The grid's writes: the characters of the fields it changes are replaced
// and nothing else of the line, so the spaces and tabs between fields, what
// trails the line and the fields past the last column stay byte for byte.
// - A field the line lacks is added after its last field with one space
//   ("A  1  2 " with its third value set to 7 is "A  1  2 7 ").
// - A field emptied goes with the spaces before it; only the last values can
//   be emptied ("A 1 2 " with its second value emptied is "A 1 ").
// - Where a changed field is followed by two or more spaces and another
//   field (columns aligned by hand), a longer or shorter value takes its
//   difference from those spaces, keeping at least one, so the fields after
//   it stay where they were. A run that holds a tab stays as it is.
// - A change to a field's own value changes nothing.
struct FieldsLine {
    std::string line; // the line as bytes, when nothing is at fault
    Refusal fault = Refusal::None;
    // As in EntryLine: the value at fault, counted from 0 in column order;
    // for Name and KeptUnwritable, the position in the line of the first
    // character with no byte (the name begins the line, so for Name that is
    // also its position in the name field as the line holds it).
    int index = -1;
};

// The line of an entry with some of its `columns` value columns changed,
// as characters: value column c, from 0 to columns - 1, is field c + 2; a
// column changed twice takes its last value. Refused as Modify refuses it,
// and in its order: a line that begins with a space or a tab (Indented);
// then, over the values as they would be, changed or not, one that holds a
// character with no byte (Unwritable), then one that holds a space, a tab
// or a line break (Separator) or is empty before a filled one, so also a
// value past a missing one (Gap); an empty value on a line with fields past
// its columns (KeptGap); a character with no byte in the name (Name) or
// past the columns (KeptUnwritable).
FieldsLine WriteFields(std::u16string_view line, int columns, const std::vector<std::pair<int, std::u16string>>& changes);

// The line with what lies past its `columns` value columns (from the first
// field after them to the line's end) replaced by `past`, as another
// table's line has it: the fields up to the last column stay as they are,
// and with no fields past, the spaces before those removed go too. None
// when the line has fewer than `columns` values: the fields past would be
// read as values.
std::optional<std::u16string> WithPastFields(std::u16string_view line, int columns, std::u16string_view past);

// WriteFields, then, given `past`, WithPastFields over what it wrote: the
// values changed field by field and what lies past the columns as another
// line has it. A line short of values refuses `past` as a gap at its first
// missing value (KeptGap): the fields past would be read as values.
FieldsLine WriteFieldsAndPast(std::u16string_view line, int columns,
                              const std::vector<std::pair<int, std::u16string>>& changes,
                              const std::optional<std::u16string>& past);
