/*
 * Fills each change with its old value, has ChangeCells write the lines, then takes the old line
 * back where the fields came out equal.
 */
#include "putback.h"

#include "core/text/format/codepage.h"
#include "core/text/format/fields.h"
#include "core/text/format/records.h"

bool SameFields(std::string_view a, std::string_view b)
{
    Fields<char> x(a);
    Fields<char> y(b);
    // Runs until both lines are used up: with && instead, "a b" would equal "a b c".
    while (x.More() || y.More()) {
        if (x.Next() != y.Next())
            return false;
    }
    return true;
}

CellLines PutBackCells(Columns columns, std::vector<EntryCells> entries, const std::vector<std::string>& old)
{
    // `old` needs a line for every entry, in the same order, as it is indexed without a check.
    for (size_t i = 0; i < entries.size(); ++i) {
        for (auto& [column, value] : entries[i].changes) {
            const auto c = static_cast<size_t>(column);
            value = c < columns.size() ? CharsOfBytes(FieldOf(std::string_view(old[i]), columns[c].field, 0))
                                       : std::u16string();
        }
    }
    CellLines out = ChangeCells(columns, entries);
    if (out.fault != Refusal::None)
        return out;
    // One line an entry, in the entries' order.
    for (size_t i = 0; i < out.lines.size(); ++i) {
        if (SameFields(out.lines[i].second, old[i]))
            out.lines[i].second = old[i];
    }
    return out;
}
