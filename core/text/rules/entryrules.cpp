/*
 * Builds the whole line that replaces an entry's old one, from edited texts or from a copied line.
 * Both ways refuse an indented line first, then look for gaps before the kept fields, and end in
 * NameBytes and Compose, which fill one EntryLine in turn. A refusal leaves the composed line
 * empty, so fault has to be read before it is used.
 */
#include "entryrules.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

#include <algorithm>
#include <optional>

namespace {

EntryLine Refused(Refusal fault, int index)
{
    EntryLine out;
    out.fault = fault;
    out.index = index;
    return out;
}

// The name as bytes, or the line refused at its first character with no byte.
bool NameBytes(std::u16string_view name, EntryLine& out)
{
    size_t bad = 0;
    std::optional<std::string> bytes = BytesOfChars(name, &bad);
    if (!bytes) {
        out.fault = Refusal::Name;
        out.index = static_cast<int>(bad);
        return false;
    }
    out.name = std::move(*bytes);
    return true;
}

// What the line keeps past the values: from the first field after them on.
std::u16string_view Kept(std::u16string_view line, size_t values)
{
    // Fields count from 1 and the name is the first, so after 3 values the kept part begins at
    // field 5.
    return FromField(line, static_cast<int>(values) + 2);
}

// An empty value on a line that keeps fields past its values would read
// them one column to the left.
EntryLine KeptGap(std::u16string_view kept, const std::vector<std::string>& values)
{
    const auto empty = std::find_if(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
    // Empty values pass here when nothing is kept. Otherwise the first one is named: the values 4,
    // "" and "" give index 1.
    if (kept.empty() || empty == values.end())
        return {};
    return Refused(Refusal::KeptGap, static_cast<int>(empty - values.begin()));
}

// The composed line and what it keeps of the line it replaces, into `out`
// whose name is set.
void Compose(std::string_view prefix, const std::vector<std::string>& values, std::u16string_view line, EntryLine& out)
{
    const std::u16string_view kept = Kept(line, values.size());
    size_t bad = 0;
    const std::optional<std::string> bytes = BytesOfChars(kept, &bad);
    if (!bytes) {
        out.fault = Refusal::KeptUnwritable;
        // `bad` counts within the kept tail, so the length before it is added: in a line of 20
        // characters that keeps 6, a `bad` of 2 becomes 16.
        out.index = static_cast<int>(line.size() - kept.size() + bad);
        return;
    }
    out.line = ComposeLine(std::string(prefix), out.name, values) + *bytes;
}

} // namespace

EntryLine ModifiedLine(std::string_view prefix, std::u16string_view name, const std::vector<std::u16string>& values,
                       std::u16string_view line)
{
    if (Indented(line))
        return Refused(Refusal::Indented, -1);
    std::vector<std::string> bytes;
    bytes.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        std::optional<std::string> value = BytesOfChars(values[i]);
        if (!value)
            return Refused(Refusal::Unwritable, static_cast<int>(i));
        bytes.push_back(std::move(*value));
    }
    // This runs once every value has its bytes, so an unwritable third value is reported ahead of
    // a separator in the first.
    const ValueCheck check = CheckValues(bytes);
    if (check.fault != ValueFault::None)
        return Refused(check.fault == ValueFault::Separator ? Refusal::Separator : Refusal::Gap, check.index);
    if (EntryLine gap = KeptGap(Kept(line, bytes.size()), bytes); gap.fault != Refusal::None)
        return gap;
    EntryLine out;
    // Compose reads out.name, so it runs only after NameBytes has set it; on failure `out` already
    // carries the refusal.
    if (NameBytes(name, out))
        Compose(prefix, bytes, line, out);
    return out;
}

std::vector<std::string> PastedValues(std::string_view copied, Columns columns)
{
    std::vector<std::string> values;
    values.reserve(columns.size());
    for (const Column& column : columns)
        values.push_back(LineField(copied, column.field, 0));
    return values;
}

EntryLine PastedLine(std::string_view prefix, std::u16string_view name, std::string_view copied, Columns columns,
                     std::u16string_view line)
{
    if (Indented(line))
        return Refused(Refusal::Indented, -1);
    if (Indented(copied))
        return Refused(Refusal::CopiedIndented, -1);
    const std::vector<std::string> values = PastedValues(copied, columns);
    // The gap comes from the copied line, so it is reported as CopiedShort with the same index.
    // Where the target line keeps nothing, a copied line with too few values is accepted.
    if (EntryLine gap = KeptGap(Kept(line, values.size()), values); gap.fault != Refusal::None)
        return Refused(Refusal::CopiedShort, gap.index);
    EntryLine out;
    if (NameBytes(name, out))
        Compose(prefix, values, line, out);
    return out;
}
