#pragma once

#include "core/text/tracking/follow.h"
#include "differences.h"
#include "otherentries.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The table on show against another table of the same sheet, entry by
// entry and value by value, kept true as the table is edited.
//
// Entries match by name as the list shows it (the sheet's name skip
// applied), compared as bytes: the n-th entry of a name here matches the
// n-th entry of that name there, in file order. An entry whose line begins
// with a space or a tab has no name to match by: it is left out, and
// counted apart, on either side. An entry here is the same as its match
// when every value is (differences.h), and otherwise differs; an entry
// here that matches none is only here, an entry there that none matches
// only there.
//
// Nothing of the table on show is kept but, for each entry, its name's
// group in the other table, its place among the entries of that name, and
// whether its values differ. So an edit is compared again from the lines it
// changed, and the lines of entries of the same name whose place it moved.

enum class EntryKind : std::uint8_t {
    Same,
    Differs,
    OnlyHere,
    Indented, // left out of matching
};

struct CompareCounts {
    int same = 0;
    int differ = 0;
    int onlyHere = 0;
    int onlyThere = 0;
    int indentedHere = 0;
    int indentedThere = 0;
    bool operator==(const CompareCounts&) const = default;
};

// What an edit changed besides the rows it replaced.
struct CompareChange {
    // Rows here past the edit that match another entry now (or none, or
    // one again): another of their name came or went before them.
    std::vector<int> rows;
    // Entries there that are now only there, and those that are no more;
    // in their file order.
    std::vector<int> onlyThere;
    std::vector<int> matchedAgain;
};

class Comparison {
public:
    // `columns`: the sheet's value columns, fields 2 to columns + 1.
    Comparison(OtherEntries other, int columns);

    // The table on show's entries are added in file order, each line after
    // the last, as characters.
    void Add(std::u16string_view line);
    // Forgets them, to add them again (after the table was scanned whole).
    void Clear();
    // After an edit of the table on show, as its entry list followed it:
    // rows [from, from + removed) became [from, from + inserted). lineOf(k)
    // reads entry k's line after the edit; only the rows the edit replaced,
    // and rows whose match it moved, are read.
    CompareChange Follow(const RowChange& change, const std::function<std::u16string(int)>& lineOf);

    const OtherEntries& Other() const { return other_; }
    int Columns() const { return columns_; }
    int Entries() const { return static_cast<int>(rows_.size()); }
    EntryKind Kind(int entry) const { return KindOf(rows_[static_cast<size_t>(entry)]); }
    // The entry there it matches; -1 for none.
    int Match(int entry) const;
    // The values of the entry, whose line is given, that differ from its
    // match's; none when it has no match.
    std::vector<ValueDifference> Differences(int entry, std::u16string_view line) const;
    const CompareCounts& Counts() const { return counts_; }
    // Whether an entry here matches one there.
    bool SharesNames() const { return counts_.same + counts_.differ > 0; }
    // The entries there that none here matches, in file order (the
    // indented ones are not among them).
    std::vector<int> OnlyThere() const;

    static constexpr std::int32_t NotThere = -1;
    static constexpr std::int32_t Indented = -2;

private:
    struct Row {
        std::int32_t group;       // of Other(), or NotThere, or Indented
        std::uint32_t occurrence; // among the entries here of its group, from 0
        bool differs;
    };
    // What Follow knows of a group whose entries here it changed.
    struct Touched {
        std::int32_t group;
        int before;            // entries here of it before the edit
        int fresh = 0;         // rows the edit gave it
        int firstRemoved = -1; // the lowest place of an entry the edit took from it
        bool scan = false;     // the places of its entries past the edit may have moved
        int counted = 0;       // while the places are counted anew
    };

    // The group of the line's name; `near` is an entry there that may have it.
    std::int32_t GroupOf(std::u16string_view line, int near = -1) const;
    EntryKind KindOf(const Row& row) const;
    int MatchOf(const Row& row) const;
    void Count(const Row& row, int sign);
    void SetHere(std::int32_t group, int count);
    Touched& Touch(std::int32_t group);
    void Leave(const Row& row);
    // Gives the row its place among its group's entries here, and compares it.
    void Place(int entry, unsigned occurrence, bool fresh, const std::function<std::u16string(int)>& lineOf, int editEnd,
               CompareChange& out);
    void Renumber(int from, const std::vector<bool>& fresh, int editEnd, const std::function<std::u16string(int)>& lineOf,
                  CompareChange& out);
    void ScanGroup(Touched& group, int from, const std::vector<bool>& fresh, int editEnd,
                   const std::function<std::u16string(int)>& lineOf, CompareChange& out);

    OtherEntries other_;
    int columns_;
    std::vector<Row> rows_;
    std::vector<std::int32_t> here_; // by group of Other(): its entries here
    int next_ = 0;                   // the entry there after the last one matched
    CompareCounts counts_;
    std::vector<Touched> touched_;   // of the Follow that runs
    std::vector<std::int32_t> mark_; // by group: its place in touched_, or -1
};

// The rule at once, as a table of results.
struct EntryCompared {
    EntryKind kind;
    int match; // the entry there, or -1
    std::vector<ValueDifference> differences;
    bool operator==(const EntryCompared&) const = default;
};

struct TablesCompared {
    std::vector<EntryCompared> entries; // of the table here, in file order
    std::vector<int> onlyThere;
    CompareCounts counts;
    bool operator==(const TablesCompared&) const = default;
};

// The comparison as it stands; lineOf(k) is entry k's line here.
TablesCompared Outcome(const Comparison& comparison, const std::function<std::u16string(int)>& lineOf);
// Two tables' entry lines, here as characters and there as bytes.
TablesCompared CompareTables(const std::vector<std::u16string>& here, const std::vector<std::string>& there, int nameSkip,
                             int columns);
