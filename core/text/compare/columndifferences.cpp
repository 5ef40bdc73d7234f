/*
 * Keeps a bit mask per entry and a running count per column of the masks with that bit set. Every
 * change takes the old mask's bits out of the counts before the new ones go in, so the two agree
 * without a rescan.
 */
#include "columndifferences.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

ColumnDifferences::ColumnDifferences(int columns) : counts_(static_cast<size_t>(columns) + 1, 0)
{
    if (columns < 0 || columns > MostColumns)
        throw std::invalid_argument("no more than 31 value columns are told apart");
}

std::uint32_t ColumnDifferences::MaskOf(const std::vector<ValueDifference>& differences)
{
    std::uint32_t mask = 0;
    // Two differences in one column set the same bit, so an entry counts once per column.
    for (const ValueDifference& value : differences)
        mask |= 1u << value.column;
    return mask;
}

void ColumnDifferences::Add(std::uint32_t mask, int sign)
{
    while (mask != 0) {
        const int column = std::countr_zero(mask);
        counts_[static_cast<size_t>(column)] += sign;
        // Clears the lowest set bit: 0b1010 gives column 1, then column 3, then ends.
        mask &= mask - 1;
    }
}

void ColumnDifferences::Reset(int count)
{
    masks_.assign(static_cast<size_t>(count), 0);
    std::fill(counts_.begin(), counts_.end(), 0);
}

void ColumnDifferences::Replace(int from, int removed, int inserted)
{
    const auto begin = masks_.begin() + from;
    // Must run before the masks are overwritten or erased, since they alone tell which counts to
    // lower.
    for (auto it = begin; it != begin + removed; ++it)
        Add(*it, -1);
    // In place where as many come as go: a table of a million entries is
    // not moved for a cell edit.
    const int kept = std::min(removed, inserted);
    std::fill(begin, begin + kept, 0u);
    if (removed > inserted)
        masks_.erase(begin + kept, begin + removed);
    else if (inserted > removed)
        masks_.insert(begin + kept, static_cast<size_t>(inserted - removed), 0u);
}

void ColumnDifferences::Set(int entry, std::uint32_t mask)
{
    std::uint32_t& now = masks_[static_cast<size_t>(entry)];
    Add(now, -1);
    now = mask;
    Add(now, 1);
}
