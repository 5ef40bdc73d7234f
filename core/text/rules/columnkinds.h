#pragma once

#include "kindtally.h"

#include <string_view>
#include <vector>

// The kinds of a sheet's value columns, learned from its entries' lines:
// value column c is field c + 2 of a line, read as FieldOf reads it;
// fields past the last column are not counted. An edit takes away the old
// line and adds the new one.
class ColumnKinds {
public:
    // One a value column: whether it holds codes.
    explicit ColumnKinds(const std::vector<bool>& codes);

    void Add(std::u16string_view line);
    void Remove(std::u16string_view line);
    void Add(std::string_view line);
    void Remove(std::string_view line);

    int Columns() const { return static_cast<int>(columns_.size()); }
    const KindTally& Column(int c) const { return columns_[static_cast<size_t>(c)]; }
    bool operator==(const ColumnKinds&) const = default;

private:
    template <class Char>
    void Count(std::basic_string_view<Char> line, bool add);

    std::vector<KindTally> columns_;
};
