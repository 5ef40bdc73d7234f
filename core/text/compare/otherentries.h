#pragma once

#include "core/text/format/records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The entries of another table of the same sheet, the table on show is
// compared with: its bytes as read, its entry block found as a load of the
// sheet's own table finds it, and its entries grouped by name as the list
// shows it (the sheet's name skip applied), so that a name is looked up in
// one step. Only read: nothing here changes it.
class OtherEntries {
public:
    // The file's bytes, whole; lines are cut at CR LF, lone CR and lone LF.
    OtherEntries(std::string bytes, char commentChar, int nameSkip);
    // Every line is an entry, in this order.
    static OtherEntries FromEntries(const std::vector<std::string>& lines, int nameSkip);

    // Its entries, in file order; those whose line begins with a space or a
    // tab too, though they have no name to match by.
    int Count() const { return static_cast<int>(lines_.size()); }
    std::string_view Line(int entry) const;
    std::string_view Name(int entry) const; // as the list shows it
    bool IsIndented(int entry) const { return ::Indented(Line(entry)); }
    int IndentedCount() const { return indented_; }
    // Where the entries lie in the file's lines.
    const EntryBlock& Block() const { return block_; }
    int NameSkip() const { return skip_; }
    // The file's bytes, whole, as read.
    std::string_view Bytes() const { return bytes_; }

    // Names: the entries that have a name (no indented one), grouped by it.
    int Groups() const { return static_cast<int>(groups_.size()); }
    // The group of that name, or -1 when no entry here has it.
    int GroupOf(std::string_view name) const;
    // The group of the entry's name; -1 for an indented one.
    int GroupOfEntry(int entry) const { return groupOf_[static_cast<size_t>(entry)]; }
    // How many entries have the group's name.
    int Size(int group) const { return groups_[static_cast<size_t>(group)].size; }
    // The n-th of them (from 0) in file order.
    int EntryOf(int group, int occurrence) const
    {
        return order_[static_cast<size_t>(groups_[static_cast<size_t>(group)].start + occurrence)];
    }

private:
    OtherEntries(std::string bytes, int nameSkip);
    // Entries are lines [first, end) of the split bytes.
    void Index(const std::vector<std::string_view>& lines, int first, int end);
    // Where the name's group stands in slots_, or the free slot where it would.
    size_t SlotOf(std::string_view name, std::uint64_t hash) const;

    struct Span {
        size_t start;
        size_t size;
    };
    struct Group {
        int start; // in order_
        int size;
        int first; // its first entry, whose name it is
    };
    struct Slot {
        std::uint32_t tag = 0; // of the name's hash: most names that differ are told by it
        std::int32_t group = -1;
    };
    std::string bytes_;
    EntryBlock block_;
    int skip_;
    int indented_ = 0;
    std::vector<Span> lines_; // offsets, which a move of bytes_ keeps true
    std::vector<Group> groups_;
    std::vector<int> groupOf_; // by entry
    std::vector<int> order_;   // the named entries, a group after the other
    std::vector<Slot> slots_;  // open addressing over groups_, a power of two of them
};
