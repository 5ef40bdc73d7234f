// Arbitrary edits of an arbitrary text, as a text editor reports them: the
// header, the entry block, the entry list and the record lines past the
// block followed edit by edit must be exactly what a full scan of the text
// finds, and the picked entry must stay on its own line or go. A broken
// rule aborts, so libFuzzer keeps the input.

#include "check.h"
#include "core/text/format/records.h"
#include "core/text/tracking/follow.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The text as an editor's blocks: cut at every '\n', so an empty text is
// one empty line and a final break leaves an empty last one.
std::vector<std::u16string> Blocks(const std::u16string& text)
{
    std::vector<std::u16string> lines(1);
    for (const char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

LineKind Kind(const std::vector<std::u16string>& lines, int i)
{
    return KindOf<char16_t>(i, lines.at(static_cast<size_t>(i)), u';');
}

EntryBlock Scan(const std::vector<std::u16string>& lines)
{
    return ScanKinds(static_cast<int>(lines.size()), [&](int i) { return Kind(lines, i); });
}

std::optional<Unlisted> ScanUnlisted(const std::vector<std::u16string>& lines, const EntryBlock& block)
{
    return UnlistedRecords(static_cast<int>(lines.size()), block, [&](int i) { return Kind(lines, i); });
}

std::vector<std::u16string> Names(const std::vector<std::u16string>& lines, const EntryBlock& block)
{
    std::vector<std::u16string> names;
    for (int i = block.HeaderCount; i < block.EntryEnd; ++i)
        names.emplace_back(FieldOf<char16_t>(lines[static_cast<size_t>(i)], 1, 0));
    return names;
}

// Few characters, so that kinds, names and breaks meet often.
std::u16string Piece(FuzzedDataProvider& in, size_t most)
{
    static const char16_t Alphabet[] = u"A;\n B\n\tC";
    std::u16string piece;
    const size_t length = in.ConsumeIntegralInRange<size_t>(0, most);
    for (size_t i = 0; i < length && in.remaining_bytes() > 0; ++i)
        piece += Alphabet[in.ConsumeIntegralInRange<size_t>(0, 7)];
    return piece;
}

// Where position `at` stands in its line.
int ColumnOf(const std::u16string& s, size_t at)
{
    const size_t start = at == 0 ? std::u16string::npos : s.rfind(u'\n', at - 1);
    return static_cast<int>(start == std::u16string::npos ? at : at - start - 1);
}

int Breaks(const std::u16string& s, size_t from, size_t to)
{
    return static_cast<int>(std::count(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to), u'\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    std::u16string text = Piece(in, 64);
    std::vector<std::u16string> lines = Blocks(text);
    EntryBlock block = Scan(lines);
    int tail = block.EntryEnd + 1;
    std::optional<Unlisted> unlisted = ScanUnlisted(lines, block);
    int pick = block.Entries() > 0 ? block.HeaderCount + in.ConsumeIntegralInRange<int>(0, block.Entries() - 1) : -1;
    std::u16string pickName = pick >= 0 ? std::u16string(FieldOf<char16_t>(lines[static_cast<size_t>(pick)], 1, 0))
                                        : std::u16string();
    std::u16string pickLine = pick >= 0 ? lines[static_cast<size_t>(pick)] : std::u16string();

    while (in.remaining_bytes() > 0) {
        // Characters [at, at + removed) become `added`.
        const size_t at = in.ConsumeIntegralInRange<size_t>(0, text.size());
        const size_t removed = in.ConsumeIntegralInRange<size_t>(0, std::min<size_t>(text.size() - at, 12));
        const std::u16string added = Piece(in, 12);
        // Editors may report a wider change than was made, for example the
        // whole of an undone group: widen it by characters that stayed.
        const size_t wider = in.ConsumeBool() ? in.ConsumeIntegralInRange<size_t>(0, 3) : 0;

        const std::u16string old = text;
        text = old.substr(0, at) + added + old.substr(at + removed);
        const std::vector<std::u16string> before = lines;
        lines = Blocks(text);

        const size_t from = at >= wider ? at - wider : 0;
        const size_t oldTo = std::min(old.size(), at + removed + wider);
        const size_t newTo = oldTo - removed + added.size();
        CharChange change;
        change.line = Breaks(text, 0, from);
        change.column = ColumnOf(text, from);
        change.removedChars = static_cast<int>(oldTo - from);
        change.linesBefore = Breaks(old, from, oldTo) + 1;
        change.linesAfter = Breaks(text, from, newTo) + 1;
        change.endColumn = ColumnOf(text, newTo);
        CHECK(change.linesAfter - change.linesBefore == static_cast<int>(lines.size() - before.size()));

        const LineEdit edit = EditOfChange(change, [&](int i) { return lines.at(static_cast<size_t>(change.line + i)); });
        // The edit is true: every line outside it kept its text.
        CHECK(edit.removed >= 0 && edit.added >= 0 && edit.first >= change.line);
        CHECK(edit.first + edit.removed <= change.line + change.linesBefore);
        CHECK(edit.Shift() == static_cast<int>(lines.size() - before.size()));
        for (int i = 0; i < edit.first; ++i)
            CHECK(before[static_cast<size_t>(i)] == lines[static_cast<size_t>(i)]);
        for (int i = edit.first + edit.removed; i < static_cast<int>(before.size()); ++i)
            CHECK(before[static_cast<size_t>(i)] == lines[static_cast<size_t>(i + edit.Shift())]);

        const Followed followed = FollowEdit(block, tail, static_cast<int>(before.size()), edit,
                                             [&](int i) { return Kind(lines, i); });
        const EntryBlock scanned = Scan(lines);
        CHECK(followed.block == scanned);
        // The tail holds record lines only.
        CHECK(followed.tail <= static_cast<int>(lines.size()));
        for (int i = scanned.EntryEnd + 1; i < followed.tail; ++i)
            CHECK(Kind(lines, i) == LineKind::Record);
        tail = followed.tail;
        // So are the record lines past the block.
        unlisted = FollowUnlisted(unlisted, block, static_cast<int>(before.size()), edit, scanned,
                                  [&](int i) { return Kind(lines, i); });
        CHECK(unlisted == ScanUnlisted(lines, scanned));

        // The list the row change leaves is the list of the text.
        std::vector<std::u16string> names = Names(before, block);
        const std::vector<std::u16string> want = Names(lines, scanned);
        const RowChange& rows = followed.rows;
        CHECK(rows.from >= 0 && rows.removed >= 0 && rows.inserted >= 0);
        CHECK(rows.from + rows.removed <= static_cast<int>(names.size()));
        CHECK(rows.from + rows.inserted <= static_cast<int>(want.size()));
        CHECK(!rows.renamed || rows.removed == rows.inserted);
        names.erase(names.begin() + rows.from, names.begin() + rows.from + rows.removed);
        names.insert(names.begin() + rows.from, want.begin() + rows.from, want.begin() + rows.from + rows.inserted);
        CHECK(names == want);

        // A kept pick is the same line: its text untouched, or changed in
        // place with the name it had.
        const int moved = FollowPick(pick, edit, scanned, [&](int line) {
            return FieldOf<char16_t>(lines[static_cast<size_t>(line)], 1, 0) == pickName;
        });
        if (moved >= 0) {
            const std::u16string& now = lines[static_cast<size_t>(moved)];
            CHECK(moved >= scanned.HeaderCount && moved < scanned.EntryEnd);
            const bool inEdit = pick >= edit.first && pick < edit.first + edit.removed;
            CHECK(inEdit ? edit.removed == edit.added && moved == pick : now == pickLine);
            CHECK(FieldOf<char16_t>(now, 1, 0) == pickName);
            pickLine = now;
        }
        pick = moved;
        block = scanned;
    }
    return 0;
}
