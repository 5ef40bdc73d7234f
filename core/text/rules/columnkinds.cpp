/*
 * Keeps one tally per value column and feeds it from entries' lines, so the columns' kinds follow
 * edits without a new pass over the sheet. The overloads that take only text share Count, which
 * walks fields and tallies in step. The other pair leaves each value's kinds with the caller and
 * later undoes the count from those alone. A removal has to match an earlier add, or the tallies
 * drift.
 */
#include "columnkinds.h"

#include "core/text/format/fields.h"

#include <algorithm>

ColumnKinds::ColumnKinds(::Columns columns)
{
    columns_.reserve(columns.size());
    for (const ::Column& column : columns)
        columns_.emplace_back(column.code);
}

template <class Char>
void ColumnKinds::Count(std::basic_string_view<Char> line, bool add)
{
    Fields<Char> fields(line);
    fields.Next(); // the name
    for (KindTally& column : columns_) {
        const std::basic_string_view<Char> value = fields.Next();
        // The first empty field ends the line's values: with three columns, "A 5 7" changes two
        // tallies and leaves the third as it was.
        if (value.empty())
            return;
        if (add)
            column.Add(value);
        else
            column.Remove(value);
    }
}

void ColumnKinds::Add(std::u16string_view line)
{
    Count(line, true);
}

void ColumnKinds::Remove(std::u16string_view line)
{
    Count(line, false);
}

void ColumnKinds::Add(std::string_view line)
{
    Count(line, true);
}

void ColumnKinds::Remove(std::string_view line)
{
    Count(line, false);
}

int ColumnKinds::Add(std::u16string_view line, KeptValue* kept)
{
    Fields<char16_t> fields(line);
    fields.Next(); // the name
    size_t filled = 0;
    for (; filled < columns_.size(); ++filled) {
        const std::u16string_view value = fields.Next();
        if (value.empty())
            break;
        const KindSet kinds = KindsOf(value, columns_[filled].Code());
        columns_[filled].Add(kinds);
        kept[filled] = KeptValue(kinds);
    }
    // The slots past the last value are cleared, so a reused array holds nothing stale and Remove
    // stops at the first of them. The array needs room for every column, even when the line is
    // short.
    std::fill(kept + filled, kept + columns_.size(), KeptValue());
    return static_cast<int>(filled);
}

void ColumnKinds::Remove(const KeptValue* kept)
{
    for (size_t c = 0; c < columns_.size() && kept[c].Filled(); ++c)
        columns_[c].Remove(kept[c].Kinds());
}

std::vector<ValueKind> ColumnKinds::Kinds() const
{
    std::vector<ValueKind> kinds;
    kinds.reserve(columns_.size());
    for (const KindTally& column : columns_)
        kinds.push_back(column.Kind());
    return kinds;
}

int64_t ColumnKinds::Unlike() const
{
    int64_t unlike = 0;
    for (const KindTally& column : columns_)
        unlike += column.Unlike();
    return unlike;
}
