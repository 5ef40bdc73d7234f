#include "fieldwrite.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

#include <algorithm>
#include <optional>

namespace {

struct Span {
    size_t from;
    size_t to;
};

// Where each field of the line lies; the first, the name, from 0.
std::vector<Span> Spans(std::u16string_view line)
{
    std::vector<Span> spans;
    size_t at = 0;
    do {
        const size_t from = at;
        while (at < line.size() && !IsSeparator(line[at]))
            ++at;
        spans.push_back({from, at});
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
    } while (at < line.size());
    return spans;
}

FieldsLine Refused(Refusal fault, int index)
{
    FieldsLine out;
    out.fault = fault;
    out.index = index;
    return out;
}

// The first character of line[from, to) that no byte stands for.
std::optional<size_t> Unwritable(std::u16string_view line, size_t from, size_t to)
{
    for (size_t at = from; at < to; ++at) {
        if (ByteOfChar(line[at]) < 0)
            return at;
    }
    return std::nullopt;
}

// The spaces and tabs after a field whose value grew by `grown` (less than
// 0 when it shrank): a run of two or more spaces gives or takes the
// difference, keeping one.
std::u16string_view Run(std::u16string_view run, std::ptrdiff_t grown, std::u16string& spaces)
{
    if (grown == 0 || run.size() < 2 || run.find(u'\t') != std::u16string_view::npos)
        return run;
    const auto size = std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(run.size()) - grown);
    spaces.assign(static_cast<size_t>(size), u' ');
    return spaces;
}

} // namespace

FieldsLine WriteFields(std::u16string_view line, int columns, const std::vector<std::pair<int, std::u16string>>& changes)
{
    if (Indented(line))
        return Refused(Refusal::Indented, -1);
    const std::vector<Span> spans = Spans(line);
    const auto count = static_cast<size_t>(columns);
    // The values as they would be: field c + 1 of the spans, or its change.
    std::vector<std::u16string_view> values(count);
    for (size_t c = 0; c < count && c + 1 < spans.size(); ++c)
        values[c] = line.substr(spans[c + 1].from, spans[c + 1].to - spans[c + 1].from);
    for (const auto& [column, value] : changes)
        values.at(static_cast<size_t>(column)) = value;

    std::vector<std::string> bytes;
    bytes.reserve(count);
    for (size_t c = 0; c < count; ++c) {
        std::optional<std::string> value = BytesOfChars(values[c]);
        if (!value)
            return Refused(Refusal::Unwritable, static_cast<int>(c));
        bytes.push_back(std::move(*value));
    }
    const ValueCheck check = CheckValues(bytes);
    if (check.fault != ValueFault::None)
        return Refused(check.fault == ValueFault::Separator ? Refusal::Separator : Refusal::Gap, check.index);
    const bool kept = spans.size() > count + 1;
    const auto empty = std::find_if(values.begin(), values.end(), [](std::u16string_view v) { return v.empty(); });
    if (kept && empty != values.end())
        return Refused(Refusal::KeptGap, static_cast<int>(empty - values.begin()));
    if (const std::optional<size_t> bad = Unwritable(line, 0, spans[0].to))
        return Refused(Refusal::Name, static_cast<int>(*bad));
    if (kept) {
        if (const std::optional<size_t> bad = Unwritable(line, spans[count + 1].from, line.size()))
            return Refused(Refusal::KeptUnwritable, static_cast<int>(*bad));
    }

    // The values up to the last filled one (no gap is left before it), each
    // after the spaces and tabs before its field, or after one space where
    // the line has no such field.
    const size_t filled = static_cast<size_t>(empty - values.begin());
    std::u16string out(line.substr(0, spans[0].to));
    std::u16string spaces;
    std::ptrdiff_t grown = 0;
    for (size_t c = 0; c < filled; ++c) {
        const size_t f = c + 1;
        if (f < spans.size()) {
            out.append(Run(line.substr(spans[f - 1].to, spans[f].from - spans[f - 1].to), grown, spaces));
            grown = static_cast<std::ptrdiff_t>(values[c].size()) - static_cast<std::ptrdiff_t>(spans[f].to - spans[f].from);
        } else {
            out.push_back(u' '); // nor has it any after this one
        }
        out.append(values[c]);
    }
    if (kept) {
        out.append(Run(line.substr(spans[count].to, spans[count + 1].from - spans[count].to), grown, spaces));
        out.append(line.substr(spans[count + 1].from));
    } else {
        out.append(line.substr(spans.back().to));
    }
    FieldsLine written;
    written.line = BytesOfChars(out).value();
    return written;
}

std::optional<std::u16string> WithPastFields(std::u16string_view line, int columns, std::u16string_view past)
{
    const std::u16string_view kept = FromField(line, columns + 2);
    if (kept.empty() && past.empty())
        return std::u16string(line);
    if (kept.empty() && FieldOf(line, columns + 1, 0).empty())
        return std::nullopt;
    std::u16string out(line.substr(0, line.size() - kept.size()));
    if (past.empty()) {
        // The spaces that stood before the fields go with them.
        while (!out.empty() && IsSeparator(out.back()))
            out.pop_back();
        return out;
    }
    if (!out.empty() && !IsSeparator(out.back()))
        out += u' ';
    return out + std::u16string(past);
}

FieldsLine WriteFieldsAndPast(std::u16string_view line, int columns,
                              const std::vector<std::pair<int, std::u16string>>& changes,
                              const std::optional<std::u16string>& past)
{
    FieldsLine written = WriteFields(line, columns, changes);
    if (written.fault != Refusal::None || !past)
        return written;
    const std::u16string values = CharsOfBytes(written.line);
    const std::optional<std::u16string> with = WithPastFields(values, columns, *past);
    size_t bad = 0;
    const std::optional<std::string> bytes = with ? BytesOfChars(*with, &bad) : std::nullopt;
    if (bytes) {
        written.line = *bytes;
        return written;
    }
    if (with) {
        // Their fields hold a character no byte stands for.
        written.fault = Refusal::KeptUnwritable;
        written.index = static_cast<int>(bad);
        return written;
    }
    int missing = 0;
    while (missing < columns && !FieldOf(std::u16string_view(values), missing + 2, 0).empty())
        ++missing;
    written.fault = Refusal::KeptGap;
    written.index = missing;
    return written;
}
