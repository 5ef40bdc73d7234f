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

// The table both were made from, of MakeTable's shape. The table on show
// is MakeTable's, the mod's MakeOtherTable's, which has one value (the
// fifth) changed in every seventh entry: against the base, the table on
// show changed that value in every other one of those, the mod in the
// rest, and in every 77th both did, to different values. In every
// eleventh entry both changed the second value alike. Every thousandth
// entry is new on both sides (the mod renamed it), and after each
// thousandth the base has an entry neither side kept.
std::string MakeBaseTable(int lines);
