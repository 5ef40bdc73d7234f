/*
 * Turns grid edits into the new lines of the entries they touch, all or nothing. ChangeCells lays
 * an entry's changes over its own values and has ModifiedLine compose the line; ScaleCells first
 * works out the changed values, then hands the entries to ChangeCells. Both look for an indented
 * line in all the entries before anything else, and a refusal carries no lines.
 */
#include "gridrules.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"
#include "decimal.h"

namespace {

// Faults that name the copied line fold into the same cell faults as those of the entry's own
// line.
CellFault FaultOf(EntryFault fault)
{
    switch (fault) {
    case EntryFault::Unwritable:
        return CellFault::Unwritable;
    case EntryFault::Separator:
        return CellFault::Separator;
    case EntryFault::Gap:
        return CellFault::Gap;
    case EntryFault::Name:
        return CellFault::Name;
    case EntryFault::Indented:
    case EntryFault::CopiedIndented:
        return CellFault::Indented;
    case EntryFault::KeptGap:
    case EntryFault::CopiedShort:
        return CellFault::KeptGap;
    case EntryFault::KeptUnwritable:
        return CellFault::KeptUnwritable;
    case EntryFault::None:
        break;
    }
    return CellFault::None;
}

CellLines Refused(CellFault fault, int entry, int column)
{
    CellLines refused;
    refused.fault = fault;
    refused.entry = entry;
    refused.column = column;
    return refused;
}

// The first entry, in the file's order, whose line begins with a space or a tab.
CellLines IndentedEntry(const std::vector<EntryCells>& entries)
{
    // The entries may come in another order than the file's, so the smallest row wins: with rows 7
    // and 3 both indented, 3 is named.
    const EntryCells* first = nullptr;
    for (const EntryCells& cells : entries) {
        if (Indented(std::u16string_view(cells.line)) && (!first || cells.entry < first->entry))
            first = &cells;
    }
    return first ? Refused(CellFault::Indented, first->entry, -1) : CellLines{};
}

} // namespace

CellLines ChangeCells(std::string_view prefix, const std::vector<EntryCells>& entries)
{
    CellLines out = IndentedEntry(entries);
    if (out.fault != CellFault::None)
        return out;
    for (const EntryCells& cells : entries) {
        std::vector<std::u16string> values = cells.values;
        for (const auto& [column, value] : cells.changes) {
            // A change may lie past the line's last value. With two values and a change to column
            // 4, columns 2 and 3 become empty, which ModifiedLine can refuse as a gap.
            if (static_cast<size_t>(column) >= values.size())
                values.resize(static_cast<size_t>(column) + 1);
            values[static_cast<size_t>(column)] = value;
        }
        const EntryLine line = ModifiedLine(prefix, cells.name, values, cells.line);
        // Lines composed for earlier entries are dropped here, so the caller gets no half-done
        // command.
        if (line.fault != EntryFault::None)
            return Refused(FaultOf(line.fault), cells.entry, line.index);
        out.lines.emplace_back(cells.entry, line.line);
    }
    return out;
}

CellLines ScaleCells(std::string_view prefix, std::vector<EntryCells> entries, std::string_view factor,
                     const std::vector<bool>& codes)
{
    // ChangeCells checks this too, but only after the loop below, where a code or a non-number
    // would be reported first.
    if (CellLines indented = IndentedEntry(entries); indented.fault != CellFault::None)
        return indented;
    for (EntryCells& cells : entries) {
        for (auto& [column, value] : cells.changes) {
            const auto c = static_cast<size_t>(column);
            if (c < codes.size() && codes[c])
                return Refused(CellFault::Code, cells.entry, column);
            const std::u16string& now = c < cells.values.size() ? cells.values[c] : std::u16string();
            const std::optional<std::string> bytes = BytesOfChars(now);
            // A value with a character that has no byte is refused as no number, not as
            // unwritable.
            const std::optional<std::string> scaled = bytes ? ScaleDecimal(*bytes, factor) : std::nullopt;
            if (!scaled)
                return Refused(CellFault::NotNumber, cells.entry, column);
            value = CharsOfBytes(*scaled);
        }
    }
    return ChangeCells(prefix, entries);
}
