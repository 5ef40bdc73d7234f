#include "putback.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

namespace {

// The fields of a line as FieldOf counts them: one that begins with a
// separator has an empty name.
std::vector<std::string_view> FieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t p = 0;
    while (p < line.size()) {
        size_t q = p;
        while (q < line.size() && !IsSeparator(line[q]))
            ++q;
        fields.push_back(line.substr(p, q - p));
        p = q;
        while (p < line.size() && IsSeparator(line[p]))
            ++p;
    }
    return fields;
}

} // namespace

bool SameFields(std::string_view a, std::string_view b)
{
    return FieldsOf(a) == FieldsOf(b);
}

CellLines PutBackCells(std::string_view prefix, std::vector<EntryCells> entries, const std::vector<std::string>& old,
                       const std::vector<int>& fields)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        for (auto& [column, value] : entries[i].changes) {
            const auto c = static_cast<size_t>(column);
            value = c < fields.size() ? CharsOfBytes(LineField(old[i], fields[c], 0)) : std::u16string();
        }
    }
    CellLines out = ChangeCells(prefix, entries);
    if (out.fault != CellFault::None)
        return out;
    // One line an entry, in the entries' order.
    for (size_t i = 0; i < out.lines.size(); ++i) {
        if (SameFields(out.lines[i].second, old[i]))
            out.lines[i].second = old[i];
    }
    return out;
}
