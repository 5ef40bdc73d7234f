/*
 * Finds the entry block in a table's text and reads, composes and checks the lines in it.
 * ScanKinds sees a line only through a callback that gives its kind, so the same rule serves any
 * source of lines. Entries are numbered from 0 within the block, and the header count is added to
 * reach the line in the text.
 */
#include "records.h"

EntryBlock ScanEntries(const SheetText& text, char commentChar)
{
    // KindOf returns a kind and no view, so the temporary string from Get may end with the call.
    return ScanKinds(text.Count(), [&](int i) { return KindOf<char>(i, text.Get(i), commentChar); });
}

EntryBlock ScanKinds(int count, const std::function<LineKind(int)>& kindOf)
{
    EntryBlock block;
    while (block.HeaderCount < count && kindOf(block.HeaderCount) != LineKind::Record)
        ++block.HeaderCount;
    // With no record line the header takes in all lines, and the block is empty with EntryEnd
    // equal to HeaderCount.
    block.Incorrect = block.HeaderCount >= count;
    block.EntryEnd = block.HeaderCount;
    while (block.EntryEnd < count && kindOf(block.EntryEnd) == LineKind::Record)
        ++block.EntryEnd;
    return block;
}

std::optional<Unlisted> UnlistedRecords(int count, const EntryBlock& block, const std::function<LineKind(int)>& kindOf)
{
    if (block.Incorrect || block.EntryEnd >= count)
        return std::nullopt;
    Unlisted out;
    out.end = block.EntryEnd;
    out.endKind = kindOf(block.EntryEnd);
    out.first = block.EntryEnd + 1;
    while (out.first < count && kindOf(out.first) != LineKind::Record)
        ++out.first;
    if (out.first >= count)
        return std::nullopt;
    out.last = count - 1;
    // Line `first` is a record, so the search backwards stops there at the latest.
    while (out.last > out.first && kindOf(out.last) != LineKind::Record)
        --out.last;
    return out;
}

std::vector<std::string> ListNames(const SheetText& text, const EntryBlock& block, int skip)
{
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(block.Entries()));
    for (int k = 0; k < block.Entries(); ++k)
        names.push_back(ReadField(text, block.HeaderCount, k, 1, skip));
    return names;
}

std::string LineField(std::string_view line, int n, int skip)
{
    // The copy matters to ReadField: FieldOf gives a view, and the line it views there is a
    // temporary.
    return std::string(FieldOf(line, n, skip));
}

std::string ReadField(const SheetText& text, int headerCount, int k, int n, int skip)
{
    return LineField(text.Get(headerCount + k), n, skip);
}

std::string FieldText(const std::string& value)
{
    return value + ' ';
}

std::string ComposeLine(const std::string& prefix, const std::string& name, const std::vector<std::string>& values)
{
    // Name and values each get a space after them, so the line ends in one: "A" with "1" and "2"
    // gives "A 1 2 " after the prefix.
    std::string line = prefix + name + ' ';
    for (const std::string& value : values)
        line += FieldText(value);
    return line;
}

void PutEntry(SheetText& text, int headerCount, int k, const std::string& line)
{
    text.Put(headerCount + k, line);
}

ValueCheck CheckValues(const std::vector<std::string>& values)
{
    int firstEmpty = -1;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& value = values[i];
        // An empty value is a fault only once a filled one follows: "5", "", "7" gives Gap at
        // index 1, while "5", "" passes.
        if (value.empty()) {
            if (firstEmpty < 0)
                firstEmpty = static_cast<int>(i);
            continue;
        }
        if (firstEmpty >= 0)
            return {ValueFault::Gap, firstEmpty};
        if (value.find_first_of(" \t\r\n") != std::string::npos)
            return {ValueFault::Separator, static_cast<int>(i)};
    }
    return {};
}
