#pragma once

// Why a command writes nothing: what keeps a line from being written as
// the user asked. Modify, Paste and the grid's edits refuse alike.
enum class Refusal {
    None,
    Unwritable,     // a value holds a character no byte stands for
    Separator,      // a value holds a space, a tab or a line break (see CheckValues)
    Gap,            // a value is empty while a later one is not (see CheckValues)
    Name,           // the entry's name holds a character no byte stands for
    Indented,       // the entry's line begins with a space or a tab (see Indented)
    CopiedIndented, // Paste: the copied line does
    KeptGap,        // a value is empty on a line that goes on past its last column
    CopiedShort,    // Paste: the same, for a column the copied line has no field for
    KeptUnwritable, // what the line keeps past its last column holds a character no byte stands for
    Code,           // Scale: the column holds codes, not amounts
    NotNumber,      // Scale: the value is no plain decimal number
};
