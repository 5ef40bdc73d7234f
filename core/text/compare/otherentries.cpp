/*
 * Indexes a table's entries by name for quick lookup. Both ways of building it end in Index, which
 * records each entry as an offset and size in bytes_, gives each distinct name a group through a
 * hash table, and then lays the entries out group by group in order_. Lookups go through SlotOf,
 * which compares real names after the hash tag, so a hash collision cannot join two names.
 */
#include "otherentries.h"

#include "core/text/format/breaks.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

std::uint64_t HashOf(std::string_view name)
{
    return XXH3_64bits(name.data(), name.size());
}

std::uint32_t TagOf(std::uint64_t hash)
{
    // The upper half is used because the low bits already pick the slot, and names that meet in a
    // probe often share those.
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

OtherEntries::OtherEntries(std::string bytes, int nameSkip) : bytes_(std::move(bytes)), skip_(nameSkip) {}

OtherEntries::OtherEntries(std::string bytes, char commentChar, int nameSkip) : OtherEntries(std::move(bytes), nameSkip)
{
    // Split from the member, since the parameter has been moved from and Index measures each
    // line's offset from bytes_.data().
    const SplitText split = SplitLines(bytes_);
    const std::vector<std::string_view>& lines = split.lines;
    block_ = ScanKinds(static_cast<int>(lines.size()),
                       [&](int i) { return KindOf<char>(i, lines[static_cast<size_t>(i)], commentChar); });
    Index(lines, block_.HeaderCount, block_.EntryEnd);
}

OtherEntries OtherEntries::FromEntries(const std::vector<std::string>& lines, int nameSkip)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    OtherEntries entries(std::move(bytes), nameSkip);
    std::vector<std::string_view> views;
    size_t at = 0;
    for (const std::string& line : lines) {
        // The views must point into entries.bytes_, not into lines, for Index to subtract
        // pointers. The 2 is the CR LF: "A 1" and "B" start at 0 and 5.
        views.emplace_back(entries.bytes_.data() + at, line.size());
        at += line.size() + 2;
    }
    entries.block_ = {0, static_cast<int>(lines.size()), lines.empty()};
    entries.Index(views, 0, static_cast<int>(views.size()));
    return entries;
}

std::string_view OtherEntries::Line(int entry) const
{
    const Span& span = lines_[static_cast<size_t>(entry)];
    return std::string_view(bytes_).substr(span.start, span.size);
}

std::string_view OtherEntries::Name(int entry) const
{
    return FieldOf(Line(entry), 1, skip_);
}

size_t OtherEntries::SlotOf(std::string_view name, std::uint64_t hash) const
{
    // The mask works as a modulo because the slot count is a power of two. The loop relies on a
    // free slot to stop at when the name is absent.
    const size_t mask = slots_.size() - 1;
    for (size_t s = static_cast<size_t>(hash) & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.group < 0)
            return s;
        if (slot.tag == TagOf(hash) && Name(groups_[static_cast<size_t>(slot.group)].first) == name)
            return s;
    }
}

int OtherEntries::GroupOf(std::string_view name) const
{
    // With no slots the mask would wrap round, so SlotOf is not called. For an unknown name the
    // free slot's group is the -1 wanted.
    return slots_.empty() ? -1 : slots_[SlotOf(name, HashOf(name))].group;
}

void OtherEntries::Index(const std::vector<std::string_view>& lines, int first, int end)
{
    const auto count = static_cast<size_t>(end - first);
    lines_.reserve(count);
    for (int i = first; i < end; ++i) {
        const std::string_view line = lines[static_cast<size_t>(i)];
        lines_.push_back({static_cast<size_t>(line.data() - bytes_.data()), line.size()});
    }
    // At most half the slots taken, so that a probe ends soon.
    size_t slots = 16;
    // Doubling from 16 keeps a power of two: 100 entries need 200 slots and get 256.
    while (slots < 2 * count)
        slots *= 2;
    slots_.assign(slots, Slot{});
    // Each name's slot is fetched a few names ahead: a large table's slots
    // lie far apart, and waiting for each in turn would be most of the work.
    std::vector<std::uint64_t> hashes(count);
    for (size_t e = 0; e < count; ++e)
        hashes[e] = HashOf(Name(static_cast<int>(e)));
    constexpr size_t Ahead = 16;
    groupOf_.assign(count, -1);
    for (size_t e = 0; e < count; ++e) {
        if (e + Ahead < count)
            __builtin_prefetch(&slots_[static_cast<size_t>(hashes[e + Ahead]) & (slots - 1)]);
        const int entry = static_cast<int>(e);
        if (IsIndented(entry)) {
            ++indented_;
            continue;
        }
        const std::string_view name = Name(entry);
        Slot& slot = slots_[SlotOf(name, hashes[e])];
        // The first entry of a name founds its group, so groups are numbered by first appearance.
        if (slot.group < 0) {
            slot = {TagOf(hashes[e]), static_cast<std::int32_t>(groups_.size())};
            groups_.push_back({0, 0, entry});
        }
        groupOf_[e] = slot.group;
        ++groups_[static_cast<size_t>(slot.group)].size;
    }
    int start = 0;
    // Sizes become starting offsets: groups of 2 and 1 start at 0 and 2.
    for (Group& group : groups_) {
        group.start = start;
        start += group.size;
        group.size = 0; // counted again as the entries are put in place
    }
    order_.resize(static_cast<size_t>(start));
    for (size_t e = 0; e < count; ++e) {
        if (groupOf_[e] < 0)
            continue;
        Group& group = groups_[static_cast<size_t>(groupOf_[e])];
        // Entries are visited in ascending order, so each group stays in file order, which
        // matching by place relies on. Names A, B, A give order_ 0, 2, 1.
        order_[static_cast<size_t>(group.start + group.size++)] = static_cast<int>(e);
    }
}
