/*
 * Applies one grid command to many entries and gives back either a line for each or a single
 * refusal. ChangeCells writes each entry's changes through WriteFields; ScaleCells first works out
 * the new values, then passes the entries on to it. A refusal is a fresh result, so lines already
 * written for earlier entries are dropped with it.
 */
#include "gridrules.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"
#include "decimal.h"
#include "fieldwrite.h"

namespace {

CellLines Refused(Refusal fault, int entry, int column)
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
    const EntryCells* first = nullptr;
    for (const EntryCells& cells : entries) {
        // The entries need not be in file order, so the lowest row is sought: with rows 7 and 3
        // both indented, 3 is named.
        if (Indented(std::u16string_view(cells.line)) && (!first || cells.entry < first->entry))
            first = &cells;
    }
    return first ? Refused(Refusal::Indented, first->entry, -1) : CellLines{};
}

} // namespace

CellLines ChangeCells(Columns columns, const std::vector<EntryCells>& entries)
{
    CellLines out = IndentedEntry(entries);
    if (out.fault != Refusal::None)
        return out;
    for (const EntryCells& cells : entries) {
        FieldsLine line = WriteFields(cells.line, static_cast<int>(columns.size()), cells.changes);
        if (line.fault != Refusal::None)
            return Refused(line.fault, cells.entry, line.index);
        out.lines.emplace_back(cells.entry, std::move(line.line));
    }
    return out;
}

CellLines ScaleCells(Columns columns, std::vector<EntryCells> entries, std::string_view factor)
{
    // ChangeCells checks this too, but only after the loop below, where a code or a cell that is
    // no number would be refused first.
    if (CellLines indented = IndentedEntry(entries); indented.fault != Refusal::None)
        return indented;
    for (EntryCells& cells : entries) {
        for (auto& [column, value] : cells.changes) {
            const auto c = static_cast<size_t>(column);
            if (c < columns.size() && columns[c].code)
                return Refused(Refusal::Code, cells.entry, column);
            // Scaling starts from the entry's present value, not from what the change holds. A
            // column past the values counts as empty and is refused as NotNumber, as is the first
            // cell when the factor is not above 0.
            const std::u16string& now = c < cells.values.size() ? cells.values[c] : std::u16string();
            const std::optional<std::string> bytes = BytesOfChars(now);
            const std::optional<std::string> scaled = bytes ? ScaleDecimal(*bytes, factor) : std::nullopt;
            if (!scaled)
                return Refused(Refusal::NotNumber, cells.entry, column);
            value = CharsOfBytes(*scaled);
        }
    }
    return ChangeCells(columns, entries);
}
