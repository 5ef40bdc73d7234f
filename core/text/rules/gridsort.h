#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a cell of the grid sorts by: plain decimal numbers first, by value;
// then texts, by their bytes; empty cells last.
struct SortKey {
    enum class Kind : std::uint8_t { Number, Text, Empty };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
};

SortKey KeyOf(std::string_view cell);

// Whether a row of key x comes before one of key y, in the order below.
bool KeyBefore(const SortKey& x, const SortKey& y, bool descending);

// The row numbers 0 to keys.size() - 1 in the order of their keys; the
// other way round within numbers and within texts when `descending`, but
// numbers always before texts and empty cells always last. Rows of equal
// keys keep the order they have.
std::vector<int> SortedRows(const std::vector<SortKey>& keys, bool descending);
