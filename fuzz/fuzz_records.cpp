// Arbitrary bytes as a sheet text, with an arbitrary comment character, field
// number and skip: the record functions and the rules of Modify and Paste
// must not crash, and what they report must agree with the text. A broken
// rule aborts, so libFuzzer keeps the input.

#include "check.h"
#include "core/text/format/breaks.h"
#include "core/text/format/codepage.h"
#include "core/text/format/linelist.h"
#include "core/text/format/records.h"
#include "core/text/rules/decimal.h"
#include "core/text/rules/entryrules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool HasSeparator(std::string_view s)
{
    return s.find_first_of(" \t") != std::string_view::npos;
}

bool HasBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Small numbers are the ones that meet real fields, but the extremes must be
// reachable too.
int PickNumber(FuzzedDataProvider& in)
{
    const auto b = in.ConsumeIntegral<int8_t>();
    if (b == INT8_MIN)
        return INT_MIN;
    if (b == INT8_MAX)
        return INT_MAX;
    return b;
}

// Field n read the plain way: runs of spaces and tabs separate fields, and a
// line that starts with one has an empty name.
std::string ModelField(std::string_view line, int n)
{
    std::vector<std::string_view> fields;
    size_t p = 0;
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t'))
        fields.emplace_back();
    while (p < line.size()) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        const size_t start = p;
        while (p < line.size() && line[p] != ' ' && line[p] != '\t')
            ++p;
        if (p > start)
            fields.push_back(line.substr(start, p - start));
    }
    const size_t index = static_cast<size_t>(n) - 1;
    return index < fields.size() ? std::string(fields[index]) : std::string();
}

// The characters of the bytes, with one that no byte stands for put in
// the middle when asked.
std::u16string Shown(const std::string& bytes, bool unwritable)
{
    std::u16string chars = CharsOfBytes(bytes);
    if (unwritable)
        chars.insert(chars.size() / 2, 1, u'\u03A9');
    return chars;
}

