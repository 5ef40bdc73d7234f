#pragma once

#include "sheettext.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The named operations of a table's text: ScanEntries, ListNames,
// ReadField, FieldText, ComposeLine and PutEntry. The window keeps its
// entry list in step with edits instead of scanning again, and reads fields
// straight from its view; ScanEntries, ListNames and ReadField stay here all
// the same, as the rule that work is held to: the fuzz targets check the
// live code against them.

// Where the entries of a sheet text lie: lines HeaderCount to EntryEnd - 1.
struct EntryBlock {
    int HeaderCount = 0;
    int EntryEnd = 0;
    bool Incorrect = false; // the text holds no record line at all

    int Entries() const { return EntryEnd - HeaderCount; }
    bool operator==(const EntryBlock&) const = default;
};

enum class LineKind { Empty, Comment, Record };

// Only the first character marks a comment. On the first line (index 0)
// the test looks past a UTF-8 byte order mark, which some Windows editors
// write (EF BB BF; in the view the three characters those bytes are): the
// bytes stay, as everything else does.
template <class Char>
LineKind KindOf(int index, std::basic_string_view<Char> line, Char commentChar)
{
    if (line.empty())
        return LineKind::Empty;
    if (index == 0 && line.size() >= 3 && line[0] == Char(0xEF) && line[1] == Char(0xBB) && line[2] == Char(0xBF))
        line.remove_prefix(3);
    return !line.empty() && line[0] == commentChar ? LineKind::Comment : LineKind::Record;
}

// The header is the leading run of comment lines and empty lines; the entry
// block is the unbroken run of record lines after it.
EntryBlock ScanEntries(const SheetText& text, char commentChar);
EntryBlock ScanKinds(int count, const std::function<LineKind(int)>& kindOf);

// Record lines after the entry block, which are never entries: the first
// and the last of them, and the line that ended the block (empty or a
// comment). None when no record line follows the block. Only the lines
// before the first and after the last are read, and those two.
struct Unlisted {
    int end = 0; // the line that ended the block: EntryEnd
    LineKind endKind = LineKind::Empty;
    int first = 0;
    int last = 0;
    bool operator==(const Unlisted&) const = default;
};

std::optional<Unlisted> UnlistedRecords(int count, const EntryBlock& block, const std::function<LineKind(int)>& kindOf);

std::vector<std::string> ListNames(const SheetText& text, const EntryBlock& block, int skip);

template <class Char>
constexpr bool IsSeparator(Char c)
{
    return c == Char(' ') || c == Char('\t');
}

// Where field n (1 = the name) of the line begins; the line's length when
// it has no field n.
template <class Char>
size_t FieldStart(std::basic_string_view<Char> line, int n)
{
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
    return p;
}

// Field n (1 = the name) of one line, with its first `skip` characters
// dropped. Only spaces and tabs separate fields.
template <class Char>
std::basic_string_view<Char> FieldOf(std::basic_string_view<Char> line, int n, int skip)
{
    const size_t p = FieldStart(line, n);
    size_t q = p;
    while (q < line.size() && !IsSeparator(line[q]))
        ++q;
    const size_t drop = skip > 0 ? static_cast<size_t>(skip) : 0;
    if (q - p <= drop)
        return {};
    return line.substr(p + drop, q - p - drop);
}

// The line from the start of field n to its end, exactly as it is; empty
// when the line has no field n.
template <class Char>
std::basic_string_view<Char> FromField(std::basic_string_view<Char> line, int n)
{
    return line.substr(FieldStart(line, n));
}

// A line that begins with a space or a tab: its name reads as empty and its
// name's word as its first value, so nothing tells its name from its values.
template <class Char>
bool Indented(std::basic_string_view<Char> line)
{
    return !line.empty() && IsSeparator(line[0]);
}

std::string LineField(std::string_view line, int n, int skip);

// Field n of entry k.
std::string ReadField(const SheetText& text, int headerCount, int k, int n, int skip);

std::string FieldText(const std::string& value);

std::string ComposeLine(const std::string& prefix, const std::string& name, const std::vector<std::string>& values);

void PutEntry(SheetText& text, int headerCount, int k, const std::string& line);

// What would make a composed line read back differently: a value holding a
// space or a tab (it would read as several), a CR or an LF (it would split
// the line), or an empty value before a filled one (every later value would
// move one column left). Empty values at the end read back the same.
enum class ValueFault { None, Separator, Gap };

struct ValueCheck {
    ValueFault fault = ValueFault::None;
    int index = -1; // the first value at fault
};

ValueCheck CheckValues(const std::vector<std::string>& values);

// How many characters of line break a value ends in: 2 for CR LF, 1 for a
// lone CR or LF, 0 for none. A spreadsheet ends every cell it copies with one.
template <class Char>
size_t FinalBreak(std::basic_string_view<Char> value)
{
    if (value.ends_with(Char('\n')))
        return value.size() >= 2 && value[value.size() - 2] == Char('\r') ? 2 : 1;
    return value.ends_with(Char('\r')) ? 1 : 0;
}
