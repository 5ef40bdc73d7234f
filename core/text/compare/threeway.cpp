#include "threeway.h"

#include "core/text/format/codepage.h"
#include "core/text/format/records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Values are short: a loop of their own costs less than a call to memcmp.
bool SameBytes(std::string_view one, std::string_view other)
{
    if (one.size() != other.size())
        return false;
    for (size_t i = 0; i < one.size(); ++i) {
        if (one[i] != other[i])
            return false;
    }
    return true;
}

// Whether the character is the byte's.
bool SameChar(char16_t one, char other)
{
    const auto byte = static_cast<unsigned char>(other);
    return byte < 0x80 ? one == byte : one == CharOfByte(byte);
}

// Whether the characters are those of the bytes.
bool SameChars(std::u16string_view here, std::string_view other)
{
    if (here.size() != other.size())
        return false;
    for (size_t i = 0; i < here.size(); ++i) {
        if (!SameChar(here[i], other[i]))
            return false;
    }
    return true;
}

// The rule of sameness as the walk over the values asks it: equal values
// are the same without asking, and byte for byte needs no call at all.
class Rule {
public:
    explicit Rule(const SameValue* same) : same_(same) {} // none: byte for byte

    bool operator()(std::string_view one, std::string_view other) const
    {
        return SameBytes(one, other) || (same_ && (*same_)(one, other));
    }
    // A value here is taken as its bytes.
    bool operator()(std::u16string_view here, std::string_view other)
    {
        if (SameChars(here, other))
            return true;
        if (!same_)
            return false;
        bytes_.clear();
        for (const char16_t c : here) {
            const int byte = ByteOfChar(c);
            if (byte < 0)
                return false;
            bytes_.push_back(static_cast<char>(byte));
        }
        return (*same_)(bytes_, other);
    }

private:
    const SameValue* same_;
    std::string bytes_;
};

// A line's fields one after the other, from any place in it: each field
// after the spaces and tabs before it.
template <class Char>
class Cursor {
public:
    Cursor(std::basic_string_view<Char> line, size_t at) : line_(line), at_(at) {}

    std::basic_string_view<Char> Next()
    {
        at_ = Skip(at_);
        const size_t from = at_;
        while (at_ < line_.size() && !IsSeparator(line_[at_]))
            ++at_;
        return line_.substr(from, at_ - from);
    }
    bool More() const { return Skip(at_) < line_.size(); }
    // From the next field to the last, as Fields::Rest gives it.
    std::basic_string_view<Char> Rest() const
    {
        const size_t from = Skip(at_);
        size_t to = line_.size();
        while (to > from && IsSeparator(line_[to - 1]))
            --to;
        return line_.substr(from, to - from);
    }
    size_t Left() const { return line_.size() - at_; }

private:
    size_t Skip(size_t at) const
    {
        while (at < line_.size() && IsSeparator(line_[at]))
            ++at;
        return at;
    }

    std::basic_string_view<Char> line_;
    size_t at_;
};

// Whether the fields left on two lines are the same, one by one.
template <class A, class B>
bool SameFields(Cursor<A> one, Cursor<B> other, Rule& same)
{
    while (one.More() || other.More()) {
        if (!same(one.Next(), other.Next()))
            return false;
    }
    return true;
}

// How many characters two lines hold alike from their start, and from
// their end. Bytes against bytes go eight at a time.
size_t AlikeFromStart(std::string_view one, std::string_view other)
{
    const size_t most = std::min(one.size(), other.size());
    size_t n = 0;
    for (; n + 8 <= most; n += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, one.data() + n, 8);
        std::memcpy(&b, other.data() + n, 8);
        if (a != b)
            break;
    }
    while (n < most && one[n] == other[n])
        ++n;
    return n;
}

size_t AlikeFromEnd(std::string_view one, std::string_view other)
{
    const size_t most = std::min(one.size(), other.size());
    size_t n = 0;
    for (; n + 8 <= most; n += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, one.data() + one.size() - n - 8, 8);
        std::memcpy(&b, other.data() + other.size() - n - 8, 8);
        if (a != b)
            break;
    }
    while (n < most && one[one.size() - 1 - n] == other[other.size() - 1 - n])
        ++n;
    return n;
}

size_t AlikeFromStart(std::u16string_view one, std::string_view other)
{
    const size_t most = std::min(one.size(), other.size());
    size_t n = 0;
    while (n < most && SameChar(one[n], other[n]))
        ++n;
    return n;
}

size_t AlikeFromEnd(std::u16string_view one, std::string_view other)
{
    const size_t most = std::min(one.size(), other.size());
    size_t n = 0;
    while (n < most && SameChar(one[one.size() - 1 - n], other[other.size() - 1 - n]))
        ++n;
    return n;
}