// The first empty value, or -1.
int FirstEmpty(const std::vector<std::string>& values)
{
    const auto empty = std::find_if(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
    return empty == values.end() ? -1 : static_cast<int>(empty - values.begin());
}

// Modify and Paste as the window runs them, from what it shows, over the
// entry's line `now`.
void CheckEntryRules(const std::string& prefix, const std::string& name, bool nameUnwritable,
                     const std::vector<std::string>& values, uint64_t unwritable, const std::string& copied,
                     const std::string& now)
{
    std::vector<std::u16string> shown;
    int firstUnwritable = -1;
    for (size_t i = 0; i < values.size(); ++i) {
        const bool bad = (unwritable >> (i % 64)) & 1;
        shown.push_back(Shown(values[i], bad));
        if (bad && firstUnwritable < 0)
            firstUnwritable = static_cast<int>(i);
    }
    const std::u16string shownName = Shown(name, nameUnwritable);
    const std::u16string nowChars = CharsOfBytes(now);
    const bool indented = !now.empty() && (now[0] == ' ' || now[0] == '\t');
    // What a written line keeps: the old line from the field after the values on.
    const std::string kept(FromField(std::string_view(now), static_cast<int>(values.size()) + 2));
    const EntryLine modified = ModifiedLine(prefix, shownName, shown, nowChars);
    const ValueCheck check = CheckValues(values);
    if (indented) {
        CHECK(modified.fault == Refusal::Indented);
    } else if (firstUnwritable >= 0) {
        CHECK(modified.fault == Refusal::Unwritable && modified.index == firstUnwritable);
    } else if (check.fault != ValueFault::None) {
        CHECK(modified.fault == (check.fault == ValueFault::Separator ? Refusal::Separator : Refusal::Gap));
        CHECK(modified.index == check.index);
    } else if (!kept.empty() && FirstEmpty(values) >= 0) {
        CHECK(modified.fault == Refusal::KeptGap && modified.index == FirstEmpty(values));
    } else if (nameUnwritable) {
        CHECK(modified.fault == Refusal::Name);
        CHECK(modified.index == static_cast<int>(name.size() / 2));
    } else {
        CHECK(modified.fault == Refusal::None);
        CHECK(modified.name == name);
        CHECK(modified.line == ComposeLine(prefix, name, values) + kept);
        // The values read back, the kept part is kept, and the same edit
        // again changes nothing (an empty name leaves the line indented).
        if (!(prefix + name).empty()) {
            for (size_t i = 0; i < values.size(); ++i)
                CHECK(LineField(modified.line, static_cast<int>(i) + 2, 0) == values[i]);
            CHECK(FromField(std::string_view(modified.line), static_cast<int>(values.size()) + 2) == kept);
            CHECK(ModifiedLine(prefix, shownName, shown, CharsOfBytes(modified.line)).line == modified.line);
        }
    }
    if (modified.fault != Refusal::None)
        CHECK(modified.line.empty());

    std::vector<Column> columns;
    for (size_t i = 0; i < values.size(); ++i)
        columns.push_back({static_cast<int>(i) + 2, "", ""});
    const std::vector<std::string> pastedValues = PastedValues(copied, columns);
    CHECK(pastedValues.size() == columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        CHECK(pastedValues[i] == LineField(copied, columns[i].field, 0));
    const EntryLine pasted = PastedLine(prefix, shownName, copied, columns, nowChars);
    if (indented) {
        CHECK(pasted.fault == Refusal::Indented);
    } else if (!copied.empty() && (copied[0] == ' ' || copied[0] == '\t')) {
        CHECK(pasted.fault == Refusal::CopiedIndented);
    } else if (!kept.empty() && FirstEmpty(pastedValues) >= 0) {
        CHECK(pasted.fault == Refusal::CopiedShort && pasted.index == FirstEmpty(pastedValues));
    } else if (nameUnwritable) {
        CHECK(pasted.fault == Refusal::Name && pasted.line.empty());
    } else {
        CHECK(pasted.fault == Refusal::None);
        CHECK(pasted.line == ComposeLine(prefix, name, pastedValues) + kept);
        // Values taken from a line always read back: no gap, no separator.
        CHECK(CheckValues(pastedValues).fault == ValueFault::None);
    }
    if (pasted.fault != Refusal::None)
        CHECK(pasted.line.empty());
}

// Scale as the grid runs it: a result exactly when both are plain decimal
// numbers and the factor is above 0; then one with the value's decimals,
// its plus kept, no "-0", and near the product where doubles can tell.
void CheckScale(const std::string& value, const std::string& factor)
{
    const std::optional<std::string> scaled = ScaleDecimal(value, factor);
    CHECK(scaled.has_value() == (IsPlainDecimal(value) && IsFactor(factor)));
    if (!scaled)
        return;
    CHECK(IsPlainDecimal(*scaled));
    const auto decimals = [](const std::string& s) {
        const size_t point = s.find('.');
        return point == std::string::npos ? 0 : s.size() - point - 1;
    };
    CHECK(decimals(*scaled) == decimals(value));
    CHECK((value[0] == '+') == ((*scaled)[0] == '+'));
    CHECK(scaled->find_first_not_of("-+0.") != std::string::npos || (*scaled)[0] != '-');
    if (factor == "1") {
        const std::optional<std::string> again = ScaleDecimal(*scaled, "1");
        CHECK(again == scaled);
    }
    if (value.size() <= 12 && factor.size() <= 6) {
        const double want = std::strtod(value.c_str(), nullptr) * std::strtod(factor.c_str(), nullptr);
        const double got = std::strtod(scaled->c_str(), nullptr);
        CHECK(std::fabs(got - want) <= 0.5 * std::pow(10.0, -double(decimals(value))) + 1e-9 * std::fabs(want) + 1e-12);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The comment character and the name skip come from the end of the
    // input and the text from its start, so a plain table file is a useful
    // seed as it is.
    const char comment = in.ConsumeIntegral<char>();
    const int n = PickNumber(in);
    const int skip = PickNumber(in);
    const auto pick = in.ConsumeIntegral<uint8_t>();
    const size_t valueCount = in.ConsumeIntegralInRange<size_t>(0, 40);
    const std::string input = in.ConsumeBytesAsString(in.ConsumeIntegral<uint16_t>());
    // A sheet's prefix is one word.
    std::string prefix = in.ConsumeRandomLengthString(8);
    prefix.erase(
        std::remove_if(prefix.begin(), prefix.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }),
        prefix.end());
    std::vector<std::string> values;
    for (size_t i = 0; i < valueCount; ++i)
        values.push_back(in.ConsumeRandomLengthString(16));
    const auto unwritable = in.ConsumeIntegral<uint64_t>();
    const bool nameUnwritable = in.ConsumeBool();

    LineList text(input);
    const int count = text.Count();
    CHECK(text.Text() == NormaliseBreaks(input));
    for (int i = 0; i < count; ++i)
        CHECK(!HasBreak(text.Get(i)));

    const EntryBlock block = ScanEntries(text, comment);
    CHECK(0 <= block.HeaderCount);
    CHECK(block.HeaderCount <= block.EntryEnd);
    CHECK(block.EntryEnd <= count);
    // The first line's comment test looks past a byte order mark.
    const auto isRecord = [&](int i) {
        std::string line = text.Get(i);
        if (line.empty())
            return false;
        if (i == 0 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        return line.empty() || line[0] != comment;
    };
    bool anyRecord = false;
    for (int i = 0; i < count; ++i) {
        const bool inBlock = i >= block.HeaderCount && i < block.EntryEnd;
        if (i < block.HeaderCount || inBlock || i == block.EntryEnd)
            CHECK(isRecord(i) == inBlock);
        anyRecord = anyRecord || isRecord(i);
    }
    CHECK(block.Incorrect == !anyRecord);

    for (int i = 0; i < count; ++i) {
        const std::string line = text.Get(i);
        const std::string whole = LineField(line, n, 0);
        const std::string field = LineField(line, n, skip);
        CHECK(!HasSeparator(whole));
        CHECK(!HasSeparator(field));
        if (n >= 1)
            CHECK(whole == ModelField(line, n));
        const size_t drop = skip > 0 ? std::min(static_cast<size_t>(skip), whole.size()) : 0;
        CHECK(field == whole.substr(drop));
    }

    const std::vector<std::string> names = ListNames(text, block, skip);
    CHECK(names.size() == static_cast<size_t>(block.Entries()));
    for (int k = 0; k < block.Entries(); ++k) {
        const std::string line = text.Get(block.HeaderCount + k);
        CHECK(names[static_cast<size_t>(k)] == LineField(line, 1, skip));
        CHECK(ReadField(text, block.HeaderCount, k, n, skip) == LineField(line, n, skip));
    }

    // Modify writes the listed name and the field values, as the editor does.
    const int k = block.Entries() > 0 ? pick % block.Entries() : -1;
    const std::string name = k >= 0 ? names[static_cast<size_t>(k)] : std::string();
    const std::string composed = ComposeLine(prefix, name, values);
    std::string expected = prefix + name + ' ';
    for (const std::string& value : values)
        expected += value + ' ';
    CHECK(composed == expected);

    // A line break in a value would split the line when it is written out.
    bool readsBack = LineField(composed, 1, 0) == prefix + name;
    for (size_t i = 0; i < values.size(); ++i)
        readsBack = readsBack && !HasBreak(values[i]) && LineField(composed, static_cast<int>(i) + 2, 0) == values[i];

    const ValueCheck check = CheckValues(values);
    CHECK((check.fault == ValueFault::None) == readsBack);
    if (check.fault == ValueFault::None) {
        CHECK(check.index == -1);
        CHECK(LineField(composed, static_cast<int>(values.size()) + 2, 0).empty());
    } else {
        CHECK(check.index >= 0 && static_cast<size_t>(check.index) < values.size());
        const auto at = static_cast<size_t>(check.index);
        for (size_t i = 0; i < at; ++i)
            CHECK(!values[i].empty() && !HasSeparator(values[i]) && !HasBreak(values[i]));
        if (check.fault == ValueFault::Separator) {
            CHECK(HasSeparator(values[at]) || HasBreak(values[at]));
        } else {
            CHECK(values[at].empty());
            CHECK(std::any_of(values.begin() + check.index + 1, values.end(),
                              [](const std::string& v) { return !v.empty(); }));
        }
    }

    const std::string copied = k >= 0 ? text.Get(block.HeaderCount + k) : count > 0 ? text.Get(0) : std::string();
    const std::string now = count > 0 ? text.Get(count - 1 - pick % count) : std::string();
    CheckEntryRules(prefix, name, nameUnwritable, values, unwritable, copied, now);
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        CheckScale(values[i], values[i + 1]);

    if (k >= 0) {
        std::vector<std::string> before;
        for (int i = 0; i < count; ++i)
            before.push_back(text.Get(i));
        PutEntry(text, block.HeaderCount, k, composed);
        CHECK(text.Count() == count);
        for (int i = 0; i < count; ++i)
            CHECK(text.Get(i) == (i == block.HeaderCount + k ? composed : before[static_cast<size_t>(i)]));
        // What Modify would write reads back after a save as the same lines.
        if (check.fault == ValueFault::None) {
            CHECK(!HasBreak(composed));
            const LineList saved(text.Text());
            CHECK(saved.Count() == count);
            for (int i = 0; i < count; ++i)
                CHECK(saved.Get(i) == text.Get(i));
        }
    }
    return 0;
}
