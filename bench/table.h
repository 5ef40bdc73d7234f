#pragma once

#include <string>

// A Cars-shaped table: a comment header, then `lines` record lines of 32
// fields, about 100 bytes each.
std::string MakeTable(int lines);

// The same, with the Mass of every `every`-th entry a word: a value unlike
// its column, as densely at any size.
std::string MakeTableWithWords(int lines, int every);

// Another of the same shape to compare it with, as a mod's would be: its
// entries in another order (the last third first), a value changed in
// every seventh, and every hundredth renamed, so only there (and the
// entry of its old name only here).
std::string MakeOtherTable(int lines);
