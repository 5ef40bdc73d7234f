/*
 * Finds the entry lines of a sheet text, splits them into fields and builds new ones. ScanEntries
 * yields the HeaderCount that ReadField and PutEntry add to a 0-based k, so scan again after
 * header lines are added or removed. ComposeLine joins values unchecked; CheckValues tells
 * beforehand whether they would read back the same.
 */
#include "records.h"

namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t';
}

bool IsComment(const std::string& line, char commentChar)
{
    return !line.empty() && line[0] == commentChar;
}

} // namespace

EntryBlock ScanEntries(const SheetText& text, char commentChar)
{
    EntryBlock block;
    const int count = text.Count();
    while (block.HeaderCount < count) {
        const std::string line = text.Get(block.HeaderCount);
        if (!line.empty() && !IsComment(line, commentChar))
            break;
        ++block.HeaderCount;
    }
    // Also true for an empty text; Entries() is then 0.
    block.Incorrect = block.HeaderCount >= count;
    block.EntryEnd = block.HeaderCount;
    while (block.EntryEnd < count) {
        const std::string line = text.Get(block.EntryEnd);
        if (line.empty() || IsComment(line, commentChar))
            break;
        ++block.EntryEnd;
    }
    return block;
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
    // A run of separators counts as one, but a leading run still ends field 1: in " A B" field 1
    // is empty and field 2 is "A". Past the last field p reaches the end and the result is empty.
    size_t p = 0;
    for (int j = 1; p < line.size() && j < n;) {
        if (!IsSeparator(line[p])) {
            ++p;
            continue;
        }
        ++j;
        while (p < line.size() && IsSeparator(line[p]))
            ++p;
    }
    size_t q = p;
    while (q < line.size() && !IsSeparator(line[q]))
        ++q;
    const size_t drop = skip > 0 ? static_cast<size_t>(skip) : 0;
    // Keeps the unsigned subtraction below from wrapping when skip exceeds the field's length.
    // With skip 3, "CAR12" gives "12" and "CAR" gives an empty string.
    if (q - p <= drop)
        return {};
    return std::string(line.substr(p + drop, q - p - drop));
}

std::string ReadField(const SheetText& text, int headerCount, int k, int n, int skip)
{
    return LineField(text.Get(headerCount + k), n, skip);
}

std::string FieldText(const std::string& value)
{
    return value + ' ';
}

std::string ComposeLine(const std::string& prefix, const std::string& name,
                        const std::vector<std::string>& values)
{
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
        if (value.empty()) {
            if (firstEmpty < 0)
                firstEmpty = static_cast<int>(i);
            continue;
        }
        // Only a filled value after an empty one proves a gap, and the empty one is reported: "5",
        // "", "7" gives index 1, while "5", "" passes.
        if (firstEmpty >= 0)
            return {ValueFault::Gap, firstEmpty};
        if (value.find_first_of(" \t\r\n") != std::string::npos)
            return {ValueFault::Separator, static_cast<int>(i)};
    }
    return {};
}
