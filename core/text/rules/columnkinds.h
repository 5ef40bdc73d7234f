#pragma once

#include "core/text/format/column.h"
#include "kindtally.h"

#include <cstdint>
#include <string_view>
#include <vector>

// What is kept of one value so that it can be taken away again without its
// text: whether it is there at all, and its kinds. One byte.
class KeptValue {
public:
    constexpr KeptValue() = default;
    constexpr explicit KeptValue(KindSet kinds) : byte_(static_cast<std::uint8_t>(Filled_ | kinds.Bits())) {}
    constexpr bool Filled() const { return byte_ != 0; }
    constexpr KindSet Kinds() const { return KindSet(byte_ & (Filled_ - 1u)); }
    constexpr bool operator==(const KeptValue&) const = default;

private:
    static constexpr unsigned Filled_ = 1u << KindCount;
    std::uint8_t byte_ = 0;
};

// The kinds of a sheet's value columns, learned from its entries' lines:
// value column c is field c + 2 of a line, read as FieldOf reads it;
// fields past the last column are not counted. An edit takes away the old
// line and adds the new one.
class ColumnKinds {
public:
    // The sheet's value columns, in field order.
    explicit ColumnKinds(::Columns columns);

    void Add(std::u16string_view line);
    void Remove(std::u16string_view line);
    void Add(std::string_view line);
    void Remove(std::string_view line);
    // The same, keeping each value column's KeptValue in kept[0 ..
    // Columns()); the number of values the line has, up to Columns().
    int Add(std::u16string_view line, KeptValue* kept);
    // A line taken away by what was kept of it.
    void Remove(const KeptValue* kept);

    // Whether a value kept so does not fit its column as it is now.
    bool Unlike(int column, KeptValue value) const
    {
        return value.Filled() && !Fits(columns_[static_cast<size_t>(column)].Kind(), value.Kinds());
    }
    // Every column's kind as it is now.
    std::vector<ValueKind> Kinds() const;
    // The values that do not fit their columns.
    int64_t Unlike() const;

    int Columns() const { return static_cast<int>(columns_.size()); }
    const KindTally& Column(int c) const { return columns_[static_cast<size_t>(c)]; }
    bool operator==(const ColumnKinds&) const = default;

private:
    template <class Char>
    void Count(std::basic_string_view<Char> line, bool add);

    std::vector<KindTally> columns_;
};
