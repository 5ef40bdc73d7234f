#pragma once

#include "differences.h"

#include <cstdint>
#include <vector>

// Which value columns of each entry differ from its match, and how many
// entries differ in each column, kept as entries come, go and change: so
// that a column's count, and the next differing cell, need no reading of
// lines. Column `columns` stands for the fields past the last column.
class ColumnDifferences {
public:
    // At most 31 value columns, and the fields past them.
    static constexpr int MostColumns = 31;

    explicit ColumnDifferences(int columns);

    // The columns a list of differences names, as one mask.
    static std::uint32_t MaskOf(const std::vector<ValueDifference>& differences);

    // `count` entries that differ in nothing.
    void Reset(int count);
    // Entries [from, from + removed) become `inserted` ones that differ in
    // nothing, until Set says otherwise.
    void Replace(int from, int removed, int inserted);
    void Set(int entry, std::uint32_t mask);

    std::uint32_t Mask(int entry) const { return masks_[static_cast<size_t>(entry)]; }
    bool Differs(int entry, int column) const { return (Mask(entry) >> column) & 1u; }
    // How many entries differ in the column.
    int Count(int column) const { return counts_[static_cast<size_t>(column)]; }
    int Columns() const { return static_cast<int>(counts_.size()) - 1; }
    int Entries() const { return static_cast<int>(masks_.size()); }

private:
    void Add(std::uint32_t mask, int sign);

    std::vector<std::uint32_t> masks_;
    std::vector<int> counts_;
};
