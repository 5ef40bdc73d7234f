#pragma once

#include "comparison.h"
#include "samevalue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Three tables of one sheet: the table on show ("here"), another ("there":
// a mod's) and the one both were made from (the base: the game's own). Each
// value that differs is told as changed there only, here only, on both
// sides alike (no difference) or on both sides to different values (a
// conflict); each entry as on all three, or added or removed on a side.
//
// Entries match by name as Comparison matches them: the n-th entry of a
// name here, the n-th of it there and the n-th of it in the base are one
// entry, and an indented line has no name to match by. Two Comparisons of
// the same entries here give the matches, one against there and one
// against the base; both follow every edit of the table (Comparison::Follow)
// and nothing is kept here, so this stays true as they do. (The base needs a
// Comparison of its own: an entry's place among its name here is kept only
// for names the other table has, and an entry added here, or removed
// there, has none there.) An entry there that none here matches is
// matched with the base the same way, the n-th of its name there with the
// n-th in the base. A base entry neither side has (removed on both) is
// not told.
//
// Values are compared as differences.h compares them, field by field
// whatever the spaces between, the fields past the last column as one value
// more, but under a rule of sameness (samevalue.h): under a number rule
// "3452" and "3452.0" are the same value on every side.

enum class ValueChange : std::uint8_t {
    Same,         // as in the base on both sides (or, with no base, alike)
    ChangedThere, // there only
    ChangedHere,  // here only
    ChangedAlike, // on both sides, to the same value: no difference
    Conflict,     // on both sides, to different values
};

enum class EntryChange : std::uint8_t {
    // Entries here.
    Matched,      // here, there and in the base
    AddedHere,    // in neither the base nor there
    RemovedThere, // in the base, not there
    AddedBoth,    // there too, not in the base: values are the same or a conflict
    Indented,     // left out of matching
    // Entries only there.
    AddedThere,  // not in the base
    RemovedHere, // in the base
};

// A value that is not the same, with what there and the base hold for it:
// bytes, empty where that side has no line or its line no such field. For
// the fields past the last column, the line from the first of them to its
// last field (as ValueDifference gives it).
struct ValueMerge {
    int column; // from 0; `columns` stands for the fields past the last column
    ValueChange change;
    std::string there;
    std::string base;
    bool operator==(const ValueMerge&) const = default;
};

struct EntryMerge {
    EntryChange change;
    int there; // its entry there, or -1
    int base;  // its entry in the base, or -1
    // The values that are not Same, in column order: for an entry on all
    // three any change; added on both sides, Conflict; removed there,
    // ChangedHere (here against the base); removed here, ChangedThere.
    // None for an entry added on one side or indented.
    std::vector<ValueMerge> values;
    bool operator==(const EntryMerge&) const = default;
};

// An entry here as the plain comparisons tell it, without its line.
struct EntryMatch {
    EntryChange change;
    int there;    // its entry there, or -1
    int base;     // its entry in the base, or -1
    bool asThere; // its values are there's, character for byte
    bool asBase;  // ... the base's

    // Whether every value is known to be Same: as in the base on both
    // sides, or (added on both) alike, or none to compare (added here,
    // indented).
    bool KnownSame() const;
};

class ThreeWay {
public:
    // `theirs`: the table on show against there; `base`: its same entries
    // against the base, of the sheet's name skip and columns. Neither is
    // copied: both must outlive this, and follow the same edits.
    ThreeWay(const Comparison& theirs, const Comparison& base, SameValue same = ExactlySame);

    const Comparison& Theirs() const { return *theirs_; }
    const Comparison& Base() const { return *base_; }
    int Entries() const { return theirs_->Entries(); }

    EntryMatch Match(int entry) const;
    // The entry here; lineOf(k) reads entry k's line (as the view holds
    // it), and is called only where the plain comparisons found its values
    // other than both there's and the base's.
    EntryMerge Entry(int entry, const std::function<std::u16string(int)>& lineOf) const;
    // An entry there that none here matches (Theirs().OnlyThere()).
    EntryMerge OnlyThere(int there) const;

private:
    int BaseOfThere(int there) const;

    const Comparison* theirs_;
    const Comparison* base_;
    SameValue same_;
    bool exact_; // byte for byte: the rule need not be asked
};

// The rule at once, as a table of results: three tables' entry lines, here
// as characters, there and the base as bytes.
struct TablesMerged {
    std::vector<EntryMerge> entries;   // of the table here, in file order
    std::vector<EntryMerge> onlyThere; // in their file order
    bool operator==(const TablesMerged&) const = default;
};

TablesMerged MergeTables(const std::vector<std::u16string>& here, const std::vector<std::string>& there,
                         const std::vector<std::string>& base, int nameSkip, int columns, SameValue same = ExactlySame);
// The same of a ThreeWay as it stands; lineOf(k) is entry k's line here.
TablesMerged MergeOutcome(const ThreeWay& merge, const std::function<std::u16string(int)>& lineOf);