// Two lines from their cursors on: whether what is left of them is alike,
// character for character.
struct Pair {
    size_t alikeFromEnd;
    template <class A, class B>
    bool Alike(const Cursor<A>& one, const Cursor<B>& other) const
    {
        return one.Left() == other.Left() && one.Left() <= alikeFromEnd;
    }
};

// How many fields begin before `end`.
template <class Char>
size_t FieldsBefore(std::basic_string_view<Char> line, size_t end)
{
    size_t n = end > 0 && !IsSeparator(line[0]) ? 1 : 0;
    for (size_t i = 1; i < end; ++i)
        n += static_cast<size_t>(IsSeparator(line[i - 1])) & static_cast<size_t>(!IsSeparator(line[i]));
    return n;
}

// Where the values to compare begin in lines alike for their first
// `alike` characters, and the column of the first: the fields the lines
// hold alike whole (with the separator after them) are skipped, as far as
// the first field past the columns, which is a part of the last value.
template <class Char>
std::pair<size_t, int> Start(std::basic_string_view<Char> line, size_t alike, int columns)
{
    size_t at = alike;
    while (at > 0 && !IsSeparator(line[at - 1]))
        --at;
    const size_t fields = FieldsBefore(line, at);
    if (fields > static_cast<size_t>(columns) + 1)
        return {FieldStart(line, columns + 2), columns};
    return {at, static_cast<int>(fields) - 1}; // -1: the name is still to be read
}

// The values of the entry's lines that are not Same. The side the change
// says has no line is given as an empty one and never compared. The line
// here is characters, or the bytes of a line there or in the base that
// holds its values.
template <class Char>
std::vector<ValueMerge> MergeValues(EntryChange change, std::basic_string_view<Char> here, std::string_view there,
                                    std::string_view base, int columns, Rule& same)
{
    const bool hasHere = change != EntryChange::RemovedHere;
    const bool hasThere = change != EntryChange::RemovedThere;
    const bool hasBase = change != EntryChange::AddedBoth;
    // With no base, a side's value is a change whatever it is: alike is Same.
    const auto judge = [&](bool hereChanged, bool thereChanged, const auto& alike) {
        if (!hereChanged)
            return thereChanged ? ValueChange::ChangedThere : ValueChange::Same;
        if (!thereChanged)
            return ValueChange::ChangedHere;
        if (!alike())
            return ValueChange::Conflict;
        return hasBase ? ValueChange::ChangedAlike : ValueChange::Same;
    };

    // The lines are compared in pairs, each side against the base (or, with
    // none, with each other). Up to where every pair is alike, so are all.
    size_t alike = std::numeric_limits<size_t>::max();
    Pair hereBase{0};
    Pair thereBase{0};
    Pair hereThere{0};
    if (!hasBase) {
        alike = AlikeFromStart(here, there);
        hereThere.alikeFromEnd = AlikeFromEnd(here, there);
    }
    if (hasHere && hasBase) {
        alike = std::min(alike, AlikeFromStart(here, base));
        hereBase.alikeFromEnd = AlikeFromEnd(here, base);
    }
    if (hasThere && hasBase) {
        alike = std::min(alike, AlikeFromStart(there, base));
        thereBase.alikeFromEnd = AlikeFromEnd(there, base);
    }
    const auto [at, first] = hasHere ? Start(here, alike, columns) : Start(there, alike, columns);

    Cursor<Char> ours(here, hasHere ? at : 0);
    Cursor<char> theirs(there, hasThere ? at : 0);
    Cursor<char> old(base, hasBase ? at : 0);
    // Once what is left of the lines is alike, so is every value left.
    const auto rest = [&] {
        return (hasBase || hereThere.Alike(ours, theirs)) && (!hasHere || !hasBase || hereBase.Alike(ours, old))
               && (!hasThere || !hasBase || thereBase.Alike(theirs, old));
    };
    if (first < 0) {
        ours.Next();
        theirs.Next();
        old.Next();
    }
    std::vector<ValueMerge> out;
    for (int column = std::max(first, 0); column < columns; ++column) {
        if (rest())
            return out;
        const std::basic_string_view<Char> h = ours.Next();
        const std::string_view t = theirs.Next();
        const std::string_view b = old.Next();
        const bool hereChanged = hasHere && (!hasBase || !same(h, b));
        const bool thereChanged = hasThere && (!hasBase || !same(t, b));
        const ValueChange value = judge(hereChanged, thereChanged, [&] { return same(h, t); });
        if (value != ValueChange::Same)
            out.push_back({column, value, std::string(t), std::string(b)});
    }
    if (rest())
        return out;
    const bool hereChanged = hasHere && (!hasBase || !SameFields(ours, old, same));
    const bool thereChanged = hasThere && (!hasBase || !SameFields(theirs, old, same));
    const ValueChange past = judge(hereChanged, thereChanged, [&] { return SameFields(ours, theirs, same); });
    if (past != ValueChange::Same)
        out.push_back({columns, past, std::string(theirs.Rest()), std::string(old.Rest())});
    return out;
}

