#include "columnkinds.h"

#include "core/text/format/fields.h"

ColumnKinds::ColumnKinds(const std::vector<bool>& codes)
{
    columns_.reserve(codes.size());
    for (const bool code : codes)
        columns_.emplace_back(code);
}

template <class Char>
void ColumnKinds::Count(std::basic_string_view<Char> line, bool add)
{
    Fields<Char> fields(line);
    fields.Next(); // the name
    for (KindTally& column : columns_) {
        const std::basic_string_view<Char> value = fields.Next();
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