bool IsExact(const SameValue& same)
{
    using Function = bool (*)(std::string_view, std::string_view);
    const Function* function = same.target<Function>();
    return !same || (function && *function == &ExactlySame);
}

} // namespace

ThreeWay::ThreeWay(const Comparison& theirs, const Comparison& base, SameValue same)
    : theirs_(&theirs),
      base_(&base),
      same_(std::move(same)),
      exact_(IsExact(same_))
{
}

bool EntryMatch::KnownSame() const
{
    switch (change) {
    case EntryChange::Matched:
        return asThere && asBase;
    case EntryChange::AddedBoth:
        return asThere;
    case EntryChange::RemovedThere:
        return asBase;
    default:
        return true;
    }
}

EntryMatch ThreeWay::Match(int entry) const
{
    const EntryKind there = theirs_->Kind(entry);
    if (there == EntryKind::Indented)
        return {EntryChange::Indented, -1, -1, false, false};
    const EntryKind base = base_->Kind(entry);
    EntryMatch out{EntryChange::AddedHere, -1, -1, there == EntryKind::Same, base == EntryKind::Same};
    if (there != EntryKind::OnlyHere)
        out.there = theirs_->Match(entry);
    if (base != EntryKind::OnlyHere)
        out.base = base_->Match(entry);
    if (out.there >= 0)
        out.change = out.base >= 0 ? EntryChange::Matched : EntryChange::AddedBoth;
    else if (out.base >= 0)
        out.change = EntryChange::RemovedThere;
    return out;
}

EntryMerge ThreeWay::Entry(int entry, const std::function<std::u16string(int)>& lineOf) const
{
    const EntryMatch match = Match(entry);
    EntryMerge out{match.change, match.there, match.base, {}};
    if (match.KnownSame())
        return out;
    const std::string_view there = match.there >= 0 ? theirs_->Other().Line(match.there) : std::string_view();
    const std::string_view base = match.base >= 0 ? base_->Other().Line(match.base) : std::string_view();
    Rule same(exact_ ? nullptr : &same_);
    // Where the line here holds the values of there's or the base's exactly,
    // that line stands for it, and the line here is not read.
    const int columns = theirs_->Columns();
    if (match.asThere)
        out.values = MergeValues(match.change, there, there, base, columns, same);
    else if (match.asBase)
        out.values = MergeValues(match.change, base, there, base, columns, same);
    else
        out.values = MergeValues<char16_t>(match.change, lineOf(entry), there, base, columns, same);
    return out;
}

int ThreeWay::BaseOfThere(int there) const
{
    const OtherEntries& entries = theirs_->Other();
    const int group = entries.GroupOfEntry(there);
    // Its place among the entries of its name, which are in file order.
    int low = 0;
    int high = entries.Size(group);
    while (low < high) {
        const int middle = (low + high) / 2;
        if (entries.EntryOf(group, middle) < there)
            low = middle + 1;
        else
            high = middle;
    }
    const OtherEntries& base = base_->Other();
    const int baseGroup = base.GroupOf(entries.Name(there));
    return baseGroup >= 0 && low < base.Size(baseGroup) ? base.EntryOf(baseGroup, low) : -1;
}

EntryMerge ThreeWay::OnlyThere(int there) const
{
    const int base = BaseOfThere(there);
    EntryMerge out{base >= 0 ? EntryChange::RemovedHere : EntryChange::AddedThere, there, base, {}};
    const std::string_view line = theirs_->Other().Line(there);
    if (base >= 0 && line != base_->Other().Line(base)) {
        Rule same(exact_ ? nullptr : &same_);
        out.values = MergeValues<char>(out.change, {}, line, base_->Other().Line(base), theirs_->Columns(), same);
    }
    return out;
}

TablesMerged MergeOutcome(const ThreeWay& merge, const std::function<std::u16string(int)>& lineOf)
{
    TablesMerged out;
    for (int e = 0; e < merge.Entries(); ++e)
        out.entries.push_back(merge.Entry(e, lineOf));
    for (const int there : merge.Theirs().OnlyThere())
        out.onlyThere.push_back(merge.OnlyThere(there));
    return out;
}

TablesMerged MergeTables(const std::vector<std::u16string>& here, const std::vector<std::string>& there,
                         const std::vector<std::string>& base, int nameSkip, int columns, SameValue same)
{
    Comparison theirs(OtherEntries::FromEntries(there, nameSkip), columns);
    Comparison old(OtherEntries::FromEntries(base, nameSkip), columns);
    for (const std::u16string& line : here) {
        theirs.Add(line);
        old.Add(line);
    }
    const ThreeWay merge(theirs, old, std::move(same));
    return MergeOutcome(merge, [&](int e) { return here[static_cast<size_t>(e)]; });
}
